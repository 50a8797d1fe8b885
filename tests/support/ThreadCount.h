#pragma once

#include <filesystem>

namespace glamtest {

// The threads this process runs now (Linux: one entry each under /proc/self/task), to check
// that work asked to stay on the calling thread starts none.
inline int threadsInProcess() {
    int count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

}  // namespace glamtest
