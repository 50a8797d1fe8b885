/*
 * Totals the composition cache counters of a node tree and turns the growth since an earlier total
 * into benchmark counters. A caller takes compositionCounts() before its frames and passes it to
 * countComposition() afterwards with the same root.
 */
#include "bench/game/CompositionCounts.h"

#include "engine/render/CompositionCache.h"

namespace bench {

CompositionCounts compositionCounts(engine::Node& root) {
    CompositionCounts sum;
    // A node without a cache adds nothing itself, but its children are still searched.
    if (const engine::CompositionCache* cache = engine::compositionOf(root)) {
        sum.cachedFrames += cache->counts().cachedFrames;
        sum.liveFrames += cache->counts().liveFrames;
        sum.redrawnPixels += cache->counts().redrawnPixels;
    }
    for (const auto& child : root.children()) {
        CompositionCounts below = compositionCounts(*child);
        sum.cachedFrames += below.cachedFrames;
        sum.liveFrames += below.liveFrames;
        sum.redrawnPixels += below.redrawnPixels;
    }
    return sum;
}

void countComposition(benchmark::State& state, engine::Node& root, const CompositionCounts& before,
                      int64_t frames) {
    CompositionCounts now = compositionCounts(root);
    double cached = double(now.cachedFrames - before.cachedFrames);
    double live = double(now.liveFrames - before.liveFrames);
    // Two composed nodes both drawn from their caches over 60 frames give 120 / 60 = 2, so this
    // can exceed 1.
    state.counters["composed_frames"] = frames > 0 ? cached / double(frames) : 0;
    state.counters["live_frames"] = cached > 0 ? live / cached : 0;
    double redrawn = double(now.redrawnPixels - before.redrawnPixels);
    state.counters["redrawn_screens"] =
        frames > 0 ? redrawn / double(frames) / (1080.0 * 1920.0) : 0;
}

}  // namespace bench
