// glamparlor-run: plays the game headless from a script, writing the event log and
// screenshots. See docs/hosts.md or --help for the script language.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>

#include "engine/app/FrameLoop.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "hosts/common/HostOptions.h"
#include "hosts/common/HostSession.h"
#include "hosts/common/Printable.h"
#include "hosts/runner/CrashGuard.h"
#include "hosts/runner/Monkey.h"
#include "hosts/runner/ProgressReport.h"
#include "hosts/runner/RunnerPlatform.h"
#include "hosts/runner/RunnerSession.h"
#include "hosts/runner/ScriptRunner.h"

namespace {

// Goes to stderr after a bad command line, and to stdout ahead of kHelp for --help, so it has to
// read well on its own.
constexpr const char* kUsage =
    "usage: glamparlor-run SCRIPT --out DIR [--size WxH] [--seed N] [--assets DIR]\n"
    "                      [--max-time SECONDS] [--threads N] [--progress] [--stats]\n"
    "                      [--time-frames N]\n"
    "       glamparlor-run --monkey SECONDS --out DIR [--seed N] [--size WxH] [--assets DIR]\n";

// The defaults told here are plain text. 540x960 and seed 1 are written again in runMonkey and
// play, and a change to one needs the same change in the others.
constexpr const char* kHelp =
    "Plays the game headless from SCRIPT, with a fixed 1/60 s clock, and writes\n"
    "DIR/events.jsonl and the screenshots the script asks for into DIR.\n"
    "\n"
    "options:\n"
    "  --out DIR           folder for the event log and screenshots (the writable folder)\n"
    "  --size WxH          window pixels (overrides the script's size; default 540x960)\n"
    "  --seed N            random seed (overrides the script's seed; default 1)\n"
    "  --assets DIR        asset tree (default: ../assets beside the program)\n"
    "  --max-time SECONDS  refuse scripts that run longer in game time (default: the\n"
    "                      script's own max-time, else 3600)\n"
    "  --threads N         threads that decode pictures and encode photos besides the main\n"
    "                      one (default: as the machine's cores allow; 0: all on the main\n"
    "                      thread, as a host without threads runs; the same log and pixels)\n"
    "  --progress          print progress every 2 s even when stderr is not a terminal\n"
    "  --stats             print the live nodes, live textures and texture cache bytes at the end\n"
    "  --time-frames N     after the script, N frames more where it left the game, timed with\n"
    "                      the last one read back; prints the milliseconds a frame\n"
    "  --monkey SECONDS    play that much game time with random input, from launch, and write\n"
    "                      what was played as DIR/monkey.run (see docs/hosts.md)\n"
    "\n"
    "script: one command a line; '#' at the start of a word begins a comment. It is read\n"
    "a line at a time; every bad line is told (up to 20) before it is refused, as is a line\n"
    "over 1 MB, more than 10000000 commands, 100000 in a row without a frame between them,\n"
    "or more game time than --max-time.\n"
    "Points are reference units: the 640 x 960 portrait screen, origin bottom-left, y up.\n"
    "  size W H               window pixels (before the first command that takes time)\n"
    "  seed N                 random seed (likewise)\n"
    "  max-time SECONDS       the game time the script needs, if over 3600 (likewise)\n"
    "  wait SECONDS           run that many seconds of frames\n"
    "  frames N               run N frames\n"
    "  tap X Y                finger down, one frame, up, one frame\n"
    "  down X Y | move X Y | up X Y\n"
    "                         one finger event, delivered with the next frame;\n"
    "                         down#1 ... for a second finger (0 to 9)\n"
    "  drag X1 Y1 X2 Y2 SECONDS\n"
    "                         down, a move every frame for SECONDS, up\n"
    "  key back               the back key pressed, one frame, released, one frame\n"
    "  key back down | key back up\n"
    "                         the back key pressed or released alone (recorded plays)\n"
    "  reply NAME JSON        the app's other half answers handler NAME (next frame)\n"
    "  offline on|off         how the network check is answered (online at start)\n"
    "  background | foreground\n"
    "                         the app leaves and comes back (no game time passes)\n"
    "  relaunch               the game ends and starts again on the same folder\n"
    "  shot NAME.png          the last frame drawn, as a PNG in DIR\n"
    "\n"
    "example:\n"
    "  glamparlor-run demo/demo.run --out out --size 1080x1920\n"
    "\n"
    "exit status: 0 done; 1 a step failed (a shot or the event log not written, a monkey\n"
    "check broken); 2 a bad command line, script or asset folder; 128 + N the run crashed\n"
    "with signal N (e.g. 134 an abort or a sanitizer report, 139 a segmentation fault).\n";

// What the command line said, before any default is chosen. An empty optional means the option was
// not given, which lets play fall back first to the script's own setting and then to the default.
struct Arguments {
    std::string script;
    std::filesystem::path out;
    std::optional<host::PixelSize> size;
    std::optional<uint32_t> seed;
    std::filesystem::path assets = host::defaultAssetRoot();
    std::optional<double> maxSeconds;  // the script's own, else the default, when not given
    int threads = engine::Context::kThreadsAsMachineAllows;
    bool progress = false;
    bool stats = false;
    // 0 means no timing was asked for, which is why the parser refuses an explicit 0.
    uint64_t timeFrames = 0;
    std::optional<double> monkey;  // seconds of game time
};

// Reads the command line; a message on stderr and nothing when it is wrong.
std::optional<Arguments> parseArguments(int argc, char** argv) {
    Arguments a;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next word, whatever it looks like, and moves i past it so that the loop does
        // not read it again as an option. Null when the option was the last word.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--out") {
            const char* v = value();
            // With no folder after it, the loop ends here; if no earlier --out named one, the
            // check after the loop tells that it is missing.
            if (!v) break;
            a.out = v;
        } else if (arg == "--size") {
            const char* v = value();
            a.size = v ? host::parsePixelSize(v) : std::nullopt;
            // The comma operator prints first and then yields nullopt as the returned value; the
            // other one-line refusals below work the same way.
            if (!a.size)
                return std::fprintf(stderr, "--size needs WxH, e.g. 540x960\n"), std::nullopt;
            // Only a width above the height is refused: 960x540 stops here, while a square window
            // passes.
            if (a.size->width > a.size->height) {
                std::fprintf(stderr,
                             "--size is landscape; the game is portrait: give a height larger "
                             "than the width, e.g. 540x960\n");
                return std::nullopt;
            }
        } else if (arg == "--seed") {
            const char* v = value();
            // The bound is the largest uint32_t, the type the seed is narrowed to below.
            auto seed = v ? host::parseUnsigned(v, 0xFFFFFFFFu) : std::nullopt;
            if (!seed) return std::fprintf(stderr, "--seed needs a whole number\n"), std::nullopt;
            a.seed = static_cast<uint32_t>(*seed);
        } else if (arg == "--assets") {
            const char* v = value();
            if (!v) break;
            a.assets = v;
        } else if (arg == "--max-time") {
            const char* v = value();
            auto seconds = v ? host::parseNumber(v) : std::nullopt;
            // The empty case is tested first, since the value may only be read when there is one.
            if (!seconds || *seconds <= 0)
                return std::fprintf(stderr, "--max-time needs seconds above 0\n"), std::nullopt;
            a.maxSeconds = *seconds;
        } else if (arg == "--threads") {
            const char* v = value();
            auto threads = v ? host::parseUnsigned(v, 64) : std::nullopt;
            if (!threads)
                return std::fprintf(stderr, "--threads needs a whole number (0 to 64)\n"),
                       std::nullopt;
            a.threads = static_cast<int>(*threads);
        } else if (arg == "--progress") {
            a.progress = true;
        } else if (arg == "--stats") {
            a.stats = true;
        } else if (arg == "--time-frames") {
            const char* v = value();
            auto n = v ? host::parseUnsigned(v, 1000000) : std::nullopt;
            if (!n || *n == 0)
                return std::fprintf(stderr, "--time-frames needs a number of frames (1 or more)\n"),
                       std::nullopt;
            a.timeFrames = *n;
        } else if (arg == "--monkey") {
            const char* v = value();
            char* end = nullptr;
            double seconds = v ? std::strtod(v, &end) : 0;
            // The order matters: end is still null when there was no word, so !v has to come
            // first. A tail such as the "s" of "10s" leaves *end on that letter and is refused.
            // The range is written as a negated "inside" test so that NaN, which fails every
            // comparison, is refused too; an empty word converts to 0 and fails the same test.
            if (!v || *end != '\0' || !(seconds > 0 && seconds <= 1e6))
                return std::fprintf(stderr, "--monkey needs seconds of game time\n"), std::nullopt;
            a.monkey = seconds;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            // Leaves the program in the middle of parsing: words after --help are not looked at,
            // but a bad word before it has already been refused.
            std::exit(0);
        } else if (!arg.empty() && arg[0] != '-' && a.script.empty()) {
            a.script = arg;
        } else {
            std::fprintf(stderr, "unknown option \"%s\"\n%s", host::printable(arg).c_str(), kUsage);
            return std::nullopt;
        }
    }
    // These checks wait until all words are read because the options may come in any order. Only
    // the first problem found is told, followed by the usage.
    const char* why = nullptr;
    if (a.script.empty() && !a.monkey) {
        why = "no SCRIPT to play (or --monkey SECONDS)";
    } else if (!a.script.empty() && a.monkey) {
        why = "a SCRIPT and --monkey cannot be played at once";
    } else if (a.out.empty()) {
        why = "--out DIR is missing: the folder the event log and screenshots go to";
    }
    if (why) {
        std::fprintf(stderr, "%s\n%s", why, kUsage);
        return std::nullopt;
    }
    return a;
}

