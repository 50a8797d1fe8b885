/*
 * Finds the output directory of a recorded demo play for the tests that read it. When
 * GLAM_DEMO_RUNS names a directory, the play must already be there and finished; otherwise the
 * demo is played on the spot through a shell command. Both ways report a test failure and return
 * an empty path when there is no usable play.
 */
#include "tests/game/scripts/DemoRuns.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "tests/support/ScratchDir.h"

namespace glamtest {
namespace fs = std::filesystem;

fs::path demoDir() {
    return fs::path(GLAM_SOURCE_DIR) / "demo";
}

namespace {

// Plays here, for a test program run by hand; each demo once per process.
fs::path playHere(const std::string& name) {
    // Static, so the scratch directories last until the process ends and returned paths stay
    // usable.
    static std::map<std::string, std::unique_ptr<ScratchDir>> plays;
    auto& dir = plays[name];
    if (dir) return dir->path() / "run";
    dir = std::make_unique<ScratchDir>("glam-demo-" + name);
    const fs::path out = dir->path() / "run";
    const std::string cmd = "bash '" + std::string(GLAM_DEMO_PLAYER) + "' '" + GLAM_GAME_RUNNER +
                            "' '" + (demoDir() / (name + ".run")).string() + "' '" + out.string() +
                            "' '" + GLAM_ASSET_DIR + "'";
    if (std::system(cmd.c_str()) != 0) {
        ADD_FAILURE() << "the play of demo/" << name << ".run failed: " << cmd;
        // Removes the entry so that a later call plays again instead of returning the failed run's
        // path.
        plays.erase(name);
        return {};
    }
    return out;
}

}  // namespace

fs::path demoRun(const std::string& name) {
    const char* shared = std::getenv("GLAM_DEMO_RUNS");
    if (!shared || !*shared) return playHere(name);
    const fs::path run = fs::path(shared) / name;
    if (!fs::exists(run / "played")) {
        ADD_FAILURE() << "demo/" << name << ".run has no finished play in " << run
                      << " (see the test demo.play." << name << ")";
        return {};
    }
    return run;
}

}  // namespace glamtest
