#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace engine {

// How many nodes and textures (render textures' included) of a context are alive: what tests
// and the hosts read to see that a screen left nothing behind when it went. The counts are
// shared with every object counted, so an object that outlives its context still has its
// counter to step down.
struct LiveCounts {
    std::atomic<int64_t> nodes{0};
    std::atomic<int64_t> textures{0};
};

// The counts that objects made from now on add to (null: they are not counted). The engine's
// context installs its own while it is current, so that nothing below it has to know it.
void countNewObjectsIn(std::shared_ptr<LiveCounts> counts);

// A member of a counted object: counts it, for as long as it lives, in the counts installed
// when it was made.
class LiveToken {
public:
    explicit LiveToken(std::atomic<int64_t> LiveCounts::*which);
    ~LiveToken();
    LiveToken(const LiveToken&) = delete;
    LiveToken& operator=(const LiveToken&) = delete;

private:
    std::shared_ptr<LiveCounts> counts_;
    std::atomic<int64_t> LiveCounts::*which_;
};

}  // namespace engine
