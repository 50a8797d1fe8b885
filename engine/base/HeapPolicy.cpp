#include "engine/base/HeapPolicy.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {
namespace {

#if defined(__GLIBC__)
// The ceilings glibc's own rule reaches on a 64-bit system (its DEFAULT_MMAP_THRESHOLD_MAX and
// twice that): what a process settles at after it has freed one 32 MB block, fixed up front.
constexpr int kMapAbove = 32 * 1024 * 1024;
constexpr int kKeepFreeAtTop = 2 * kMapAbove;
#endif

}  // namespace

bool keepLargeBlocksForReuse() {
#if defined(__GLIBC__)
    // Either setting alone turns glibc's dynamic rule off for both and leaves the other at
    // its low default, which is worse than the rule. The mmap threshold first: it is the one
    // that can be refused (a 32-bit system's heaps are smaller), and a refusal changes nothing.
    return ::mallopt(M_MMAP_THRESHOLD, kMapAbove) == 1 &&
           ::mallopt(M_TRIM_THRESHOLD, kKeepFreeAtTop) == 1;
#else
    return false;
#endif
}

void releaseFreeMemory() {
#if defined(__GLIBC__)
    ::malloc_trim(0);
#endif
}

}  // namespace engine
