#pragma once

#include <filesystem>
#include <string>

namespace glamtest {

// The folder of a finished play of demo/<name>.run at 640 x 960: its event log
// ("events.jsonl"), its screenshots and what it saved. Under CTest every demo is played once
// per build, ahead of the checks that read it (the tests "demo.play.<name>"; GLAM_DEMO_RUNS
// names their folder), so the golden comparison and the walk-throughs share one play. Run by
// hand, a test program plays the demo itself, once, into a scratch folder. Empty, with a
// test failure, when the play failed.
std::filesystem::path demoRun(const std::string& name);

// The same demo played with no threads besides the main one (the runner's --threads 0),
// as a host without threads plays it; under CTest the test "demo.play.<name>.no-threads".
std::filesystem::path demoRunWithoutThreads(const std::string& name);

// The folder the demo scripts are in.
std::filesystem::path demoDir();

}  // namespace glamtest
