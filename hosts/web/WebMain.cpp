// The game in a web page. The page (site/glam.js) loads this program, then starts either a
// play (glam_play: the canvas, touch and mouse, the page's stand-ins for the app's other
// half) or a script (glam_run_script: the runner's own parser and player, drawn off-screen
// as the native runner draws, for tests and demos). Either way the browser calls back once
// per animation frame; a play steps exactly one frame per callback.
#include <emscripten/emscripten.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/FrameLoop.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "engine/core/Platform.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/web/WebAudio.h"
#include "engine/render/Image.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderSurface.h"
#include "engine/scene/Director.h"
#include "hosts/common/HostSession.h"
#include "hosts/runner/RunPlan.h"
#include "hosts/runner/RunnerSession.h"
#include "hosts/runner/Script.h"
#include "hosts/runner/ScriptRunner.h"
#include "hosts/web/PageCalls.h"
#include "hosts/web/WebJavaSide.h"
#include "hosts/web/WebPlatform.h"

namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kWritable = "/data";  // kept in the browser's storage by the page

// A player's game: real time, the page's canvas, input from the page.
class Play {
public:
    bool start(engine::Size size, uint32_t seed) {
        host::HostSession::Options options;
        options.windowSize = size;
        options.seed = seed;
        options.assetRoot = kAssets;
        options.writableDir = kWritable;
        options.eventLog = std::string(kWritable) + "/events.jsonl";
        options.workerThreads = 0;  // a page has no threads: decode and encode inline
        session_ = std::make_unique<host::HostSession>(options);
        engine::Context& ctx = session_->context();
        ctx.setAudio(engine::createWebAudio());
        auto javaSide = std::make_unique<web::WebJavaSide>(ctx.bridge(), kWritable);
        auto platform = std::make_unique<web::WebPlatform>(javaSide->ads());
        ctx.bridge().setTransport(std::move(javaSide));
        ctx.setPlatform(std::move(platform));
        session_->createApplication();
        return session_->launch(clock_) && ctx.platform().surface();
    }

    void frame() {
        if (ended_) return;
        if (!session_->stepFrame().running) {
            ended_ = true;
            glam_page_persist();
            glam_page_game_ended();
        }
    }

    // `point`: in the canvas's drawing-buffer pixels, which the frame fills letterboxed.
    void touch(int phase, int id, engine::Vec2 point, engine::Size canvas) {
        engine::Context& ctx = session_->context();
        engine::Vec2 view = engine::throughLetterbox(point, ctx.director().windowSize(), canvas);
        engine::InputDispatcher& input = ctx.input();
        switch (phase) {
            case 0:
                input.queueTouchBegan(id, view);
                break;
            case 1:
                input.queueTouchMoved(id, view);
                break;
            case 2:
                input.queueTouchEnded(id, view);
                break;
            default:
                input.queueTouchCancelled(id, view);
                break;
        }
    }

    void backKey(bool pressed) {
        session_->context().input().queueKey(engine::KeyCode::Back, pressed);
    }
    void lifecycle(bool foreground) {
        if (foreground) {
            session_->lifecycle().enterForeground();
        } else {
            session_->lifecycle().enterBackground();
        }
    }
    // The last frame drawn, as a PNG file at `path`.
    bool capture(const std::string& path) {
        engine::RenderSurface* surface = session_->context().platform().surface();
        if (!surface) return false;
        std::vector<uint8_t> png = engine::encodePng(surface->readPixels());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        return bool(out.flush());
    }
    void reply(const std::string& handler) {
        session_->context().bridge().queueReply(handler, engine::Value(engine::Value::Map{}));
    }

private:
    engine::RealClock clock_;  // before the session, whose lifecycle runs on it
    std::unique_ptr<host::HostSession> session_;
    bool ended_ = false;
};

// A script played as the native runner plays it: fixed 1/60 s frames, recorded sound, the
// scripted Java side, off-screen frames. Commands run for a slice of each animation frame,
// so the page stays responsive and a long script takes no longer than it must.
class ScriptPlay {
public:
    ScriptPlay(runner::Script script, runner::RunnerSession::Setup setup)
        : script_(std::move(script)),
          player_(
              [setup](bool relaunch) mutable {
                  setup.relaunch = relaunch;
                  return runner::RunnerSession::launch(setup);
              },
              setup.out) {}

    bool launch() { return player_.launch(); }
    uint64_t framesPlayed() const { return player_.framesPlayed(); }
    double timeFrames(int n) { return player_.hasEnded() ? 0 : player_.timeFrames(uint64_t(n)); }

