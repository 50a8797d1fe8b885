#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/Context.h"
#include "engine/scene/Node.h"

// The fill cost of a frame, the yardstick of the gameplay scenes' frame benchmarks: a frame
// should cost about what drawing its visible pixels costs, not what its nodes' boxes would.
namespace bench {

// The pixels a frame of `scene` shows: over every node drawn (visible, with some opacity),
// the texels of its picture with alpha > 0 that land on the window, each counted as the
// window pixels it covers. Render textures count their current contents; particles count
// their quads weighted by how much of their texture is not transparent; what a table view
// clips away is not counted. Made before timing: it reads pictures back and is slow.
int64_t visiblePixels(engine::Context& context, engine::Node& scene);

// Seconds of one frame that draws `pixels` pixels as blended window-sized textured quads
// (the last one cut short), on the same renderer: the best of `frames` frames.
double fillBaselineSeconds(engine::Context& context, int64_t pixels, int frames);

// The frame benchmarks' measure: the best of `state`'s iterations of one 60 Hz frame of the
// running scene (drawing finished before and after), against fillBaselineSeconds in the same
// run, for `pixels` and for one whole window. Counters: `frame_ms`, `fill_ms`, `screen_ms`,
// `frame_over_fill`, `frame_over_screen`; `main_cpu_ms` (the calling thread's CPU time in a
// frame: the walk, batching, vertex building and what the driver does on that thread) and
// `submit_ms` (the frame until its drawing is handed over, before the wait for it), each the
// least over the frames; `visible_screens` (pixels in 1080 x 1920 windows); and
// `driver_threads` as given (the threads the surface started, see
// bench/common/RasteriserThreads.h).
void measureFrameAgainstFill(benchmark::State& state, engine::Context& context, int64_t pixels,
                             int driverThreads);

// Both frame benchmarks' whole measure of the running scene as it stands: its visible pixels,
// measureFrameAgainstFill, and what its composition caches did meanwhile (countComposition).
void measureRunningScene(benchmark::State& state, engine::Context& context, int driverThreads);

}  // namespace bench
