#pragma once

#include <filesystem>
#include <memory>

#include "engine/app/Lifecycle.h"
#include "engine/app/SurfaceAttributes.h"
#include "engine/base/Geometry.h"
#include "engine/core/Context.h"
#include "hosts/common/EventLogFile.h"
#include "hosts/common/LogRecorder.h"

namespace engine {
class Application;
}

namespace host {

// What every host does alike around the game: make the engine context, write its event log
// to a file (log lines included), call the native entry point, ask the application for its
// surface, launch it, drive it through its lifecycle and step its frames. A host adds only
// its own platform, audio, bridge transport, input and what calls stepFrame(): a blocking
// loop (desktop, runner) or a callback per display frame (a browser's animation frame).
class HostSession {
public:
    struct Options {
        engine::Size windowSize{540, 960};
        uint32_t seed = 1;
        std::filesystem::path assetRoot;
        std::filesystem::path writableDir;
        std::filesystem::path eventLog;
        bool appendEventLog = false;  // a relaunch adds to the log of the run it continues
        // Threads for decoding and encoding besides the main one (Context::Config); 0 for a
        // host that has none.
        int workerThreads = engine::Context::kThreadsAsMachineAllows;
    };

    explicit HostSession(const Options& options);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    engine::Context& context() { return *context_; }
    bool eventLogOpen() const { return eventFile_->isOpen(); }
    // Why the event log could not be written; empty while every record was.
    const std::string& eventLogError() const { return eventFile_->writeError(); }

    // Calls the native entry point; the application then says what surface it wants.
    engine::Application& createApplication();
    const engine::SurfaceAttributes& surfaceAttributes() const { return surface_; }

    // Launches on `clock`. False (and the reason on stderr) when the application would not
    // start; a view the application did not ask for is made here with an empty name.
    [[nodiscard]] bool launch(engine::Clock& clock);
    engine::Lifecycle& lifecycle() { return *lifecycle_; }

    // What one step did.
    struct Step {
        bool running = false;  // false once the application has ended: stop stepping
        bool drawn = false;    // a frame was drawn and presented (not while held still)
    };
    // Runs exactly one frame after launch(): the lifecycle's frame (input and replies queued
    // since the last step are handed out at its start), then, when it drew, presents it on
    // the platform's surface. The only frame loop: hosts call it once per iteration or once
    // per callback, and pace it themselves.
    Step stepFrame();

private:
    std::unique_ptr<engine::Context> context_;
    std::unique_ptr<EventLogFile> eventFile_;
    std::unique_ptr<LogRecorder> logRecorder_;
    engine::Application* app_ = nullptr;
    engine::SurfaceAttributes surface_;
    std::unique_ptr<engine::Lifecycle> lifecycle_;
};

}  // namespace host
