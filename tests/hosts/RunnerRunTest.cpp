// Whole runs of the headless runner program, as its users run it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test an empty folder for its scripts and outputs, and runs the runner through the
// shell. The folder's name depends only on the process, so tests in one process share it one after
// another, and the destructor must clear it for the next.
class RunnerRun : public ::testing::Test {
protected:
    RunnerRun() : dir_(fs::temp_directory_path() / ("glam-runner-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~RunnerRun() override { fs::remove_all(dir_); }

    fs::path writeScript(const std::string& name, const std::string& text) {
        fs::path p = dir_ / name;
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the runner opens it.
        std::ofstream(p) << text;
        return p;
    }

    // Runs the runner; returns its exit status, with stderr in `errors`.
    int run(const fs::path& script, const fs::path& out, const std::string& extra = "") {
        // The same file is overwritten by each run, so `errors` tells only of the latest one;
        // check it before running again.
        fs::path err = dir_ / "stderr.txt";
        std::string cmd = std::string(GLAM_RUNNER) + " '" + script.string() + "' --out '" +
                          out.string() + "' " + extra + " 2>'" + err.string() + "'";
        int status = std::system(cmd.c_str());
        errors = readFile(err);
        // 128 stands for a command that did not exit normally, which keeps it apart from the codes
        // 0, 1 and 2 that the tests compare with.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }

    fs::path dir_;
    std::string errors;
};

// Touches, a switch to offline and a trip to the background all come before the second shot, so a
// difference caused by any of them can show in the pixels as well as in the log.
constexpr const char* kScript =
    "size 640 960   # overridden by --size below\n"
    "seed 5\n"
    "wait 0.25\n"
    "tap 320 480\n"
    "wait 0.1\n"
    "shot first.png\n"
    "offline on\n"
    "tap 100 100\n"
    "background\n"
    "wait 2\n"
    "foreground\n"
    "frames 2\n"
    "shot second.png\n";

TEST_F(RunnerRun, SameScriptTwiceGivesTheSameLogAndPixels) {
    fs::path script = writeScript("demo.run", kScript);
    ASSERT_EQ(run(script, dir_ / "a", "--size 160x240"), 0) << errors;
    ASSERT_EQ(run(script, dir_ / "b", "--size 160x240"), 0) << errors;

    // The logs are compared byte for byte, so anything that changes from run to run, such as a
    // wall-clock time or an output path, would break this if it were written to the log.
    std::string log = readFile(dir_ / "a/events.jsonl");
    EXPECT_EQ(log, readFile(dir_ / "b/events.jsonl"));
    for (const char* shot : {"first.png", "second.png"}) {
        SCOPED_TRACE(shot);
        std::string png = readFile(dir_ / "a" / shot);
        // Missing files read as empty strings, and two of those would pass the comparison below.
        ASSERT_FALSE(png.empty());
        EXPECT_EQ(png, readFile(dir_ / "b" / shot));
        auto image =
            engine::decodePng(std::span(reinterpret_cast<const uint8_t*>(png.data()), png.size()));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 160);  // --size wins over the script's size
        EXPECT_EQ(image->height, 240);
    }
    // The scripted other half answered the network checks, online and then offline.
    EXPECT_NE(log.find(R"("kind":"reply","name":"getNetworkStatus","value":{"Value":true})"),
              std::string::npos);
    EXPECT_NE(log.find(R"("kind":"reply","name":"getNetworkStatus","value":{"Value":false})"),
              std::string::npos);
    EXPECT_NE(log.find(R"("kind":"bridge","method":"logEvent")"), std::string::npos);
    EXPECT_NE(log.find(R"("kind":"effect","action":"play")"), std::string::npos);
}

// Both scripts play 0.5 s before the first shot and 0.5 s after it; one of them also spends 1 s in
// the background. Equal pictures mean that this second moved nothing on.
TEST_F(RunnerRun, TimeInTheBackgroundDoesNotCount) {
    fs::path away = writeScript(
        "away.run",
        "wait 0.5\nbackground\nwait 1\nshot frozen.png\nforeground\nwait 0.5\nshot end.png\n");
    fs::path straight =
        writeScript("straight.run", "wait 0.5\nshot frozen.png\nwait 0.5\nshot end.png\n");
    ASSERT_EQ(run(away, dir_ / "away", "--size 80x120"), 0) << errors;
    ASSERT_EQ(run(straight, dir_ / "straight", "--size 80x120"), 0) << errors;
    for (const char* shot : {"frozen.png", "end.png"}) {
        SCOPED_TRACE(shot);
        EXPECT_EQ(readFile(dir_ / "away" / shot), readFile(dir_ / "straight" / shot));
    }
    // If the screen stood still the comparisons above would prove nothing, so the picture must
    // change between the two shots.
    EXPECT_NE(readFile(dir_ / "away/frozen.png"), readFile(dir_ / "away/end.png"));
}

TEST_F(RunnerRun, BadLineStopsTheRunWithItsNumber) {
    fs::path script = writeScript("bad.run", "wait 0.1\n\ntap 1\n");
    EXPECT_NE(run(script, dir_ / "out"), 0);
    EXPECT_NE(errors.find("bad.run:3: tap needs 2 arguments"), std::string::npos) << errors;

    EXPECT_NE(run(dir_ / "missing.run", dir_ / "out"), 0);
    EXPECT_NE(errors.find("cannot read the script"), std::string::npos) << errors;
}

TEST_F(RunnerRun, ScriptsThatCannotBePlayedAsWrittenAreRefusedBeforeTheyStart) {
    // A folder can exist and carry a script's name, so the runner has to look at the kind of file
    // and not just whether the path is there.
    fs::create_directories(dir_ / "folder.run");
    struct Case {
        fs::path script;
        std::string extra;
        const char* message;  // a part of the message
    };
    // The time limit is 3600 s by default, a script may raise it with max-time, and --max-time
    // wins over both. At 60 frames a second 5184001 frames last just over 86400 s, far past 7200.
    // In overridden.run the script alone would allow its 7200 s, but the option brings the limit
    // back to 3600. The explicit length given for nul.run keeps the text after the zero byte,
    // where a plain C string would end.
    const Case cases[] = {
        {dir_ / "folder.run", "", "folder.run: cannot read the script: is a folder"},
        {"/dev/zero", "", "/dev/zero: cannot read the script: is not a regular file"},
        {writeScript("day.run", "wait 1\nwait 86400\n"), "",
         "day.run:2: the game time passes the limit of 3600 s here (--max-time"},
        {writeScript("long.run", "frames 5184001\n"), "--max-time 7200", "the limit of 7200 s"},
        {writeScript("declared.run", "max-time 7200\nframes 5184001\n"), "", "the limit of 7200 s"},
        {writeScript("overridden.run", "max-time 100000\nwait 7200\n"), "--max-time 3600",
         "the limit of 3600 s"},
        {writeScript("nul.run", std::string("wait 1\nj\0mp\x1b 1\n", 16)), "",
         "nul.run:2: unknown command \"j\\x00mp\\x1B\""},
        {writeScript("huge.run", "x" + std::string(10'000'000, 'y') + "\n"), "",
         "huge.run:1: line longer than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.string());
        // Status 2 means refused before playing; a run that starts and then fails to write an
        // output ends with 1.
        EXPECT_EQ(run(c.script, dir_ / "out", c.extra), 2);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors.substr(0, 400);
        // The line of ten million bytes must not be echoed in the message, and odd bytes are shown
        // escaped.
        EXPECT_LT(errors.size(), 600u);
        // The event log must not even be created. The cases share this folder, so one that did
        // start would make the later ones fail here too.
        EXPECT_FALSE(fs::exists(dir_ / "out/events.jsonl"));
    }
}

TEST_F(RunnerRun, ASuccessfulRunEndsWithOneSummaryLine) {
    fs::path script = writeScript("short.run", "wait 0.5\nshot a.png\ntap 1 1\nshot b.png\n");
    ASSERT_EQ(run(script, dir_ / "out", "--size 80x120 --progress"), 0) << errors;
    // 30 frames, a tap's two; the run is far shorter than a progress interval.
    size_t done = errors.find("done: ");
    // An ASSERT, because the searches below start from this position.
    ASSERT_NE(done, std::string::npos) << errors;
    // Finding the longer text at the same place shows that the first "done: " is the summary
    // itself, with 30 + 2 = 32 frames.
    EXPECT_EQ(errors.find("done: 32 frames, 2 shots, "), done) << errors;
    EXPECT_EQ(errors.find("done: ", done + 1), std::string::npos) << errors;  // one line
    EXPECT_EQ(errors.find("progress:"), std::string::npos) << errors;
    EXPECT_EQ(errors.back(), '\n');
    // The first newline after the summary is also the last character, so nothing follows it.
    EXPECT_EQ(errors.find('\n', done), errors.size() - 1) << "the summary is the last line";
}

TEST_F(RunnerRun, EveryBadLineIsToldBeforeTheScriptIsRefused) {
    fs::path script = writeScript("bad.run", "wait 0.1\njump\ntap 1\nwait 1\nkey home\n");
    EXPECT_EQ(run(script, dir_ / "out"), 2);
    for (const char* line : {"bad.run:2: unknown command", "bad.run:3: tap needs 2 arguments",
                             "bad.run:5: unknown key \"home\""}) {
        EXPECT_NE(errors.find(line), std::string::npos) << errors;
    }
    std::string many;
    for (int i = 0; i < 25; ++i) many += "jump\n";
    EXPECT_EQ(run(writeScript("many.run", many), dir_ / "out"), 2);
    EXPECT_NE(errors.find("many.run:20: unknown command"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("many.run:21:"), std::string::npos) << errors;
    EXPECT_NE(errors.find("many.run: stopped reading after 20 bad lines"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "out/events.jsonl"));
}

TEST_F(RunnerRun, AReplyNestedTooDeepIsRefusedWithItsLine) {
    // 50,000 levels are far beyond the limit of 64, deep enough that a parser recursing once per
    // level without a limit could run out of stack instead of reporting the line.
    std::string deep = std::string(50'000, '[') + std::string(50'000, ']');
    fs::path script = writeScript("deep.run", "wait 0.1\nreply x " + deep + "\n");
    EXPECT_EQ(run(script, dir_ / "out"), 2);
    EXPECT_NE(errors.find("deep.run:2: reply value is nested deeper than 64 levels"),
              std::string::npos)
        << errors.substr(0, 300);
}

// A full disk (/dev/full refuses every write) under each output the runner promises.
TEST_F(RunnerRun, AnOutputThatCannotBeWrittenEndsTheRunSayingWhich) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"events.jsonl", "cannot write "},
        {"a.png", "shot: cannot write "},
    };
    // The wait after the shot leaves frames still to play when the picture cannot be written.
    fs::path script = writeScript("short.run", "wait 0.2\nshot a.png\nwait 0.2\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        fs::path out = dir_ / ("full-" + std::string(c.file));
        fs::create_directories(out);
        // Only the file under test points at /dev/full; the other output stays writable, so the
        // message has to name the right one.
        fs::create_symlink("/dev/full", out / c.file);
        EXPECT_EQ(run(script, out, "--size 80x120"), 1);
        EXPECT_NE(errors.find(c.message + (out / c.file).string() + ": No space left on device"),
                  std::string::npos)
            << errors;
        // A run that lost an output must not print the summary of a successful one.
        EXPECT_EQ(errors.find("done:"), std::string::npos) << errors;
    }
}

// These cases build their own command lines, since run() always passes a script and --out and so
// could not leave either out.
TEST_F(RunnerRun, CommandLinesThatCannotPlayAreRefusedSayingWhy) {
    fs::create_directories(dir_ / "empty-assets");
    fs::path script = writeScript("short.run", "wait 0.1\n");
    struct Case {
        std::string arguments;
        std::string message;
    };
    // 960x540 is wider than it is high, which is what makes it landscape. The asset folder is
    // checked both when it is absent and when it exists but is empty, and monkey play goes through
    // the check as well as a script.
    const Case cases[] = {
        {"'" + script.string() + "'", "--out DIR is missing"},
        {"'" + script.string() + "' --out x --size 960x540", "--size is landscape"},
        {"'" + script.string() + "' --out '" + (dir_ / "out").string() + "' --assets '" +
             (dir_ / "no-assets").string() + "'",
         "no asset folder at "},
        {"'" + script.string() + "' --out '" + (dir_ / "out").string() + "' --assets '" +
             (dir_ / "empty-assets").string() + "'",
         "an empty asset folder at "},
        {"--monkey 5 --out '" + (dir_ / "out").string() + "' --assets '" +
             (dir_ / "no-assets").string() + "'",
         "no asset folder at "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        fs::path err = dir_ / "stderr.txt";
        int status = std::system(
            (std::string(GLAM_RUNNER) + " " + c.arguments + " 2>'" + err.string() + "'").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_NE(readFile(err).find(c.message), std::string::npos) << readFile(err);
        EXPECT_FALSE(fs::exists(dir_ / "out/events.jsonl"));
    }
}

TEST_F(RunnerRun, ATouchOffTheScreenIsPlayedWithOneWarning) {
    fs::path script = writeScript("off.run", "wait 0.1\ntap 99999 5\ntap -1 2\ntap 320 480\n");
    ASSERT_EQ(run(script, dir_ / "out", "--size 80x120"), 0) << errors;
    EXPECT_NE(errors.find("off.run:2: warning: a touch at (99999, 5) is outside the screen"),
              std::string::npos)
        << errors;
    EXPECT_EQ(errors.find("off.run:3:"), std::string::npos) << "told once: " << errors;
}

// The store reads its file as the engine starts, before the host listens to the log: the
// warning still reaches the event log.
TEST_F(RunnerRun, ADamagedSettingsFileIsToldInTheEventLog) {
    fs::create_directories(dir_ / "out");
    // The text breaks off after a key, with no value and with dict and plist left open. It is put
    // in the output folder before the run, where the runner looks for its settings.
    std::ofstream(dir_ / "out/settings.plist") << "<plist><dict><key>a</key>";
    ASSERT_EQ(run(writeScript("short.run", "wait 0.1\n"), dir_ / "out", "--size 80x120"), 0)
        << errors;
    std::string log = readFile(dir_ / "out/events.jsonl");
    // The damaged file does not stop the run, so the warning in the log is the sign that it was
    // noticed.
    EXPECT_NE(log.find(R"("kind":"log","tag":"settings","level":"warning","text":"settings file )"),
              std::string::npos)
        << log.substr(0, 600);
}

}  // namespace
