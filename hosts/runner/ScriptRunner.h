#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "hosts/runner/Script.h"

namespace runner {

class RunnerSession;

// Plays a parsed script against the game, one fixed frame at a time, launching it through
// `Launcher` at the start and again at every `relaunch` line.
class ScriptRunner {
public:
    // A launch of the game (`relaunch`: on the folder of the one before); null when it failed
    // (the launcher has said why).
    using Launcher = std::function<std::unique_ptr<RunnerSession>(bool relaunch)>;

    ScriptRunner(Launcher launcher, std::filesystem::path outDir);
    ~ScriptRunner();

    // The first launch; false when the game would not start.
    [[nodiscard]] bool launch();
    // Runs every command in order. Once the application has ended itself, lines up to the
    // next `relaunch` are skipped; without one the run is over, successfully. False, with
    // `error()` saying which line failed and why, when a step cannot be done.
    bool run(const Script& script);
    // The same, for commands as a reader hands them out; a bad line or a broken limit that
    // the reader meets fails the run there.
    bool run(ScriptReader& reader);
    // One command, now; false (with `error()`) when it cannot be done.
    bool play(const Command& c);
    // Told the line of every command before it runs (the crash guard's marker).
    void setProgress(std::function<void(int line)> progress) { progress_ = std::move(progress); }
    // Told what a script did that plays but is likely a slip (a touch off the screen), once
    // per kind.
    void setWarn(std::function<void(int line, const std::string& what)> warn) {
        warn_ = std::move(warn);
    }
    const ScriptError& error() const { return error_; }
    RunnerSession& session() { return *current_; }
    bool hasEnded();
    // Frames stepped so far, over every launch: how much game time has been played.
    uint64_t framesPlayed() const { return framesPlayed_; }
    // Steps `n` frames more as they are (no input) and reads the last one back, so the time
    // includes drawing it, not just handing it to the driver; milliseconds a frame, on
    // average. For frame-time figures taken where the script left the game.
    double timeFrames(uint64_t n);

private:
    bool step(const Command& c);
    bool relaunch();
    void frames(uint64_t n);
    void touch(Command::Kind kind, int finger, engine::Vec2 reference);
    bool shot(const std::string& name);
    bool logWritten();

    Launcher launcher_;
    std::unique_ptr<RunnerSession> current_;
    std::filesystem::path outDir_;
    ScriptError error_;
    std::function<void(int)> progress_;
    uint64_t framesPlayed_ = 0;
    std::function<void(int, const std::string&)> warn_;
    int line_ = 0;  // of the command being played
    bool warnedOffScreen_ = false;
    bool offline_ = false;  // the device's network, which a relaunch does not change
};

}  // namespace runner
