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

// What both hosts do alike around the game: make the engine context, write its event log
// to a file (log lines included), call the native entry point, ask the application for its
// surface, launch it and drive it through its lifecycle. A host adds only its own platform,
// audio, bridge transport, window and loop.
class HostSession {
public:
    struct Options {
        engine::Size windowSize{540, 960};
        uint32_t seed = 1;
        std::filesystem::path assetRoot;
        std::filesystem::path writableDir;
        std::filesystem::path eventLog;
        bool appendEventLog = false;  // a relaunch adds to the log of the run it continues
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

private:
    std::unique_ptr<engine::Context> context_;
    std::unique_ptr<EventLogFile> eventFile_;
    std::unique_ptr<LogRecorder> logRecorder_;
    engine::Application* app_ = nullptr;
    engine::SurfaceAttributes surface_;
    std::unique_ptr<engine::Lifecycle> lifecycle_;
};

}  // namespace host