// Why the script cannot be read, or nothing: only a regular file is read (a folder or a
// device would otherwise read as an empty or endless script).
std::optional<std::string> unreadable(const std::string& path) {
    std::error_code ec;
    // The error_code form reports failure without throwing. status follows symbolic links, so a
    // link to a regular file counts as one.
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return "no such file";
    if (!std::filesystem::is_regular_file(status)) {
        return std::filesystem::is_directory(status) ? "is a folder, not a script file"
                                                     : "is not a regular file";
    }
    // Opened only to learn whether it can be; the temporary stream closes at once, and run opens
    // the file again for reading.
    if (!std::ifstream(path, std::ios::binary)) return "cannot be read";
    return std::nullopt;
}

// Why the asset folder cannot be played from, or nothing: a game without its pictures would
// play blank and seem to pass.
std::optional<std::string> assetsUnusable(const std::filesystem::path& assets) {
    std::error_code ec;
    // The returned texts end in a space because run prints the folder's path straight after them.
    if (!std::filesystem::is_directory(assets, ec)) return "no asset folder at ";
    // An iterator that starts at the end has no entries. One that fails to open also compares
    // equal to the end, so a folder that cannot be listed is told as empty. A single entry of any
    // name is enough to pass.
    if (std::filesystem::directory_iterator(assets, ec) == std::filesystem::directory_iterator())
        return "an empty asset folder at ";
    return std::nullopt;
}

