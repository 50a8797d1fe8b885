#include "engine/render/CompositionCache.h"

#include "engine/render/DrawRecorder.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/TileMask.h"

namespace engine {
namespace {

// More boxes than this are redrawn as the one box around them: each box replays the whole
// recording (its CPU cost) and ends a batch per texture it meets.
constexpr size_t kMaxRedrawBoxes = 8;

bool sameSize(const RenderTarget& target, Size size) {
    return float(target.width()) == size.width && float(target.height()) == size.height;
}

}  // namespace

CompositionCache::CompositionCache() = default;
CompositionCache::~CompositionCache() = default;

bool CompositionCache::serves(Renderer& renderer) {
    uint64_t target = renderer.targetId();
    bool again = target == lastTarget_;
    lastTarget_ = target;
    Size size = renderer.targetSize();
    // A clip around the subtree would cut the cache; such draws are walked as usual.
    if (!renderer.device() || !(renderer.clipRect() == Rect({0, 0}, size))) return false;
    if (cache_ && target == cacheTarget_ && sameSize(*cache_, size)) return true;
    if (!again) return false;
    cache_ = RenderTarget::create(renderer.device(), int(size.width), int(size.height));
    cacheHoldsDrawn_ = false;
    if (!cache_) return false;
    // Its tiles say which parts hold anything: only those are drawn onto the target.
    cache_->texture()->trackDrawnTiles();
    cacheTarget_ = target;
    return true;
}

bool CompositionCache::drawInstead(Node& node, Renderer& renderer, const VisitState& parent) {
    if (walking_ || !serves(renderer)) return false;
    next_.clear();
    {
        DrawRecorder recorder(renderer, next_);
        walking_ = true;
        node.visit(recorder, parent);
        walking_ = false;
    }
    Size size = renderer.targetSize();
    std::vector<Rect> areas{Rect({0, 0}, size)};
    if (cacheHoldsDrawn_) areas = DrawList::changedAreas(drawn_, next_);
    redraw(renderer, areas);
    cacheHoldsDrawn_ = true;
    drawCache(renderer);
    ++counts_.cachedFrames;
    // What cannot be composed (and what follows it) is drawn over the cache as it comes.
    if (!next_.isComposable()) {
        next_.replay(renderer, next_.composableCount(), next_.primitives().size());
        ++counts_.liveFrames;
    }
    std::swap(drawn_, next_);
    drawn_.release();  // kept to compare with: the textures may go
    return true;
}

void CompositionCache::redraw(Renderer& renderer, const std::vector<Rect>& areas) {
    if (areas.empty()) return;
    // The areas as whole tiles of the cache's own mask, so that clearing them leaves that
    // mask exact.
    TileMask dirty = cache_->texture()->tiles()->cleared();
    for (const Rect& area : areas) {
        int c0, c1, r0, r1;
        dirty.columnsOverlapping(area.minX(), area.maxX(), c0, c1);
        dirty.rowsOverlapping(area.minY(), area.maxY(), r0, r1);
        for (int r = r0; r < r1; ++r) {
            for (int c = c0; c < c1; ++c) dirty.setFlags(c, r, TileMask::kVisible);
        }
    }
    Rect whole{0, 0, float(cache_->width()), float(cache_->height())};
    std::vector<Rect> boxes = dirty.drawnRects(whole);
    if (boxes.size() > kMaxRedrawBoxes) {
        Rect around = boxes.front();
        for (const Rect& box : boxes) around = around.unionWith(box);
        boxes = {around};
    }
    renderer.pushTarget(*cache_);
    for (const Rect& box : boxes) {
        renderer.pushClip(box);
        renderer.clear({0, 0, 0, 0});
        next_.replay(renderer, 0, next_.composableCount());
        renderer.popClip();
        counts_.redrawnPixels += uint64_t(box.size.width) * uint64_t(box.size.height);
    }
    renderer.popTarget();
    placeCopy();
}

void CompositionCache::placeCopy() {
    const Texture& texture = *cache_->texture();
    float w = float(cache_->width()), h = float(cache_->height());
    // Sampled at texel centres, the copy reads no neighbours: only the tiles that hold
    // something are drawn, not those beside them.
    TileMask held = *texture.tiles();
    for (int r = 0; r < held.rows(); ++r) {
        for (int c = 0; c < held.columns(); ++c)
            held.setFlags(c, r, held.flags(c, r) & TileMask::kVisible);
    }
    copy_.clear();
    // Texel (x, y) of the cache is the target's pixel (x, y): rows are stored bottom-up and
    // world y points up in both, so the copy is upright and exact.
    for (const Rect& r : held.drawnRects({0, 0, w, h})) {
        for (Vec2 p : {Vec2{r.minX(), r.minY()}, Vec2{r.maxX(), r.minY()}, Vec2{r.minX(), r.maxY()},
                       Vec2{r.maxX(), r.maxY()}})
            copy_.push_back({p.x, p.y, p.x / w, p.y / h, 255, 255, 255, 255});
    }
}

void CompositionCache::drawCache(Renderer& renderer) const {
    if (copy_.empty()) return;
    renderer.drawQuads(cache_->texture().get(), BlendFunc::premultipliedOver(), Filter::Nearest,
                       copy_.data(), copy_.size() / 4);
}

void setComposed(Node& node, bool composed) {
    if (composed == (compositionOf(node) != nullptr)) return;
    node.setSubtreeDrawer(composed ? std::make_unique<CompositionCache>() : nullptr);
}

const CompositionCache* compositionOf(const Node& node) {
    return dynamic_cast<const CompositionCache*>(node.subtreeDrawer());
}

}  // namespace engine
