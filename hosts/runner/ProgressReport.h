#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace runner {

// What a long run says while it plays and when it has finished, on standard error. A line of
// progress ("frame N of M") at most every two seconds of wall time, so a run of an hour of
// game time is not silent; the caller decides whether to show it at all (a terminal, or
// --progress). The summary line is written after every successful run.
class ProgressReport {
public:
    using Clock = std::chrono::steady_clock;

    ProgressReport(uint64_t totalFrames, bool showProgress, std::FILE* out,
                   Clock::time_point start = Clock::now());

    // Called once a frame with the frames played so far.
    void frame(uint64_t done, Clock::time_point now = Clock::now());
    // "N frames, S shots, T s": the whole run in one line.
    void finished(uint64_t frames, uint64_t shots, Clock::time_point now = Clock::now());

    static constexpr std::chrono::seconds kInterval{2};

private:
    uint64_t total_;
    bool show_;
    std::FILE* out_;
    Clock::time_point start_;
    Clock::time_point lastLine_;
};

}  // namespace runner