// Both readings of the script, the survey in run and the playing in play, take their limits from
// here, so a script is not held to one limit when checked and to another when played.
runner::ScriptLimits limitsFor(const Arguments& args) {
    runner::ScriptLimits limits;
    limits.maxSeconds = args.maxSeconds;
    return limits;
}

int play(const Arguments& args, const runner::ScriptReader& survey,
         const runner::CrashGuard::Child& guard);

// What the run leaves alive with its last screen on show.
void printStats(engine::Context& ctx) {
    // Reads a live context, so it has to be called while the session still exists.
    std::printf("live nodes: %lld\nlive textures: %lld\ntexture cache bytes: %zu\n",
                static_cast<long long>(ctx.liveNodes()), static_cast<long long>(ctx.liveTextures()),
                ctx.textures().bytes());
}

int runMonkey(const Arguments& args) {
    runner::MonkeyOptions options;
    // Read without a check: run calls this only when --monkey was given.
    options.seconds = *args.monkey;
    options.out = args.out;
    options.seed = args.seed.value_or(1);
    options.size = args.size.value_or(host::PixelSize{540, 960});
    options.assets = args.assets;
    if (args.stats) options.atEnd = printStats;
    std::error_code ec;
    // A folder that is already there is not an error. It is made before the guard is given a path
    // inside it.
    std::filesystem::create_directories(args.out, ec);
    return runner::CrashGuard::run(
        (args.out / "monkey.run").string(),
        [&](const runner::CrashGuard::Child& guard) { return runner::playMonkey(options, guard); });
}

int run(const Arguments& args) {
    // Checked ahead of the choice between script and monkey, as both need the pictures. Returning
    // 2 here and for a bad script keeps to the exit statuses that kHelp promises.
    if (auto why = assetsUnusable(args.assets)) {
        std::fprintf(stderr,
                     "%s%s (build it with `ninja -C build assets`, or name one with "
                     "--assets DIR)\n",
                     why->c_str(), host::printable(args.assets.string()).c_str());
        return 2;
    }
    if (args.monkey) return runMonkey(args);
    std::string name = host::printable(args.script);
    if (auto why = unreadable(args.script)) {
        std::fprintf(stderr, "%s: cannot read the script: %s\n", name.c_str(), why->c_str());
        return 2;
    }
    // Read through once before playing, keeping nothing but what the run needs to know
    // ahead (its settings, length and shots), so that every bad line is told at once and a
    // script of any size costs no more memory than its longest line.
    std::ifstream in(args.script, std::ios::binary);
    runner::ScriptReader survey(in, limitsFor(args));
    // Takes the reader through the whole file; the errors tested next, and the settings, frame and
    // shot counts that play uses, come from this pass.
    survey.skipToEnd();
    if (!survey.ok()) {
        for (const runner::ScriptError& e : survey.errors()) {
            std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), e.line,
                         host::printable(e.message).c_str());
        }
        if (survey.gaveUp()) {
            std::fprintf(stderr, "%s: stopped reading after %zu bad lines\n", name.c_str(),
                         runner::kMaxScriptErrors);
        }
        return 2;
    }
    // The survey is handed on by reference, so what the first pass learned is at hand in play
    // without reading for it again.
    return runner::CrashGuard::run(
        name, [&](const runner::CrashGuard::Child& guard) { return play(args, survey, guard); });
}

