// glamparlor: the game in a desktop window. The mouse is the finger, Escape and Backspace are
// the back key, and the app's Java half is stood in for by placards and the event log.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/app/FrameLoop.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/sdl/MixerAudio.h"
#include "engine/scene/Director.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/HostSession.h"
#include "hosts/common/PlayRecorder.h"
#include "hosts/common/Printable.h"
#include "hosts/desktop/DesktopJavaSide.h"
#include "hosts/desktop/DesktopPlatform.h"
#include "hosts/desktop/EventPump.h"
#include "hosts/desktop/Placards.h"
#include "hosts/desktop/QuietStderr.h"
#include "hosts/desktop/VideoShutdown.h"
#include "hosts/desktop/WindowFit.h"

namespace {

// Goes to standard error after a bad command line, and to standard output ahead of kHelp when help
// is asked for.
constexpr const char* kUsage =
    "usage: glamparlor [--size WxH] [--seed N] [--assets DIR] [--data DIR] [--offline]\n"
    "                  [--window WxH] [--no-ads] [--verbose] [--fixed-clock] [--frames N]\n"
    "                  [--stop-after N] [--screenshot-after N FILE] [--record FILE]\n";

constexpr const char* kHelp =
    "Plays the game in a window: the mouse is the finger, Escape or Backspace is the\n"
    "phone's back key, closing the window ends the game. Photos taken on the final\n"
    "screen are copied into your pictures folder (XDG_PICTURES_DIR, else ~/Pictures).\n"
    "\n"
    "options:\n"
    "  --size WxH        game size in pixels, portrait (default: the largest 2:3 window\n"
    "                    that fits the display); the window can be resized either way\n"
    "  --window WxH      open the window at this size instead, the game letterboxed in it\n"
    "  --seed N          seed of the random source (default: the time)\n"
    "  --assets DIR      asset tree (default: ../assets beside the program)\n"
    "  --data DIR        writable folder: settings, photo, events.jsonl\n"
    "                    (default: $XDG_DATA_HOME/glamparlor)\n"
    "  --offline         the network check answers offline\n"
    "  --no-ads          no ad stand-ins (banner, native ad, interstitials); a rewarded\n"
    "                    video counts as watched at once\n"
    "  --verbose         let SDL, X11 and the sound system print their own messages\n"
    "  --fixed-clock     every frame lasts exactly 1/60 s, as in the headless runner\n"
    "  --frames N        quit after N frames have been drawn\n"
    "  --stop-after N    hold still after N frames (the window stays until closed)\n"
    "  --screenshot-after N FILE  write frame N as a PNG file\n"
    "  --record FILE     write every input as a runner script, to replay headless\n"
    "                    (see docs/hosts.md)\n"
    "\n"
    "example:\n"
    "  glamparlor --size 480x720 --offline\n"
    "\n"
    "exit status: 0 closed; 1 failed while running; 2 bad command line or no assets;\n"
    "3 no display could be opened.\n";

// Exit statuses a caller (scripts/play) can tell apart.
constexpr int kBadStart = 2;
// Returned when startVideo gives a reason, before a session or any of its files is set up.
constexpr int kNoDisplay = 3;

// An empty optional means the option was not given. The choice is then made later, where the facts
// are known: gameSize can fit the display only once SDL's video is running.
struct Arguments {
    std::optional<host::PixelSize> size;    // fitted to the display when not given
    std::optional<host::PixelSize> window;  // the game's size when not given
    std::optional<uint32_t> seed;
    std::filesystem::path assets = host::defaultAssetRoot();
    std::filesystem::path data = host::userDataDir();
    bool offline = false;
    bool noAds = false;
    bool verbose = false;
    bool fixedClock = false;
    std::optional<uint64_t> frames;
    std::optional<uint64_t> stopFrame;
    std::optional<uint64_t> shotFrame;
    std::filesystem::path shotFile;
    std::filesystem::path record;
};

// Reads the options from left to right, so a repeated one overrides the earlier value. An empty
// result means the error and the usage text have already been printed.
std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments a;
    // An empty `what` prints the usage alone, for a caller that has written its own error line.
    auto fail = [](const char* what) {
        if (*what) std::fprintf(stderr, "glamparlor: %s\n", what);
        std::fputs(kUsage, stderr);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // `next` only peeks at the following argument; `take` also steps `i` past it, so the loop
        // doesn't read a value as an option.
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        auto take = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--size") {
            // A missing value and a malformed one both end up as an empty optional and share one
            // message.
            auto s = next ? host::parsePixelSize(take()) : std::nullopt;
            if (!s) return fail("--size needs WxH, e.g. 480x720");
            // Only a width above the height is refused; a square size passes.
            if (s->width > s->height) {
                return fail(
                    "--size is landscape; the game is portrait: give a height larger than the "
                    "width, e.g. 480x720");
            }
            a.size = *s;
        } else if (arg == "--window") {
            // No portrait check here: the window may have any shape, since the game is letterboxed
            // into it.
            a.window = next ? host::parsePixelSize(take()) : std::nullopt;
            if (!a.window) return fail("--window needs WxH, e.g. 1000x800");
        } else if (arg == "--seed") {
            // The limit is the largest 32-bit value, so the cast below loses nothing.
            auto s = next ? host::parseUnsigned(take(), 0xFFFFFFFFu) : std::nullopt;
            if (!s) return fail("--seed needs a whole number");
            a.seed = static_cast<uint32_t>(*s);
        } else if (arg == "--assets" && next) {
            a.assets = take();
        } else if (arg == "--data" && next) {
            a.data = take();
        } else if (arg == "--record" && next) {
            a.record = take();
        } else if (arg == "--offline") {
            a.offline = true;
        } else if (arg == "--no-ads") {
            a.noAds = true;
        } else if (arg == "--verbose") {
            a.verbose = true;
        } else if (arg == "--fixed-clock") {
            a.fixedClock = true;
        } else if (arg == "--frames") {
            a.frames = next ? host::parseUnsigned(take(), UINT32_MAX) : std::nullopt;
            if (!a.frames) return fail("--frames needs a whole number");
        } else if (arg == "--stop-after") {
            a.stopFrame = next ? host::parseUnsigned(take(), UINT32_MAX) : std::nullopt;
            if (!a.stopFrame) return fail("--stop-after needs a whole number");
        } else if (arg == "--screenshot-after") {
            a.shotFrame = next ? host::parseUnsigned(take(), UINT32_MAX) : std::nullopt;
            // The second value is taken only after the number has parsed. `take` gives null when
            // the arguments run out, so one test covers a bad number and a missing file name.
            const char* file = a.shotFrame ? take() : nullptr;
            if (!file) return fail("--screenshot-after needs a frame number and a file");
            a.shotFile = file;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            // Leaves before SDL or a session is started. Options to the left have been checked by
            // now, so an error in one of them is reported instead of the help.
            std::exit(0);
        } else {
            std::fprintf(stderr, "unknown option \"%s\"\n", host::printable(arg).c_str());
            return fail("");
        }
    }
    return a;
}

