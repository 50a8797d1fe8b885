#pragma once

namespace bench {

// How many llvmpipe rasteriser threads a benchmark draws with, usually its argument: 1, or
// kDriverDefault for what the driver picks (one a core, or the LP_NUM_THREADS the benchmark
// program was started with).
//
// llvmpipe reads LP_NUM_THREADS when a display is initialised, and our surfaceless devices
// terminate the display when the last of them goes. So a benchmark that sets the variable
// before it makes its engine, and lets the engine go before it returns, gets a rasteriser of
// its own with that many threads, in the same process as the others: one interleaved run
// compares both counts. The counter `raster_threads` (the threads the surface's creation
// started) shows that it did.
constexpr int kDriverDefault = -1;

// Sets LP_NUM_THREADS for the displays initialised while it lives, then puts back how the
// program started.
class RasteriserThreads {
public:
    explicit RasteriserThreads(int threads);
    ~RasteriserThreads();
    RasteriserThreads(const RasteriserThreads&) = delete;
    RasteriserThreads& operator=(const RasteriserThreads&) = delete;
};

// The threads the process runs now.
int runningThreads();

}  // namespace bench
