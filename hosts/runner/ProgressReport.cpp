/*
 * Prints throttled progress lines and a closing summary to the given stream, flushing each so that
 * it shows at once. The callers pass in the time, which both methods measure against the start
 * given to the constructor.
 */
#include "hosts/runner/ProgressReport.h"

namespace runner {

ProgressReport::ProgressReport(uint64_t totalFrames, bool showProgress, std::FILE* out,
                               Clock::time_point start)
    : total_(totalFrames), show_(showProgress), out_(out), start_(start), lastLine_(start) {}

void ProgressReport::frame(uint64_t done, Clock::time_point now) {
    // lastLine_ begins at the start time, so a run shorter than kInterval prints no progress.
    if (!show_ || now - lastLine_ < kInterval) return;
    lastLine_ = now;
    // Rounded down: 1000 of 3600 gives 27. A total of zero counts as 100 and avoids the division.
    unsigned percent = total_ ? static_cast<unsigned>(done * 100 / total_) : 100;
    std::fprintf(out_, "progress: frame %llu of %llu (%u%%)\n",
                 static_cast<unsigned long long>(done), static_cast<unsigned long long>(total_),
                 percent);
    std::fflush(out_);
}

void ProgressReport::finished(uint64_t frames, uint64_t shots, Clock::time_point now) {
    double seconds = std::chrono::duration<double>(now - start_).count();
    std::fprintf(out_, "done: %llu frames, %llu shot%s, %.1f s\n",
                 static_cast<unsigned long long>(frames), static_cast<unsigned long long>(shots),
                 shots == 1 ? "" : "s", seconds);
    std::fflush(out_);
}

}  // namespace runner