// Reads the surface back and encodes it in memory before the file is opened. A stream remembers a
// failed open or write, so the one test after the flush covers all of them.
bool writePng(engine::RenderSurface& surface, const std::filesystem::path& file) {
    std::vector<uint8_t> png = engine::encodePng(surface.readPixels());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out.flush());
}

// SDL's video with a window the player can see, or the reason there is none.
std::optional<std::string> startVideo(bool verbose) {
    // Must come before SDL_Init to catch its messages. This silences SDL's own log for the rest of
    // the run, while `quiet` below covers standard error only until this function returns.
    if (!verbose)
        SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    desktop::QuietStderr quiet(!verbose);
    // SDL_GetError is read while the failure is fresh, and the text goes back to the caller, which
    // prints it once standard error is restored.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        const char* display = std::getenv("DISPLAY");
        return engine::str("cannot open ", display && *display ? "the display \"" : "a display",
                           display && *display ? std::string(display) + "\"" : std::string(), " (",
                           SDL_GetError(), ")");
    }
    // A successful start is not enough, because SDL may have settled on a driver that shows
    // nothing.
    return desktop::noDisplayReason(SDL_GetCurrentVideoDriver(), std::getenv("SDL_VIDEODRIVER"),
                                    std::getenv("DISPLAY"));
}

// The game's size: the one asked for, else the largest portrait window the display holds.
host::PixelSize gameSize(const Arguments& args) {
    if (args.size) return *args.size;
    SDL_Rect usable{0, 0, 0, 0};
    // A display that can't be queried, or reports an empty area, gets a fixed size of the same 2 :
    // 3 shape: 540 * 3 / 2 = 810.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {540, 810};
    }
    return desktop::fitPortrait({usable.w, usable.h});
}

// Opens the sound device. Our own warning (no device: the game runs silent) is printed
// once, after the sound system's own lines have been kept out of the terminal.
std::unique_ptr<engine::Audio> startAudio(engine::Log& log, bool verbose) {
    std::vector<std::string> warnings;
    int sink =
        log.addSink([&](engine::LogLevel level, std::string_view tag, std::string_view text) {
            if (level >= engine::LogLevel::Warning)
                warnings.push_back(engine::str(tag, ": ", text));
        });
    std::unique_ptr<engine::Audio> audio;
    {
        desktop::QuietStderr quiet(!verbose);
        audio = engine::createMixerAudio(log);
    }
    log.removeSink(sink);
    if (!verbose && !warnings.empty()) {
        std::fputs("glamparlor: no sound device; the game plays silent (--verbose says why)\n",
                   stderr);
    }
    return audio;
}