    // True while there is more to play.
    bool slice(double milliseconds) {
        const double until = emscripten_get_now() + milliseconds;
        while (next_ < script_.commands.size()) {
            const runner::Command& c = script_.commands[next_++];
            if (player_.hasEnded() && c.kind != runner::Command::Kind::Relaunch) continue;
            if (!player_.play(c)) {
                glam_page_script_done(
                    1, engine::str("line ", player_.error().line, ": ", player_.error().message)
                           .c_str());
                return false;
            }
            if (emscripten_get_now() >= until) return true;
        }
        glam_page_script_done(0, "");
        return false;
    }

private:
    runner::Script script_;
    runner::ScriptRunner player_;
    size_t next_ = 0;
};

std::unique_ptr<Play> play;
std::unique_ptr<ScriptPlay> scriptPlay;

void playFrame() {
    play->frame();
}

void scriptFrame() {
    if (!scriptPlay->slice(40)) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" {

// Starts the game on the page's canvas, laid out at width x height pixels. 0 when it runs.
EMSCRIPTEN_KEEPALIVE int glam_play(int width, int height, unsigned seed) {
    play = std::make_unique<Play>();
    if (!play->start({float(width), float(height)}, seed)) return 1;
    emscripten_set_main_loop(playFrame, 0, 0);
    return 0;
}

// Plays a script's text into `outDir` (the event log and its shots); width and height, when
// not 0, override the script's size. 0 when it started (glam_page_script_done tells the end),
// 2 for a script with errors (glam_page_script_done has said which line).
EMSCRIPTEN_KEEPALIVE int glam_run_script(const char* text, const char* outDir, int width,
                                         int height) {
    runner::ParseResult parsed = runner::parseScript(text);
    if (!parsed.script) {
        glam_page_script_done(
            2, engine::str("line ", parsed.error.line, ": ", parsed.error.message).c_str());
        return 2;
    }
    const double limit = parsed.script->maxSeconds.value_or(runner::kDefaultMaxSeconds);
    if (runner::totalFrames(*parsed.script) > runner::framesFor(limit)) {
        glam_page_script_done(2, "the script runs longer than its max-time allows");
        return 2;
    }
    runner::RunnerSession::Setup setup;
    setup.size = parsed.script->size.value_or(host::PixelSize{540, 960});
    if (width > 0 && height > 0) setup.size = {width, height};
    setup.seed = parsed.script->seed.value_or(1);
    setup.assets = kAssets;
    setup.out = outDir;
    setup.workerThreads = 0;
    scriptPlay = std::make_unique<ScriptPlay>(std::move(*parsed.script), setup);
    if (!scriptPlay->launch()) {
        glam_page_script_done(1, "the game would not start");
        return 1;
    }
    emscripten_set_main_loop(scriptFrame, 0, 0);
    return 0;
}

// The game frames the script has played so far (for figures taken while it plays).
EMSCRIPTEN_KEEPALIVE double glam_script_frames() {
    return scriptPlay ? double(scriptPlay->framesPlayed()) : 0;
}

// After a script has played: `n` frames more where it left the game, timed (the page's
// frame-time figure); milliseconds a frame, 0 when the game has ended.
EMSCRIPTEN_KEEPALIVE double glam_script_time_frames(int n) {
    return scriptPlay ? scriptPlay->timeFrames(n) : 0;
}

// A finger: phase 0 down, 1 move, 2 up, 3 cancelled; the point in the canvas's
// drawing-buffer pixels, which is canvasWidth x canvasHeight.
EMSCRIPTEN_KEEPALIVE void glam_touch(int phase, int id, float x, float y, int canvasWidth,
                                     int canvasHeight) {
    if (play) play->touch(phase, id, {x, y}, {float(canvasWidth), float(canvasHeight)});
}

EMSCRIPTEN_KEEPALIVE void glam_back_key(int pressed) {
    if (play) play->backKey(pressed != 0);
}

// The page shown (1) or hidden (0).
EMSCRIPTEN_KEEPALIVE void glam_lifecycle(int foreground) {
    if (play) play->lifecycle(foreground != 0);
}

// A rewarded video's countdown has ended: its handler is answered.
EMSCRIPTEN_KEEPALIVE void glam_video_watched(const char* handler) {
    if (play) play->reply(handler);
}

// The name a photo is offered under now (tests).
EMSCRIPTEN_KEEPALIVE const char* glam_photo_name() {
    static std::string name;
    name = web::WebJavaSide::downloadName();
    return name.c_str();
}

// Writes the play's last frame as a PNG at `path` (tests); 0 when written.
EMSCRIPTEN_KEEPALIVE int glam_capture(const char* path) {
    return play && play->capture(path) ? 0 : 1;
}

}  // extern "C"

int main() {
    return 0;
}
