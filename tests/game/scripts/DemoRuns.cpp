/*
 * Finds the output folder of a demo's play for the tests that read it. When GLAM_DEMO_RUNS is set,
 * a play finished beforehand is looked up there; otherwise the player script is run through the
 * shell. Either way a failure gives a gtest failure and an empty path, so callers check for empty
 * before reading.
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

// Keeps a demo's two plays apart: "spa" and "spa.no-threads" both come from spa.run.
constexpr const char* kNoThreads = ".no-threads";

// Plays here, for a test program run by hand; each play once per process. `play` is the
// demo's name with its variant's suffix, if any.
fs::path playHere(const std::string& name, const std::string& play,
                  const std::string& runnerOptions) {
    static std::map<std::string, std::unique_ptr<ScratchDir>> plays;
    auto& dir = plays[play];
    if (dir) return dir->path() / "run";
    dir = std::make_unique<ScratchDir>("glam-demo-" + play);
    const fs::path out = dir->path() / "run";
    const std::string cmd = "bash '" + std::string(GLAM_DEMO_PLAYER) + "' '" + GLAM_GAME_RUNNER +
                            "' '" + (demoDir() / (name + ".run")).string() + "' '" + out.string() +
                            "' '" + GLAM_ASSET_DIR + "' " + runnerOptions;
    if (std::system(cmd.c_str()) != 0) {
        ADD_FAILURE() << "the play of demo/" << name << ".run failed: " << cmd;
        // Left in the map, the entry would hand the failed play's folder to the next call; `dir`
        // dangles from here on.
        plays.erase(play);
        return {};
    }
    return out;
}

fs::path sharedOrHere(const std::string& name, const std::string& variant,
                      const std::string& runnerOptions) {
    const std::string play = name + variant;
    const char* shared = std::getenv("GLAM_DEMO_RUNS");
    // Set but empty counts as unset; runnerOptions matter only on this path.
    if (!shared || !*shared) return playHere(name, play, runnerOptions);
    const fs::path run = fs::path(shared) / play;
    // The folder's existence is not enough: the marker must be in it.
    if (!fs::exists(run / "played")) {
        ADD_FAILURE() << "demo/" << name << ".run has no finished play in " << run
                      << " (see the test demo.play." << play << ")";
        return {};
    }
    return run;
}

}  // namespace

fs::path demoRun(const std::string& name) {
    return sharedOrHere(name, "", "");
}

fs::path demoRunWithoutThreads(const std::string& name) {
    return sharedOrHere(name, kNoThreads, "--threads 0");
}

}  // namespace glamtest
