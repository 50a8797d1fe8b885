// The headless runner's peak memory over a long run against a short one, at the size of a
// phone's screen: a run that stays flat peaks at the same height after ten times the frames.
// Each run is the real program (glamparlor-run) from launch, through the splash to the main
// menu; its peak is the process tree's largest resident set, as wait4 reports it.
//
// Args: llvmpipe's rasteriser threads (0 for the driver's default), the short run's frames,
// the long run's frames. Counters: both peaks in MB and long / short (flat: under 1.1).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The child's peak resident set in kB (its own children included); 0 when it failed.
long peakKb(const fs::path& script, const fs::path& out, int threads) {
    pid_t child = ::fork();
    if (child == 0) {
        if (threads > 0) ::setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
        ::execl(GLAM_RUNNER, GLAM_RUNNER, script.c_str(), "--out", out.c_str(), "--assets",
                GLAM_ASSET_DIR, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) return 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    return usage.ru_maxrss;
}

long runFrames(const fs::path& folder, int64_t frames, int threads) {
    fs::path script = folder / ("frames-" + std::to_string(frames) + ".run");
    std::ofstream(script) << "size 1080 1920\nframes " << frames << "\n";
    return peakKb(script, folder / ("out-" + std::to_string(frames)), threads);
}

void BM_RunnerPeakMemory(benchmark::State& state) {
    const int threads = static_cast<int>(state.range(0));
    fs::path folder =
        fs::temp_directory_path() / ("glam-runner-memory-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    long shortKb = 0, longKb = 0;
    for (auto _ : state) {
        shortKb = runFrames(folder, state.range(1), threads);
        longKb = runFrames(folder, state.range(2), threads);
    }
    fs::remove_all(folder);
    if (shortKb == 0 || longKb == 0) {
        state.SkipWithError("the runner did not finish a run");
        return;
    }
    state.counters["short_peak_MB"] = static_cast<double>(shortKb) / 1024.0;
    state.counters["long_peak_MB"] = static_cast<double>(longKb) / 1024.0;
    state.counters["long_over_short"] = static_cast<double>(longKb) / static_cast<double>(shortKb);
}

BENCHMARK(BM_RunnerPeakMemory)
    ->ArgNames({"lp_threads", "short", "long"})
    ->Args({0, 2000, 20000})
    ->Args({2, 2000, 20000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
