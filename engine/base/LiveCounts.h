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

// A member of a counted object: counts it in the current context's LiveCounts for as long as
// it lives (nothing when no context is current).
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
