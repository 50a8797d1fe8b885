#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"

namespace engine {

class RenderTarget;

// Draws a subtree from a cache of what it drew, redrawing only where that changed: a subtree
// that changes seldom (a character with everything fixed to her) then costs about one
// blended copy of the part of the screen it covers, not the fill of all its layers.
//
// Each frame the subtree is walked with a DrawRecorder (building its quads costs the usual
// CPU; none of them reaches the rasteriser) and what it would draw is compared with the last
// frame's: primitives added, removed, moved, retinted or reordered, and what was drawn into
// the textures it shows since then (a painted layer, a dot node's cache) mark the 8 x 8 tiles
// they touch, old place and new. Only those tiles of the cache are cleared and drawn again
// (the recorded frame replayed under a clip), and the cache's tiles that hold anything are
// drawn over the target. The cache is a render target of the target's own size, so every
// primitive lands on the same pixels in it as on the target; it serves one target at a time
// and follows a target that the subtree is drawn into two frames running, so a single draw
// elsewhere (a photo of the screen) walks the subtree as usual.
//
// Pixels: composing "over" into a transparent cache and drawing the cache "over" the target
// is the same sum as drawing onto the target, up to 8-bit rounding in the cache where layers
// are translucent (a level or two). What the subtree draws from its first primitive that
// cannot be composed on (a blend that reads what lies beneath, such as additive particles, or
// a clear) is drawn straight onto the target after the cache, from the recording.
class CompositionCache final : public SubtreeDrawer {
public:
    // What the cache did, for benchmarks and tests.
    struct Counts {
        uint64_t cachedFrames = 0;   // frames drawn through the cache
        uint64_t liveFrames = 0;     // of those, frames with a part drawn straight on the target
        uint64_t redrawnPixels = 0;  // cache pixels cleared and drawn again
    };

    CompositionCache();
    ~CompositionCache() override;

    bool drawInstead(Node& node, Renderer& renderer, const VisitState& parent) override;
    const Counts& counts() const { return counts_; }

private:
    // Makes the cache follow the current target when it should; false to walk as usual.
    bool serves(Renderer& renderer);
    void redraw(Renderer& renderer, const std::vector<Rect>& areas);
    // The quads that copy the cache's tiles holding anything onto the target.
    void placeCopy();
    void drawCache(Renderer& renderer) const;

    std::shared_ptr<RenderTarget> cache_;
    uint64_t cacheTarget_ = 0;
    uint64_t lastTarget_ = 0;
    bool cacheHoldsDrawn_ = false;  // the cache shows drawn_'s composable primitives
    DrawList drawn_, next_;
    std::vector<Vertex> copy_;
    bool walking_ = false;
    Counts counts_;
};

// Composes `node`'s subtree through a CompositionCache (on), or walks it as usual (off).
void setComposed(Node& node, bool composed);
// The node's cache, when it is composed.
const CompositionCache* compositionOf(const Node& node);

}  // namespace engine
