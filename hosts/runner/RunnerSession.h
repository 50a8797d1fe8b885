#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "engine/app/FrameLoop.h"
#include "engine/render/Image.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/HostSession.h"

namespace runner {

class RunnerPlatform;
class ScriptedJavaSide;

// One launch of the game as the runner plays it: the host session on a fixed 1/60 s clock,
// the recording audio backend, the scripted Java side and the off-screen view. A relaunch is
// a new one on the same folder, whose events go on in the same log, as when a player starts
// the app again.
class RunnerSession {
public:
    struct Setup {
        host::PixelSize size{540, 960};
        uint32_t seed = 1;
        std::filesystem::path assets;
        std::filesystem::path out;  // the writable folder, the event log and the shots
        bool relaunch = false;
        int workerThreads = engine::Context::kThreadsAsMachineAllows;
    };

    // Null, with the reason on stderr, when the game cannot start.
    static std::unique_ptr<RunnerSession> launch(const Setup& setup);
    ~RunnerSession();

    host::HostSession& host() { return *session_; }
    ScriptedJavaSide& javaSide() { return *javaSide_; }
    // The last frame drawn; nothing without a view.
    std::optional<engine::Image> capture();

private:
    RunnerSession() = default;

    engine::FixedClock clock_{1.0 / 60};  // before the session, whose lifecycle runs on it
    std::unique_ptr<host::HostSession> session_;
    ScriptedJavaSide* javaSide_ = nullptr;
    RunnerPlatform* view_ = nullptr;
};

}  // namespace runner
