// glamparlor-run: plays the game headless from a script, writing the event log and
// screenshots. See docs/runner.md for the script language.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/app/FrameLoop.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/HostSession.h"
#include "hosts/runner/CrashGuard.h"
#include "hosts/runner/RunnerPlatform.h"
#include "hosts/runner/ScriptRunner.h"
#include "hosts/runner/ScriptedJavaSide.h"

namespace {

constexpr const char* kUsage =
    "usage: glamparlor-run SCRIPT --out DIR [--size WxH] [--seed N] [--assets DIR]\n";

struct Arguments {
    std::string script;
    std::filesystem::path out;
    std::optional<host::PixelSize> size;
    std::optional<uint32_t> seed;
    std::filesystem::path assets = host::defaultAssetRoot();
};

// Reads the command line; a message on stderr and nothing when it is wrong.
std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--out") {
            const char* v = value();
            if (!v) break;
            a.out = v;
        } else if (arg == "--size") {
            const char* v = value();
            a.size = v ? host::parsePixelSize(v) : std::nullopt;
            if (!a.size)
                return std::fprintf(stderr, "--size needs WxH, e.g. 540x960\n"), std::nullopt;
        } else if (arg == "--seed") {
            const char* v = value();
            auto seed = v ? host::parseUnsigned(v, 0xFFFFFFFFu) : std::nullopt;
            if (!seed) return std::fprintf(stderr, "--seed needs a whole number\n"), std::nullopt;
            a.seed = static_cast<uint32_t>(*seed);
        } else if (arg == "--assets") {
            const char* v = value();
            if (!v) break;
            a.assets = v;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::exit(0);
        } else if (!arg.empty() && arg[0] != '-' && a.script.empty()) {
            a.script = arg;
        } else {
            std::fprintf(stderr, "unknown option \"%s\"\n%s", arg.c_str(), kUsage);
            return std::nullopt;
        }
    }
    if (a.script.empty() || a.out.empty()) {
        std::fputs(kUsage, stderr);
        return std::nullopt;
    }
    return a;
}

std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int play(const Arguments& args, const runner::Script& script,
         const runner::CrashGuard::Child& guard);

int run(const Arguments& args) {
    auto text = readText(args.script);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read the script\n", args.script.c_str());
        return 2;
    }
    runner::ParseResult parsed = runner::parseScript(*text);
    if (!parsed.script) {
        std::fprintf(stderr, "%s:%d: %s\n", args.script.c_str(), parsed.error.line,
                     parsed.error.message.c_str());
        return 2;
    }
    const runner::Script& script = *parsed.script;
    return runner::CrashGuard::run(args.script, [&](const runner::CrashGuard::Child& guard) {
        return play(args, script, guard);
    });
}

// The run itself, in the guarded child process.
int play(const Arguments& args, const runner::Script& script,
         const runner::CrashGuard::Child& guard) {
    host::PixelSize size = args.size.value_or(script.size.value_or(host::PixelSize{540, 960}));

    host::HostSession::Options options;
    options.windowSize = {static_cast<float>(size.width), static_cast<float>(size.height)};
    options.seed = args.seed.value_or(script.seed.value_or(1));
    options.assetRoot = args.assets;
    options.writableDir = args.out;
    options.eventLog = args.out / "events.jsonl";
    host::HostSession session(options);
    if (!session.eventLogOpen()) {
        std::fprintf(stderr, "cannot write %s\n", options.eventLog.c_str());
        guard.reported();
        return 1;
    }
    engine::Context& ctx = session.context();
    ctx.setAudio(std::make_unique<engine::RecordingAudio>());
    auto javaSide = std::make_unique<runner::ScriptedJavaSide>(ctx.bridge());
    runner::ScriptedJavaSide& java = *javaSide;
    ctx.bridge().setTransport(std::move(javaSide));
    auto platform = std::make_unique<runner::RunnerPlatform>();
    runner::RunnerPlatform& view = *platform;
    ctx.setPlatform(std::move(platform));

    engine::FixedClock clock(1.0 / 60);
    session.createApplication();
    if (!session.launch(clock)) {
        guard.reported();
        return 1;
    }

    runner::ScriptRunner player(
        session, java,
        [&view]() -> std::optional<engine::Image> {
            if (!view.surface()) return std::nullopt;
            return view.surface()->readPixels();
        },
        args.out);
    player.setProgress(guard.progress);
    player.setPresent([&view] {
        if (view.surface()) view.surface()->present();
    });
    if (!player.run(script)) {
        std::fprintf(stderr, "%s:%d: %s\n", args.script.c_str(), player.error().line,
                     player.error().message.c_str());
        guard.reported();
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto args = parseArguments(argc, argv);
    if (!args) return 2;
    return run(*args);
}
