#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"
#include "hosts/runner/Script.h"

namespace host {
class HostSession;
}

namespace runner {

class ScriptedJavaSide;

// Plays a parsed script against a launched session, one fixed frame at a time.
class ScriptRunner {
public:
    // Reads the last frame drawn; nothing when there is no surface.
    using Capture = std::function<std::optional<engine::Image>()>;

    ScriptRunner(host::HostSession& session, ScriptedJavaSide& javaSide, Capture capture,
                 std::filesystem::path outDir);

    // Runs every command in order. Stops early, successfully, when the application ends.
    // False, with `error()` saying which line failed and why, when a step cannot be done.
    bool run(const Script& script);
    // Told the line of every command before it runs (the crash guard's marker).
    void setProgress(std::function<void(int line)> progress) { progress_ = std::move(progress); }
    // Called after every frame that was drawn, as a window shows it. Off-screen, this is what
    // hands the frame to the GL driver: Mesa's llvmpipe queues every frame that is drawn but
    // never flushed, so a run that skipped it grew by megabytes a frame.
    void setPresent(std::function<void()> present) { present_ = std::move(present); }
    const ScriptError& error() const { return error_; }

private:
    bool step(const Command& c);
    void frames(uint64_t n);
    void touch(Command::Kind kind, int finger, engine::Vec2 reference);
    bool shot(const std::string& name);

    host::HostSession& session_;
    ScriptedJavaSide& javaSide_;
    Capture capture_;
    std::filesystem::path outDir_;
    ScriptError error_;
    std::function<void(int)> progress_;
    std::function<void()> present_;
};

}  // namespace runner
