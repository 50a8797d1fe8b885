#pragma once

#include <memory>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class RenderTarget;

// Filled, antialiased circles that accumulate (a painting stroke, a mask). Dots are in the
// node's space; the node's rotation, scale and position move them like any content, and it has
// its own blend function (premultiplied over by default; erase, ZERO / ONE_MINUS_SRC_ALPHA,
// cuts them out of what is below).
//
// Drawing costs the same however many dots the node holds: what has been drawn is kept in a
// cache texture the size of the target, in the target's pixels, and each draw adds only the
// dots that are new, then draws the cache once with the node's blend. Dots composited "over"
// one another give the same picture whether they are drawn one by one onto the target or
// first together and then as one layer (within rounding), for every blend whose destination
// factor is ONE_MINUS_SRC_ALPHA and source factor ONE or ZERO. Other blends, a change of
// transform or of target redraw every dot (the cache then starts again from that draw).
// The node's opacity and tint apply to the finished drawing, as to a layer.
class DotNode : public Node {
public:
    static Ref<DotNode> create() { return makeRef<DotNode>(); }
    DotNode();
    ~DotNode() override;

    // A dot at `centre` (node space) of `radius`, in a straight colour.
    void addDot(Vec2 centre, float radius, Color4F color = {1, 1, 1, 1});
    void clearDots();
    size_t dotCount() const { return dots_.size(); }

    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    // Off: every draw draws every dot (for comparing against the cache).
    void setCaching(bool on) { caching_ = on; }

    void draw(Renderer& renderer, const VisitState& state) override;

private:
    struct Dot {
        Vec2 centre;
        float radius;
        Color4B color;  // premultiplied
    };

    bool cacheServes(Renderer& renderer) const;
    void drawDirectly(Renderer& renderer, const VisitState& state);
    // Brings the cache up to date with every dot for this transform and target.
    void updateCache(Renderer& renderer, const Affine& transform);
    void drawCache(Renderer& renderer, const VisitState& state);
    Disc toDisc(const Dot& dot, const Affine& transform, float scale, Color4B color) const;

    std::vector<Dot> dots_;
    BlendFunc blend_ = BlendFunc::premultipliedOver();
    bool caching_ = true;

    std::shared_ptr<RenderTarget> cache_;
    uint64_t cacheTarget_ = 0;
    Affine cacheTransform_;
    size_t cachedDots_ = 0;
    // The target pixels the cached dots can touch: x0, y0, x1, y1 (x1 <= x0 when none).
    float bounds_[4] = {0, 0, 0, 0};
};

}  // namespace engine
