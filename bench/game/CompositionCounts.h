#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/scene/Node.h"

// What the composition caches of a scene did while a benchmark ran: whether its frames came
// from the caches, and how much of them was drawn again.
namespace bench {

struct CompositionCounts {
    uint64_t cachedFrames = 0, liveFrames = 0, redrawnPixels = 0;
};

// The sums over every composed node under `root`.
CompositionCounts compositionCounts(engine::Node& root);

// Counters `composed_frames` (frames drawn through the composed nodes' caches, per frame),
// `live_frames` (of those, the share with a part drawn straight onto the target) and
// `redrawn_screens` (cache pixels drawn again a frame, in 1080 x 1920 screens) between
// `before` and now.
void countComposition(benchmark::State& state, engine::Node& root, const CompositionCounts& before,
                      int64_t frames);

}  // namespace bench