int run(const Arguments& args) {
    std::error_code ec;
    if (!std::filesystem::is_directory(args.assets, ec)) {
        std::fprintf(stderr,
                     "glamparlor: no asset folder at %s (build it with `ninja -C build assets`, "
                     "or name one with --assets DIR)\n",
                     host::printable(args.assets.string()).c_str());
        return kBadStart;
    }
    if (auto why = startVideo(args.verbose)) {
        std::fprintf(stderr, "glamparlor: %s; no window can be shown\n", why->c_str());
        return kNoDisplay;
    }
    // Declared before the session, so it runs after the session (and every GL object with it)
    // is gone, whichever way run() returns.
    struct VideoEnd {
        ~VideoEnd() { desktop::shutDownVideo(); }
    } videoEnd;
    host::PixelSize size = gameSize(args);
    int status = 0;
    {
        host::HostSession::Options options;
        options.windowSize = {static_cast<float>(size.width), static_cast<float>(size.height)};
        options.seed = args.seed.value_or(static_cast<uint32_t>(std::time(nullptr)));
        options.assetRoot = args.assets;
        options.writableDir = args.data;
        options.eventLog = args.data / "events.jsonl";
        host::HostSession session(options);
        engine::Context& ctx = session.context();
        desktop::Placards placards;
        placards.setAdsShown(!args.noAds);
        // Our own log keeps its one line when there is no sound device; the sound system's
        // own lines are kept out of the terminal unless --verbose.
        ctx.setAudio(startAudio(ctx.log(), args.verbose));
        std::unique_ptr<engine::BridgeTransport> javaSide =
            std::make_unique<desktop::DesktopJavaSide>(ctx.bridge(), placards, args.offline,
                                                       args.data);
        std::unique_ptr<host::PlayRecorder> recorder;
        if (!args.record.empty()) {
            recorder = std::make_unique<host::PlayRecorder>(
                ctx, args.record, host::PlayRecorder::Start{options.seed, args.offline});
            if (!recorder->isOpen()) {
                std::fprintf(stderr, "cannot write %s\n", args.record.c_str());
                return 1;
            }
            javaSide = recorder->wrapTransport(std::move(javaSide));
        }
        ctx.bridge().setTransport(std::move(javaSide));
        session.createApplication();
        auto platform = std::make_unique<desktop::DesktopPlatform>(
            options.windowSize, session.surfaceAttributes(), placards);
        desktop::DesktopPlatform& view = *platform;
        ctx.setPlatform(std::move(platform));

        engine::FixedClock fixed(1.0 / 60);
        engine::RealClock real;
        engine::Clock& clock = args.fixedClock ? static_cast<engine::Clock&>(fixed) : real;
        if (!session.launch(clock) || !view.surface()) {
            status = 1;
        } else {
            if (recorder) recorder->followLifecycle(session.lifecycle());
            std::fprintf(stderr, "event log: %s\n", options.eventLog.c_str());
            if (args.window) {
                // The game keeps the size it was laid out for and is letterboxed, as after
                // the player resizes the window.
                SDL_SetWindowSize(view.window(), args.window->width, args.window->height);
                SDL_SetWindowPosition(view.window(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED);
            }
            desktop::EventPump pump(ctx, session.lifecycle(), placards);
            auto interval = std::chrono::duration<double>(ctx.director().animationInterval());
            auto next = std::chrono::steady_clock::now();
            uint64_t drawn = 0;
            bool held = false;
            while (!session.lifecycle().hasEnded()) {
                pump.poll();
                placards.update(desktop::Placards::Clock::now());
                // An ad over the game holds it, as a phone's app waits beneath one: no
                // frame runs, and the time it was up does not count as a frame's.
                host::HostSession::Step step;
                if (placards.holdsGame()) {
                    view.redraw();
                    held = true;
                } else {
                    if (held) clock.restart();
                    held = false;
                    step = session.stepFrame();
                    if (!step.running) break;
                }
                if (step.drawn) {
                    ++drawn;
                    if (args.shotFrame && drawn == *args.shotFrame &&
                        !writePng(*view.surface(), args.shotFile)) {
                        std::fprintf(stderr, "cannot write %s\n", args.shotFile.c_str());
                        status = 1;
                    }
                    if (args.frames && drawn >= *args.frames) break;
                    if (args.stopFrame && drawn == *args.stopFrame) ctx.director().stopAnimation();
                }
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
                auto now = std::chrono::steady_clock::now();
                if (next > now) {
                    std::this_thread::sleep_until(next);
                } else {
                    next = now;  // a slow frame: start counting afresh rather than rush
                }
            }
        }
    }
    return status;
}

}  // namespace

// The 2 is the same status as kBadStart; parseArguments has already told the player what was
// wrong.
int main(int argc, char** argv) {
    auto args = parseArguments(argc, argv);
    if (!args) return 2;
    return run(*args);
}
