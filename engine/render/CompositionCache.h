#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/render/DrawList.h"
#include "engine/render/TileMask.h"
#include "engine/scene/Node.h"

namespace engine {

class RenderTarget;
class Texture;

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
//
// What lies beneath: the cache knows which of its tiles are wholly opaque (read back from the
// tiles it redraws). While it serves the window, it is brought up to date at the start of
// each drawScene(), before the scene's walk (its node's state is worked out from its
// ancestors), and tells the renderer those tiles are covered, so that the background and
// whatever else lies beneath are not filled there. When the walk reaches it in the state it
// was prepared for, it draws itself and confirms the cover; otherwise (its parent moved
// during the walk, a texture it shows was drawn into meanwhile, another target) it withdraws
// the cover, which draws what was left out, and is drawn as usual.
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
    // The cache's tiles that are wholly opaque (kVisible), in the target's pixels.
    const TileMask& opaqueTiles() const { return opaque_; }

private:
    class Preparer;

    // Brings the cache up to date before `scene`'s walk (Preparer's job).
    void prepareFrame(Renderer& renderer, Scene& scene);
    // Walks the subtree as `parent` hands it down and redraws what changed; the recording is
    // then drawn_, with its textures held.
    void update(Node& node, Renderer& renderer, const VisitState& parent);
    // Draws the cache and what cannot be composed onto the target, and lets the textures go.
    void present(Renderer& renderer);
    // Whether the textures the recording shows are as they were when it was made.
    bool texturesUnchanged() const;
    // Re-measures which tiles of `box` (whole tiles) are wholly opaque.
    void measureOpaque(Rect box);
    // Makes the cache follow the current target when it should; false to walk as usual.
    bool serves(Renderer& renderer);
    void redraw(Renderer& renderer, const std::vector<Rect>& areas);
    // The quads that copy the cache's tiles holding anything onto the target.
    void placeCopy();
    void drawCache(Renderer& renderer) const;

    std::shared_ptr<RenderTarget> cache_;
    // Where the driver keeps drawn targets busy, what is drawn onto the target: the cache's
    // pixels, copied after each redraw into a texture that is never drawn into. Else null.
    Ref<Texture> shown_;
    uint64_t cacheTarget_ = 0;
    uint64_t lastTarget_ = 0;
    bool cacheHoldsDrawn_ = false;  // the cache shows drawn_'s composable primitives
    DrawList drawn_, next_;
    std::vector<Vertex> copy_;
    bool walking_ = false;
    Counts counts_;
    TileMask opaque_;
    Node* node_ = nullptr;  // the node that owns this cache, once it has been drawn
    std::shared_ptr<Preparer> preparer_;
    // Set by prepareFrame() until the walk reaches the node.
    const Renderer* preparedFor_ = nullptr;
    VisitState preparedParent_;
};

// Composes `node`'s subtree through a CompositionCache (on), or walks it as usual (off).
void setComposed(Node& node, bool composed);
// The node's cache, when it is composed.
const CompositionCache* compositionOf(const Node& node);

}  // namespace engine