// The run itself, in the guarded child process: the script read again, a command at a time.
int play(const Arguments& args, const runner::ScriptReader& survey,
         const runner::CrashGuard::Child& guard) {
    // Taken from the survey because the game is launched before play's own reader has read a line.
    const runner::ScriptSettings& settings = survey.settings();
    // The command line wins over the script, and the script over the default: --size 1080x1920
    // with a script size of 720x1280 gives 1080x1920, and with neither given it is 540x960. The
    // seed below is chosen in the same order.
    host::PixelSize size = args.size.value_or(settings.size.value_or(host::PixelSize{540, 960}));

    runner::RunnerSession::Setup setup;
    setup.size = size;
    setup.seed = args.seed.value_or(settings.seed.value_or(1));
    setup.assets = args.assets;
    setup.out = args.out;
    setup.workerThreads = args.threads;
    runner::ProgressReport report(survey.frames(), args.progress || ::isatty(STDERR_FILENO),
                                  stderr);
    // A relaunch starts a new game whose frames count from 0 again; the run's count goes on
    // from the frames of the launches before it.
    uint64_t earlierFrames = 0, currentFrames = 0;
    // Makes a session for each launch. The lambda keeps its own copy of setup, and is mutable
    // because it sets relaunch in that copy. The report and both counters are held by reference;
    // they are declared before player and so are destroyed after it.
    runner::ScriptRunner player(
        [setup, &report, &earlierFrames, &currentFrames](bool relaunch) mutable {
            setup.relaunch = relaunch;
            // Moves the ended game's frames into the total and clears the current count in one
            // step. If the first game reached frame 300, earlierFrames becomes 300, and frame 10
            // of the next is reported as 310. On the first launch it adds 0.
            earlierFrames += std::exchange(currentFrames, 0);
            auto session = runner::RunnerSession::launch(setup);
            // A failed launch gives no session to hook into; the empty result is passed on, and
            // launch() below tells the failure.
            if (session) {
                engine::Director& director = session->host().context().director();
                // The hook outlives this call, so it copies the director's address instead of
                // referring to the local name. A new game has a new director, hence a new hook
                // each time.
                director.addFrameStartHook([&, d = &director] {
                    currentFrames = d->frame();
                    report.frame(earlierFrames + currentFrames);
                });
            }
            return session;
        },
        args.out);
    // This failure and the one after run() both call guard.reported() before returning 1.
    if (!player.launch()) {
        guard.reported();
        return 1;
    }
    player.setProgress(guard.progress);
    player.setWarn([&args](int line, const std::string& what) {
        std::fprintf(stderr, "%s:%d: warning: %s\n", host::printable(args.script).c_str(), line,
                     what.c_str());
    });
    // Opened afresh, since the survey has used up its own stream. Commands are now read as they
    // are played, so the script is not held in memory.
    std::ifstream in(args.script, std::ios::binary);
    runner::ScriptReader reader(in, limitsFor(args));
    if (!player.run(reader)) {
        std::fprintf(stderr, "%s:%d: %s\n", host::printable(args.script).c_str(),
                     player.error().line, host::printable(player.error().message).c_str());
        guard.reported();
        return 1;
    }
    // Printed before the timed frames, so that the figures show the game as the script left it.
    if (args.stats) printStats(player.session().host().context());
    // A game that has ended has no frames left to time, so nothing is printed for it.
    if (args.timeFrames > 0 && !player.hasEnded()) {
        std::printf("frame: %.3f ms (%llu frames at %dx%d)\n", player.timeFrames(args.timeFrames),
                    static_cast<unsigned long long>(args.timeFrames), size.width, size.height);
    }
    // The hook notes the count only as a frame starts, so the last session's own count is read
    // once more for the closing report.
    currentFrames = player.session().host().context().director().frame();
    report.finished(earlierFrames + currentFrames, survey.shots());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    auto args = parseArguments(argc, argv);
    // parseArguments has already told the reason on stderr.
    if (!args) return 2;
    return run(*args);
}
