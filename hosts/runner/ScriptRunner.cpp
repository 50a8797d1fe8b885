/*
 * Plays script commands on a running game: play() hands each one to step(), which queues input or
 * changes the session's state and moves time on through frames(). One RunnerSession is current at
 * a time; launch() must have succeeded before anything else is called, and a relaunch swaps the
 * session while the frame count, the offline state and the warning flag carry over. Helpers that
 * fail put their reason in error_.message and return false, and play() adds the line.
 */
#include "hosts/runner/ScriptRunner.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>

#include "engine/bridge/Bridge.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "hosts/common/HostSession.h"
#include "hosts/common/ReferenceSpace.h"
#include "hosts/runner/RunnerSession.h"
#include "hosts/runner/ScriptedJavaSide.h"

namespace runner {

using Kind = Command::Kind;

ScriptRunner::ScriptRunner(Launcher launcher, std::filesystem::path outDir)
    : launcher_(std::move(launcher)), outDir_(std::move(outDir)) {}

// Defined here, where RunnerSession is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
ScriptRunner::~ScriptRunner() = default;

bool ScriptRunner::launch() {
    current_ = launcher_(false);
    return current_ != nullptr;
}

bool ScriptRunner::hasEnded() {
    return current_->host().lifecycle().hasEnded();
}

bool ScriptRunner::run(const Script& script) {
    for (const Command& c : script.commands) {
        // After the game has ended, a later `relaunch` can still bring it back, so the loop skips
        // lines rather than stopping.
        if (hasEnded() && c.kind != Kind::Relaunch) continue;
        if (!play(c)) return false;
    }
    return true;
}

bool ScriptRunner::run(ScriptReader& reader) {
    while (auto c = reader.next()) {
        if (hasEnded() && c->kind != Kind::Relaunch) continue;
        if (!play(*c)) return false;
    }
    // next() returns nothing at the end of the script and also when reading has stopped, so the
    // reader's errors decide whether the run was good.
    if (reader.ok()) return true;
    error_ = reader.errors().front();
    return false;
}

bool ScriptRunner::play(const Command& c) {
    if (progress_) progress_(c.line);
    // Kept for touch(), which gets no command and needs the line for its warning.
    line_ = c.line;
    // The order matters: a failed step keeps its own message, and after a failed relaunch there is
    // no session left for logWritten() to ask.
    bool done = step(c) && logWritten();
    if (!done) error_.line = c.line;
    return done;
}

// A log that stopped being written is a run that has lost its record: it ends here.
bool ScriptRunner::logWritten() {
    const std::string& why = current_->host().eventLogError();
    if (why.empty()) return true;
    error_.message = engine::str("cannot write ", (outDir_ / "events.jsonl").string(), ": ", why);
    return false;
}

// The old session goes first: one engine context at a time, as in a process started anew.
bool ScriptRunner::relaunch() {
    // Assigning the new session directly would build it while the old one still lived.
    current_.reset();
    current_ = launcher_(true);
    if (!current_) {
        error_.message = "relaunch: the game would not start again";
        return false;
    }
    // The new session has a Java side of its own, which has to be told the network state again.
    current_->javaSide().setOffline(offline_);
    return true;
}

// The session presents every frame drawn, as a window shows it. Off-screen, this is what
// hands the frame to the GL driver: Mesa's llvmpipe queues every frame that is drawn but
// never flushed, so a run that skipped it grew by megabytes a frame.
void ScriptRunner::frames(uint64_t n) {
    for (uint64_t i = 0; i < n; ++i) {
        // A step that reports the game as no longer running ends the loop and is not counted in
        // framesPlayed_.
        if (!current_->host().stepFrame().running) break;
        ++framesPlayed_;
    }
}

double ScriptRunner::timeFrames(uint64_t n) {
    // Avoids dividing by zero below.
    if (n == 0) return 0;
    const auto start = std::chrono::steady_clock::now();
    frames(n);
    (void)current_->capture();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return took.count() / double(n);
}

void ScriptRunner::touch(Kind kind, int finger, engine::Vec2 reference) {
    engine::Context& ctx = current_->host().context();
    const engine::Size screen = host::kReferenceSize;
    // The edges count as inside, so x = 0 and x = width give no warning. The flag belongs to the
    // runner, so a relaunch does not bring the warning back.
    if (!warnedOffScreen_ && (reference.x < 0 || reference.y < 0 || reference.x > screen.width ||
                              reference.y > screen.height)) {
        warnedOffScreen_ = true;
        if (warn_) {
            warn_(line_,
                  engine::str("a touch at (", reference.x, ", ", reference.y,
                              ") is outside the screen (0 to ", screen.width, ", 0 to ",
                              screen.height, "); it is played, and later ones are not told"));
        }
    }
    // Scripts use reference units, so the same script works at any window size; the point is
    // converted with the size at the time of the touch.
    engine::Vec2 view = host::referenceToView(reference, ctx.director().windowSize());
    engine::InputDispatcher& input = ctx.input();
    switch (kind) {
        case Kind::Down:
            input.queueTouchBegan(finger, view);
            break;
        case Kind::Move:
            input.queueTouchMoved(finger, view);
            break;
        default:
            input.queueTouchEnded(finger, view);
            break;
    }
}

bool ScriptRunner::step(const Command& c) {
    engine::Context& ctx = current_->host().context();
    switch (c.kind) {
        case Kind::Wait:
            frames(framesFor(c.seconds));
            break;
        case Kind::Frames:
            frames(c.frames);
            break;
        case Kind::Down:
        case Kind::Move:
        case Kind::Up:
            touch(c.kind, c.finger, c.point);
            break;
        case Kind::Tap:
            touch(Kind::Down, c.finger, c.point);
            // Puts the finger's down and up in separate frames, so a tap takes two frames in all.
            frames(1);
            touch(Kind::Up, c.finger, c.point);
            frames(1);
            break;
        case Kind::Drag: {
            touch(Kind::Down, c.finger, c.point);
            frames(1);
            // At least one move is made, so a drag of 0 s still reaches its end point before the
            // finger lifts.
            uint64_t n = std::max<uint64_t>(framesFor(c.seconds), 1);
            for (uint64_t i = 1; i <= n; ++i) {
                // Starts at 1/n and ends at 1. A drag of 0.05 s from x = 100 to 160 has n = 3 and
                // moves to 120, 140 and 160, taking five frames with those for down and up.
                float t = static_cast<float>(i) / static_cast<float>(n);
                touch(Kind::Move, c.finger, c.point + (c.to - c.point) * t);
                frames(1);
            }
            touch(Kind::Up, c.finger, c.to);
            frames(1);
            break;
        }
        case Kind::Key:
            ctx.input().queueKey(engine::KeyCode::Back, true);
            frames(1);
            ctx.input().queueKey(engine::KeyCode::Back, false);
            frames(1);
            break;
        case Kind::KeyPress:
            ctx.input().queueKey(engine::KeyCode::Back, c.on);
            break;
        case Kind::Reply:
            ctx.bridge().queueReply(c.name, c.value);
            break;
        case Kind::Offline:
            // Remembered here as well, for relaunch() to pass on to the next session.
            offline_ = c.on;
            current_->javaSide().setOffline(c.on);
            break;
        case Kind::Background:
            current_->host().lifecycle().enterBackground();
            break;
        case Kind::Foreground:
            current_->host().lifecycle().enterForeground();
            break;
        case Kind::Relaunch:
            // `ctx` belongs to the session that this destroys, so nothing after it may use it.
            return relaunch();
        case Kind::Shot:
            return shot(c.name);
    }
    return true;
}

bool ScriptRunner::shot(const std::string& name) {
    // A shot before anything was drawn shows the first frame rather than nothing.
    if (current_->host().context().director().frame() == 0) frames(1);
    std::optional<engine::Image> image = current_->capture();
    if (!image) {
        error_.message = "shot: no picture to save (nothing can be drawn here)";
        return false;
    }
    std::vector<uint8_t> png = engine::encodePng(*image);
    std::filesystem::path file = outDir_ / name;
    // Cleared so that an error left by an earlier call is not reported as the reason for this one.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing writes out what is still buffered, so the single test below covers opening, writing
    // and the final flush.
    out.close();
    if (!out) {
        error_.message = engine::str("shot: cannot write ", file.string(), ": ",
                                     errno ? std::strerror(errno) : "the write failed");
        return false;
    }
    return true;
}

}  // namespace runner
