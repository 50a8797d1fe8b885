// glamparlor: the game in a desktop window. The mouse is the finger, Escape and Backspace are
// the back key, and the app's Java half is stood in for by placards and the event log.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

#include "engine/app/FrameLoop.h"
#include "engine/audio/MixerAudio.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/HostSession.h"
#include "hosts/common/PlayRecorder.h"
#include "hosts/desktop/DesktopJavaSide.h"
#include "hosts/desktop/DesktopPlatform.h"
#include "hosts/desktop/EventPump.h"
#include "hosts/desktop/Placards.h"

namespace {

constexpr const char* kUsage =
    "usage: glamparlor [--size WxH] [--seed N] [--assets DIR] [--data DIR] [--offline]\n"
    "                  [--fixed-clock] [--frames N] [--stop-after N]\n"
    "                  [--screenshot-after N FILE] [--record FILE]\n"
    "  --size WxH        window size in pixels (default 540x960)\n"
    "  --seed N          seed of the random source (default: the time)\n"
    "  --assets DIR      asset tree (default: ../assets beside the program)\n"
    "  --data DIR        writable folder (default: $XDG_DATA_HOME/glamparlor)\n"
    "  --offline         the network check answers offline\n"
    "  --fixed-clock     every frame lasts exactly 1/60 s, as in the headless runner\n"
    "  --frames N        quit after N frames have been drawn\n"
    "  --stop-after N    hold still after N frames (the window stays until closed)\n"
    "  --screenshot-after N FILE  write frame N as a PNG file\n"
    "  --record FILE     write every input as a runner script (see docs/hosts.md)\n";

struct Arguments {
    host::PixelSize size{540, 960};
    std::optional<uint32_t> seed;
    std::filesystem::path assets = host::defaultAssetRoot();
    std::filesystem::path data = host::userDataDir();
    bool offline = false;
    bool fixedClock = false;
    std::optional<uint64_t> frames;
    std::optional<uint64_t> stopFrame;
    std::optional<uint64_t> shotFrame;
    std::filesystem::path shotFile;
    std::filesystem::path record;
};

std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments a;
    auto fail = [](const char* what) {
        std::fprintf(stderr, "%s\n%s", what, kUsage);
        return std::nullopt;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        auto take = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--size") {
            auto s = next ? host::parsePixelSize(take()) : std::nullopt;
            if (!s) return fail("--size needs WxH, e.g. 540x960");
            a.size = *s;
        } else if (arg == "--seed") {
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
            const char* file = a.shotFrame ? take() : nullptr;
            if (!file) return fail("--screenshot-after needs a frame number and a file");
            a.shotFile = file;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else {
            std::fprintf(stderr, "unknown option \"%s\"\n", arg.c_str());
            return fail("");
        }
    }
    return a;
}

bool writePng(engine::RenderSurface& surface, const std::filesystem::path& file) {
    std::vector<uint8_t> png = engine::encodePng(surface.readPixels());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out.flush());
}

int run(const Arguments& args) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "cannot start SDL video: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        host::HostSession::Options options;
        options.windowSize = {static_cast<float>(args.size.width),
                              static_cast<float>(args.size.height)};
        options.seed = args.seed.value_or(static_cast<uint32_t>(std::time(nullptr)));
        options.assetRoot = args.assets;
        options.writableDir = args.data;
        options.eventLog = args.data / "events.jsonl";
        host::HostSession session(options);
        engine::Context& ctx = session.context();
        desktop::Placards placards;
        ctx.setAudio(engine::createMixerAudio());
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
            desktop::EventPump pump(ctx, session.lifecycle(), placards);
            auto interval = std::chrono::duration<double>(ctx.director().animationInterval());
            auto next = std::chrono::steady_clock::now();
            uint64_t drawn = 0;
            while (!session.lifecycle().hasEnded()) {
                pump.poll();
                placards.update(desktop::Placards::Clock::now());
                uint64_t before = ctx.director().frame();
                if (!session.lifecycle().runFrame()) break;
                if (ctx.director().frame() != before) {
                    view.surface()->present();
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
    // SDL stays initialised until the process ends: quitting unloads the X11 and D-Bus
    // libraries it opened at run time, and what they still hold would then be reported as
    // leaked by the sanitizer build, under no module name that a suppression could match.
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    auto args = parseArguments(argc, argv);
    if (!args) return 2;
    return run(*args);
}
