// Monkey play of the game in the headless runner: it keeps its checks, and the script it
// writes replays to the same event log, relaunches included.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/EventRecords.h"

namespace {

namespace fs = std::filesystem;
using glamtest::gameRecords;
using glamtest::readText;

// Returns the raw status of std::system: 0 means exit code 0, and any other code has to be taken
// out with WIFEXITED and WEXITSTATUS. The shell splits the arguments, so one string can carry
// several options.
int run(const std::string& arguments, const fs::path& log) {
    std::string cmd = std::string(GLAM_RUNNER) + " " + arguments + " >" + log.string() + " 2>&1";
    return std::system(cmd.c_str());
}

TEST(Monkey, PlaysWithItsChecksHeldAndItsScriptReplaysTheSamePlay) {
    // The process id keeps test processes that run at the same time apart; clearing the folder
    // first drops what an earlier process with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("glam-monkey-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    ASSERT_EQ(run("--monkey 90 --seed 6 --size 216x384 --stats --out " + (dir / "play").string(),
                  dir / "play.txt"),
              0)
        << readText(dir / "play.txt");
    std::string script = readText(dir / "play/monkey.run");
    // The script carries its own size and seed, which is why the replay below passes only --out.
    EXPECT_NE(script.find("\nsize 216 384\nseed 6\n"), std::string::npos) << script;
    EXPECT_NE(script.find("\nrelaunch\n"), std::string::npos) << "the play never relaunched";
    EXPECT_NE(script.find("# the end: every check held"), std::string::npos);
    // It ends with a summary: the play, then the screens it saw and those it did not.
    std::string said = readText(dir / "play.txt");
    EXPECT_NE(said.find("monkey: 9"), std::string::npos) << said;  // 90 s and the last action's
    EXPECT_NE(said.find(" s of game time, "), std::string::npos) << said;
    EXPECT_NE(said.find("relaunches; every check held\nvisited: SplashScene, MainMenu"),
              std::string::npos)
        << said;
    EXPECT_NE(said.find("\nnot visited: "), std::string::npos) << said;
    EXPECT_NE(said.find("live nodes: "), std::string::npos) << "--stats: " << said;

    ASSERT_EQ(run((dir / "play/monkey.run").string() + " --out " + (dir / "replay").string(),
                  dir / "replay.txt"),
              0)
        << readText(dir / "replay.txt");
    auto played = gameRecords(dir / "play/events.jsonl");
    auto replayed = gameRecords(dir / "replay/events.jsonl");
    // Two empty logs would also compare equal, so the play must first prove that it recorded
    // something.
    ASSERT_GT(played.size(), 50u);
    EXPECT_EQ(played, replayed);
    // A failed ASSERT returns before this line, which leaves the folder and its logs on disk.
    fs::remove_all(dir);
}

TEST(Monkey, BadArgumentsAreRefused) {
    fs::path dir = fs::temp_directory_path() / ("glam-monkey-args-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // In turn: a length of zero, a length that is not a number, no --out, and a script given
    // together with --monkey.
    for (const char* arguments : {"--monkey 0 --out x", "--monkey ten --out x", "--monkey 5",
                                  "script.run --monkey 5 --out x"}) {
        SCOPED_TRACE(arguments);
        int status = run(arguments, dir / "out.txt");
        // WIFEXITED comes first because the exit code means something only if the command ended
        // normally.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << readText(dir / "out.txt");
    }
    fs::remove_all(dir);
}

}  // namespace
