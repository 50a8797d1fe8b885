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

// The child's peak resident set in kB (its own children included); 0 when it did not end
// with `status`.
long peakKb(const fs::path& script, const fs::path& out, int threads, int wantedStatus = 0) {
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
    if (!WIFEXITED(status) || WEXITSTATUS(status) != wantedStatus) return 0;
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

// A script of `megabytes` made of `line` over and over, between two short waits.
fs::path bigScript(const fs::path& folder, int64_t megabytes, const std::string& line) {
    fs::path script = folder / "big.run";
    std::ofstream out(script, std::ios::binary);
    out << "size 108 192\nwait 0.1\n";
    std::string chunk;
    while (chunk.size() < (1 << 20)) chunk += line;
    for (int64_t written = 0; written < (megabytes << 20); written += int64_t(chunk.size()))
        out << chunk;
    out << "wait 0.1\n";
    return script;
}

// The runner's peak memory for a script of a gigabyte against a two-line one: the script is
// streamed, so its size costs nothing. Arg kind 0: comment lines, which are read to the end
// twice (once before the run, once as it plays) and played; kind 1: `frames 1` lines, which
// pass the game-time limit and are refused where they do (exit 2).
void BM_RunnerBigScript(benchmark::State& state) {
    const int64_t megabytes = state.range(0);
    const bool refused = state.range(1) == 1;
    fs::path folder = fs::temp_directory_path() / ("glam-runner-big-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    fs::path tiny = folder / "tiny.run";
    std::ofstream(tiny) << "size 108 192\nwait 0.1\nwait 0.1\n";
    fs::path big = bigScript(folder, megabytes,
                             refused ? "frames 1\n" : "# a comment that pads the script out\n");
    long tinyKb = 0, bigKb = 0;
    for (auto _ : state) {
        tinyKb = peakKb(tiny, folder / "out-tiny", 0);
        bigKb = peakKb(big, folder / "out-big", 0, refused ? 2 : 0);
    }
    fs::remove_all(folder);
    if (tinyKb == 0 || bigKb == 0) {
        state.SkipWithError("the runner did not end as expected");
        return;
    }
    state.counters["tiny_script_peak_MB"] = static_cast<double>(tinyKb) / 1024.0;
    state.counters["big_script_peak_MB"] = static_cast<double>(bigKb) / 1024.0;
}

BENCHMARK(BM_RunnerBigScript)
    ->ArgNames({"MB", "refused"})
    ->Args({1024, 0})
    ->Args({1024, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
