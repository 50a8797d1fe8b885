#include "engine/render/CompositionCache.h"

#include <optional>
#include <utility>

#include "engine/render/DrawRecorder.h"
#include "engine/render/GlDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"
#include "engine/render/TileMask.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// More boxes than this are redrawn as the one box around them: each box replays the whole
// recording (its CPU cost) and ends a batch per texture it meets.
constexpr size_t kMaxRedrawBoxes = 8;

bool sameSize(const RenderTarget& target, Size size) {
    return float(target.width()) == size.width && float(target.height()) == size.height;
}

bool sameState(const VisitState& a, const VisitState& b) {
    const Affine &s = a.transform, &t = b.transform;
    bool sameTransform =
        s.a == t.a && s.b == t.b && s.c == t.c && s.d == t.d && s.tx == t.tx && s.ty == t.ty;
    return sameTransform && a.opacity == b.opacity && a.color == b.color;
}

// What `node`'s parent hands it down when `root` is walked, as Node::visit works it out;
// nullopt when the node is not drawn in a plain walk of `root` (an ancestor hidden, not
// under root, or drawn by a drawer of its own).
std::optional<VisitState> stateFromRoot(const Node& node, const Node& root) {
    std::vector<const Node*> chain;
    for (const Node* n = node.parent(); n; n = n->parent()) {
        if (!n->isVisible() || n->subtreeDrawer()) return std::nullopt;
        chain.push_back(n);
    }
    if (chain.empty() || chain.back() != &root) return std::nullopt;
    VisitState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node& ancestor = **it;
        VisitState passed = ancestor.stateFor(state);
        if (!ancestor.cascadesOpacity()) passed.opacity = state.opacity;
        if (!ancestor.cascadesColor()) passed.color = state.color;
        state = passed;
    }
    return state;
}

}  // namespace

class CompositionCache::Preparer final : public FrameCover {
public:
    explicit Preparer(CompositionCache& cache) : cache_(cache) {}
    void prepareFrame(Renderer& renderer, Scene& scene) override {
        cache_.prepareFrame(renderer, scene);
    }

private:
    CompositionCache& cache_;
};

CompositionCache::CompositionCache() : preparer_(std::make_shared<Preparer>(*this)) {}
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
    shown_ = nullptr;
    if (renderer.device()->keepsDrawnTargetsBusy()) {
        shown_ = Texture::createOn(renderer.device(), cache_->width(), cache_->height(), nullptr);
        if (!shown_ || !shown_->glName()) {
            cache_ = nullptr;
            return false;
        }
    }
    // Its tiles say which parts hold anything: only those are drawn onto the target.
    cache_->texture()->trackDrawnTiles();
    opaque_ = cache_->texture()->tiles()->cleared();
    cacheTarget_ = target;
    return true;
}

bool CompositionCache::drawInstead(Node& node, Renderer& renderer, const VisitState& parent) {
    if (walking_) return false;
    const Renderer* prepared = std::exchange(preparedFor_, nullptr);
    if (!serves(renderer)) {
        if (prepared) renderer.endCover(this, false);
        return false;
    }
    node_ = &node;
    renderer.addFrameCover(preparer_);
    if (prepared == &renderer && sameState(parent, preparedParent_) && texturesUnchanged()) {
        renderer.endCover(this, true);
    } else {
        if (prepared) renderer.endCover(this, false);
        update(node, renderer, parent);
    }
    present(renderer);
    return true;
}

void CompositionCache::prepareFrame(Renderer& renderer, Scene& scene) {
    preparedFor_ = nullptr;
    if (!node_ || !node_->isVisible() || !cacheHoldsDrawn_ || walking_) return;
    if (renderer.targetId() != cacheTarget_ || !serves(renderer)) return;
    std::optional<VisitState> parent = stateFromRoot(*node_, scene);
    if (!parent) return;
    update(*node_, renderer, *parent);
    preparedFor_ = &renderer;
    preparedParent_ = *parent;
    renderer.beginCover(this, opaque_);
}

void CompositionCache::update(Node& node, Renderer& renderer, const VisitState& parent) {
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
    std::swap(drawn_, next_);
}

void CompositionCache::present(Renderer& renderer) {
    drawCache(renderer);
    ++counts_.cachedFrames;
    // What cannot be composed (and what follows it) is drawn over the cache as it comes.
    if (!drawn_.isComposable()) {
        drawn_.replay(renderer, drawn_.composableCount(), drawn_.primitives().size());
        ++counts_.liveFrames;
    }
    drawn_.release();  // kept to compare with: the textures may go
}

bool CompositionCache::texturesUnchanged() const {
    for (const DrawList::Primitive& p : drawn_.primitives()) {
        if (p.texture && p.texture->version() != p.textureVersion) return false;
    }
    return true;
}

void CompositionCache::measureOpaque(Rect box) {
    int x0 = int(box.minX()), y0 = int(box.minY());
    int w = int(box.maxX()) - x0, h = int(box.maxY()) - y0;
    if (w <= 0 || h <= 0) return;
    Image pixels = cache_->readBoxAsStored(x0, y0, w, h);
    int c0, c1, r0, r1;
    opaque_.columnsOverlapping(box.minX(), box.maxX(), c0, c1);
    opaque_.rowsOverlapping(box.minY(), box.maxY(), r0, r1);
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) {
            Rect tile = opaque_.tileTexels(c, r);
            bool opaque = true;
            for (int y = int(tile.minY()); opaque && y < int(tile.maxY()); ++y) {
                const uint8_t* row = &pixels.pixels[(size_t(y - y0) * size_t(w)) * 4];
                for (int x = int(tile.minX()); opaque && x < int(tile.maxX()); ++x)
                    opaque = row[size_t(x - x0) * 4 + 3] == 255;
            }
            opaque_.setFlags(c, r, opaque ? TileMask::kVisible : 0);
        }
    }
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
    for (const Rect& box : boxes) {
        // Where drawing into the cache would make every frame that draws it wait
        // (GlDevice::keepsDrawnTargetsBusy), what was redrawn is copied to the texture drawn.
        int x0 = int(box.minX()), y0 = int(box.minY());
        if (shown_)
            cache_->copyBoxInto(*shown_, x0, y0, int(box.maxX()) - x0, int(box.maxY()) - y0);
        measureOpaque(box);
    }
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
    const Texture* drawn = shown_ ? shown_.get() : cache_->texture().get();
    renderer.drawQuads(drawn, BlendFunc::premultipliedOver(), Filter::Nearest, copy_.data(),
                       copy_.size() / 4);
}

void setComposed(Node& node, bool composed) {
    if (composed == (compositionOf(node) != nullptr)) return;
    node.setSubtreeDrawer(composed ? std::make_unique<CompositionCache>() : nullptr);
}

const CompositionCache* compositionOf(const Node& node) {
    return dynamic_cast<const CompositionCache*>(node.subtreeDrawer());
}

}  // namespace engine
