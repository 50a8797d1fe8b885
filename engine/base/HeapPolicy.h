#pragma once

namespace engine {

// How the process's allocator treats large blocks: a screen's pictures, a photo's 8 MB of
// pixels, the capture's texture in the GL driver.
//
// glibc's malloc decides by history: a block above its mmap threshold gets pages of its own
// (fresh on every allocation), and free memory at the top of the heap above its trim threshold
// goes back to the system (fresh again when next asked for). Both thresholds start low (128 kB)
// and rise with the largest mapped block freed so far, up to 32 MB and 64 MB. So whether a
// photo's pixels land on pages already in the process, or cost a page fault for each of their
// 2,000 pages (about 3 ms here, the whole read-back's time again), depends on what the process
// happened to free before. Settled at the ceiling from the start, the same photo after the
// same photo costs the same: blocks up to 32 MB come from the heap, and up to 64 MB of free
// memory at its top stays for the next. What stays is bounded by the process's own peak;
// releaseFreeMemory hands it back when the system is more likely to want it.
//
// Process-wide; call it once at start-up, before the large blocks come (Context does, unless
// told not to). True when the allocator took it; false where there is none to settle (another
// C library, a sanitizer's allocator), which keeps its own policy.
bool keepLargeBlocksForReuse();

// Gives the memory the allocator holds free back to the system: for when the application goes
// to the background, where a phone ends first what holds the most.
void releaseFreeMemory();

}  // namespace engine
