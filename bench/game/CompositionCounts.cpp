#include "bench/game/CompositionCounts.h"

#include "engine/render/CompositionCache.h"

namespace bench {

CompositionCounts compositionCounts(engine::Node& root) {
    CompositionCounts sum;
    if (const engine::CompositionCache* cache = engine::compositionOf(root)) {
        sum.cachedFrames += cache->counts().cachedFrames;
        sum.directFrames += cache->counts().directFrames;
        sum.redrawnPixels += cache->counts().redrawnPixels;
    }
    for (const auto& child : root.children()) {
        CompositionCounts below = compositionCounts(*child);
        sum.cachedFrames += below.cachedFrames;
        sum.directFrames += below.directFrames;
        sum.redrawnPixels += below.redrawnPixels;
    }
    return sum;
}

void countComposition(benchmark::State& state, engine::Node& root,
                      const CompositionCounts& before, int64_t frames) {
    CompositionCounts now = compositionCounts(root);
    double cached = double(now.cachedFrames - before.cachedFrames);
    double direct = double(now.directFrames - before.directFrames);
    state.counters["composed_frames"] = cached + direct > 0 ? cached / (cached + direct) : 0;
    double redrawn = double(now.redrawnPixels - before.redrawnPixels);
    state.counters["redrawn_screens"] =
        frames > 0 ? redrawn / double(frames) / (1080.0 * 1920.0) : 0;
}

}  // namespace bench
