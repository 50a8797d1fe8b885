// A play recorded in the desktop program (under a virtual X display, clicked into from
// outside as a player would) replays in the headless runner to the same event log.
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

TEST(DesktopRecord, APlayRecordedInTheWindowReplaysToTheSameEventLog) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    fs::path dir = fs::temp_directory_path() / ("glam-record-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path ready = dir / "menu.png", script = dir / "play.run";

    // Once the main menu is up (frame 330), the sound switch twice and then Play, in window
    // pixels of a 270 x 480 window.
    std::ostringstream cmd;
    cmd << "xvfb-run -a sh -c '" << GLAM_CLICKER << " " << ready.string()
        << " 240 200 240 200 223 367 & " << GLAM_DESKTOP
        << " --size 270x480 --seed 5 --fixed-clock --frames 720 --screenshot-after 330 "
        << ready.string() << " --data " << (dir / "data").string() << " --record "
        << script.string() << "; status=$?; wait; exit $status' >" << (dir / "log.txt").string()
        << " 2>&1";
    ASSERT_EQ(std::system(cmd.str().c_str()), 0) << readText(dir / "log.txt");
    std::string played = readText(script);
    ASSERT_NE(played.find("\ndown "), std::string::npos) << "no click reached the game:\n"
                                                         << played << readText(dir / "log.txt");

    std::string replay = std::string(GLAM_RUNNER) + " " + script.string() + " --out " +
                         (dir / "replay").string() + " 2>" + (dir / "replay.txt").string();
    ASSERT_EQ(std::system(replay.c_str()), 0) << played << readText(dir / "replay.txt");

    auto recorded = gameRecords(dir / "data/events.jsonl");
    auto replayed = gameRecords(dir / "replay/events.jsonl");
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(recorded, replayed) << played;
    fs::remove_all(dir);
}

// A window wider than the game shows it between bars; a click lands where the game is seen:
// window pixels go through the same box to the game's reference units.
TEST(DesktopRecord, ClicksInALetterboxedWindowLandWhereTheGameIsShown) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    fs::path dir = fs::temp_directory_path() / ("glam-clicks-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path ready = dir / "ready.png", script = dir / "play.run";
    // The game at 160 x 240 in a 480 x 240 window: the box from x 160 to 320, scale 1; a
    // reference unit is a quarter pixel. The game's centre, a point near its top-left corner.
    std::ostringstream cmd;
    cmd << "xvfb-run -a sh -c '" << GLAM_CLICKER << " " << ready.string() << " 240 120 170 6 & "
        << GLAM_DESKTOP << " --size 160x240 --window 480x240 --seed 5 --fixed-clock --frames 300 "
        << "--screenshot-after 10 " << ready.string() << " --data " << (dir / "data").string()
        << " --record " << script.string() << "; status=$?; wait; exit $status' >"
        << (dir / "log.txt").string() << " 2>&1";
    ASSERT_EQ(std::system(cmd.str().c_str()), 0) << readText(dir / "log.txt");
    std::string played = readText(script);
    // The clicks take about a second; the play runs five after the ready frame, so that a
    // loaded machine still delivers both before it ends.
    EXPECT_NE(played.find("\ndown 320 480\n"), std::string::npos)
        << played << readText(dir / "log.txt");
    EXPECT_NE(played.find("\ndown 40 936\n"), std::string::npos) << played;
    fs::remove_all(dir);
}

}  // namespace
