/*
 * Overrides LP_NUM_THREADS for an object's lifetime and counts the process's threads through
 * /proc. The starting value is captured during static initialisation, and both the constructor's
 * default case and the destructor go back to it, whether it was set or not.
 */
#include "bench/common/RasteriserThreads.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace bench {
namespace {

// LP_NUM_THREADS as the program was started.
const std::optional<std::string>& startingValue() {
    static const std::optional<std::string> value = []() -> std::optional<std::string> {
        // Copied into a string because a later setenv may invalidate the pointer getenv returned.
        const char* v = std::getenv("LP_NUM_THREADS");
        if (!v) return std::nullopt;
        return std::string(v);
    }();
    return value;
}

// Read before main, so before any benchmark sets the variable.
[[maybe_unused]] const bool kReadAtStart = startingValue().has_value();

void restoreStartingValue() {
    if (startingValue()) {
        ::setenv("LP_NUM_THREADS", startingValue()->c_str(), 1);
    } else {
        ::unsetenv("LP_NUM_THREADS");
    }
}

}  // namespace

RasteriserThreads::RasteriserThreads(int threads) {
    if (threads == kDriverDefault) {
        restoreStartingValue();
    } else {
        ::setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 1);
    }
}

RasteriserThreads::~RasteriserThreads() {
    restoreStartingValue();
}

// The calling thread is counted too. An error ends the loop, so a directory that cannot be opened
// gives 0.
int runningThreads() {
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator it("/proc/self/task", error), end; !error && it != end;
         it.increment(error))
        ++count;
    return count;
}

}  // namespace bench
