#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/bridge/BridgeTransport.h"
#include "engine/input/InputDispatcher.h"

namespace engine {
class Context;
class Lifecycle;
class Value;
}  // namespace engine

namespace host {

// Writes a play as a runner script: every input a host hands the game (fingers, the back
// key, background and foreground, the replies of the app's other half), each after the
// frames that ran before it, so that glamparlor-run replays it frame for frame. The script
// starts with the window size, the seed and the network state, and ends with the frames run
// after the last input. Replayed with a fixed clock it gives the same event log as the play
// did, when the play ran on a fixed clock too (--fixed-clock); finger positions are written
// in reference units, exact to a float's rounding.
//
// The runner answers the network check itself (from `offline`), so the replies a network
// check provokes are not written: wrapTransport() lets the recorder see those checks.
// Made before the launch (so that it sees the transport from the start), told of the
// lifecycle once there is one; it must go before the context does, and its destructor writes
// the last frames.
class PlayRecorder {
public:
    struct Start {
        uint32_t seed = 1;
        bool offline = false;
    };

    PlayRecorder(engine::Context& context, const std::filesystem::path& file, Start start);
    ~PlayRecorder();
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    bool isOpen() const { return static_cast<bool>(out_); }
    // Follows background and foreground from now on (after the launch).
    void followLifecycle(engine::Lifecycle& lifecycle);
    // The app's other half, seen by the recorder on its way.
    std::unique_ptr<engine::BridgeTransport> wrapTransport(
        std::unique_ptr<engine::BridgeTransport> inner);

private:
    class Transport;

    void input(const engine::InputDispatcher::Event& event);
    void reply(const std::string& name, const engine::Value& value);
    void lifecycle(bool background);
    // Writes `frames N` for the frames run since the last line, then `text`; the script's
    // first lines before that (the window has its final size once the view is made).
    void line(const std::string& text);
    void header();
    std::string point(engine::Vec2 view) const;

    engine::Context& context_;
    engine::Lifecycle* lifecycle_ = nullptr;
    Start start_;
    bool headerWritten_ = false;
    std::ofstream out_;
    uint64_t written_ = 0;  // frames accounted for in the script so far
    bool inNetworkCheck_ = false;
};

}  // namespace host
