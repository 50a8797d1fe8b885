// glamparlor-run: plays the game headless from a script, writing the event log and
// screenshots. See docs/runner.md for the script language.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "hosts/common/HostOptions.h"
#include "hosts/runner/CrashGuard.h"
#include "hosts/runner/Monkey.h"
#include "hosts/runner/RunnerSession.h"
#include "hosts/runner/ScriptRunner.h"

namespace {

constexpr const char* kUsage =
    "usage: glamparlor-run SCRIPT --out DIR [--size WxH] [--seed N] [--assets DIR]\n"
    "       glamparlor-run --monkey SECONDS --out DIR [--seed N] [--size WxH] [--assets DIR]\n";

struct Arguments {
    std::string script;
    std::filesystem::path out;
    std::optional<host::PixelSize> size;
    std::optional<uint32_t> seed;
    std::filesystem::path assets = host::defaultAssetRoot();
    std::optional<double> monkey;  // seconds of game time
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
        } else if (arg == "--monkey") {
            const char* v = value();
            char* end = nullptr;
            double seconds = v ? std::strtod(v, &end) : 0;
            if (!v || *end != '\0' || !(seconds > 0 && seconds <= 1e6))
                return std::fprintf(stderr, "--monkey needs seconds of game time\n"), std::nullopt;
            a.monkey = seconds;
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
    if ((a.script.empty() == !a.monkey) || a.out.empty()) {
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

int runMonkey(const Arguments& args) {
    runner::MonkeyOptions options;
    options.seconds = *args.monkey;
    options.out = args.out;
    options.seed = args.seed.value_or(1);
    options.size = args.size.value_or(host::PixelSize{540, 960});
    options.assets = args.assets;
    std::error_code ec;
    std::filesystem::create_directories(args.out, ec);
    return runner::CrashGuard::run(
        (args.out / "monkey.run").string(),
        [&](const runner::CrashGuard::Child& guard) { return runner::playMonkey(options, guard); });
}

int run(const Arguments& args) {
    if (args.monkey) return runMonkey(args);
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

    runner::RunnerSession::Setup setup;
    setup.size = size;
    setup.seed = args.seed.value_or(script.seed.value_or(1));
    setup.assets = args.assets;
    setup.out = args.out;
    runner::ScriptRunner player(
        [setup](bool relaunch) mutable {
            setup.relaunch = relaunch;
            return runner::RunnerSession::launch(setup);
        },
        args.out);
    if (!player.launch()) {
        guard.reported();
        return 1;
    }
    player.setProgress(guard.progress);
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
