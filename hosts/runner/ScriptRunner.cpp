#include "hosts/runner/ScriptRunner.h"

#include <fstream>

#include "engine/bridge/Bridge.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "hosts/common/HostSession.h"
#include "hosts/common/ReferenceSpace.h"
#include "hosts/runner/ScriptedJavaSide.h"

namespace runner {

using Kind = Command::Kind;

ScriptRunner::ScriptRunner(host::HostSession& session, ScriptedJavaSide& javaSide, Capture capture,
                           std::filesystem::path outDir)
    : session_(session),
      javaSide_(javaSide),
      capture_(std::move(capture)),
      outDir_(std::move(outDir)) {}

bool ScriptRunner::run(const Script& script) {
    for (const Command& c : script.commands) {
        if (session_.lifecycle().hasEnded()) return true;
        if (progress_) progress_(c.line);
        if (!step(c)) {
            error_.line = c.line;
            return false;
        }
    }
    return true;
}

void ScriptRunner::frames(uint64_t n) {
    engine::Director& director = session_.context().director();
    for (uint64_t i = 0; i < n; ++i) {
        uint64_t before = director.frame();
        if (!session_.lifecycle().runFrame()) break;
        if (present_ && director.frame() != before) present_();
    }
}

void ScriptRunner::touch(Kind kind, int finger, engine::Vec2 reference) {
    engine::Context& ctx = session_.context();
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
    engine::Context& ctx = session_.context();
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
            frames(1);
            touch(Kind::Up, c.finger, c.point);
            frames(1);
            break;
        case Kind::Drag: {
            touch(Kind::Down, c.finger, c.point);
            frames(1);
            uint64_t n = std::max<uint64_t>(framesFor(c.seconds), 1);
            for (uint64_t i = 1; i <= n; ++i) {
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
            javaSide_.setOffline(c.on);
            break;
        case Kind::Background:
            session_.lifecycle().enterBackground();
            break;
        case Kind::Foreground:
            session_.lifecycle().enterForeground();
            break;
        case Kind::Shot:
            return shot(c.name);
    }
    return true;
}

bool ScriptRunner::shot(const std::string& name) {
    // A shot before anything was drawn shows the first frame rather than nothing.
    if (session_.context().director().frame() == 0) frames(1);
    std::optional<engine::Image> image = capture_ ? capture_() : std::nullopt;
    if (!image) {
        error_.message = "shot: no picture to save (nothing can be drawn here)";
        return false;
    }
    std::vector<uint8_t> png = engine::encodePng(*image);
    std::filesystem::path file = outDir_ / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out.flush()) {
        error_.message = engine::str("shot: cannot write ", file.string());
        return false;
    }
    return true;
}

}  // namespace runner
