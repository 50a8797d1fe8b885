/*
 * Paints a growing list of round dots, either one by one or through a texture that keeps those
 * already painted. Each draw picks the path by blend, caching flag and device. On the cached path
 * updateCache first adds the new dots untinted, then drawCache lays the result on the target with
 * the node's tint, opacity and blend. The first cachedDots_ entries of the list are those in the
 * texture, which holds only while dots are appended or all cleared together.
 */
#include "engine/render/DotNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

Color4B premultiply(Color4F c) {
    auto byte = [](float v) {
        return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    float a = std::clamp(c.a, 0.0f, 1.0f);
    return {byte(c.r * a), byte(c.g * a), byte(c.b * a), byte(a)};
}

// Multiplies by factor / 255, rounded to nearest: 3 by 128 is 1.506, computed as (384 + 127) / 255
// = 2.
uint8_t scaleByte(uint8_t v, unsigned factor) {
    return uint8_t((v * factor + 127) / 255);
}

bool sameTransform(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// How much the transform scales lengths (exact for uniform scale, the mean for others).
float lengthScale(const Affine& t) {
    // The determinant is the area factor, so its root is a length: scales of 2 and 8 give 4. The
    // absolute value admits mirrored transforms, whose determinant is negative.
    return std::sqrt(std::abs(t.a * t.d - t.b * t.c));
}

}  // namespace

DotNode::DotNode() = default;
DotNode::~DotNode() = default;

void DotNode::addDot(Vec2 centre, float radius, Color4F color) {
    dots_.push_back({centre, radius, premultiply(color)});
}

void DotNode::clearDots() {
    dots_.clear();
    cachedDots_ = 0;
    cacheTarget_ = 0;  // the next draw starts the cache afresh
}

Disc DotNode::toDisc(const Dot& dot, const Affine& transform, float scale, Color4B c) const {
    Vec2 p = transform.apply(dot.centre);
    return {p.x, p.y, dot.radius * scale, c.r, c.g, c.b, c.a};
}

void DotNode::draw(Renderer& renderer, const VisitState& state) {
    if (dots_.empty()) return;
    if (state.opacity == 0 && blend_.keepsTargetUnderTransparent()) return;
    if (cacheServes(renderer)) {
        updateCache(renderer, state.transform);
        drawCache(renderer, state);
    } else {
        drawDirectly(renderer, state);
    }
}

bool DotNode::cacheServes(Renderer& renderer) const {
    bool layerEquivalent = blend_.dst == BlendFunc::kOneMinusSrcAlpha &&
                           (blend_.src == BlendFunc::kOne || blend_.src == BlendFunc::kZero);
    return caching_ && layerEquivalent && renderer.device() != nullptr;
}

void DotNode::drawDirectly(Renderer& renderer, const VisitState& state) {
    float scale = lengthScale(state.transform);
    std::vector<Disc> discs;
    discs.reserve(dots_.size());
    for (const Dot& dot : dots_) {
        // Colour channels take tint times opacity but alpha takes opacity alone, which keeps the
        // result premultiplied.
        Color4B c{scaleByte(dot.color.r, unsigned(state.color.r) * state.opacity / 255),
                  scaleByte(dot.color.g, unsigned(state.color.g) * state.opacity / 255),
                  scaleByte(dot.color.b, unsigned(state.color.b) * state.opacity / 255),
                  scaleByte(dot.color.a, state.opacity)};
        discs.push_back(toDisc(dot, state.transform, scale, c));
    }
    renderer.drawDiscs(blend_, discs.data(), discs.size());
}

void DotNode::updateCache(Renderer& renderer, const Affine& transform) {
    Size size = renderer.targetSize();
    int width = int(size.width), height = int(size.height);
    // Cached dots are stored in target pixels, so even a slight move of the node makes them stale;
    // hence the exact comparison.
    bool fresh = !cache_ || cache_->width() != width || cache_->height() != height ||
                 cacheTarget_ != renderer.targetId() || !sameTransform(transform, cacheTransform_);
    if (fresh) {
        // A texture of the right size is kept and cleared below, since cachedDots_ returns to 0.
        if (!cache_ || cache_->width() != width || cache_->height() != height) {
            cache_ = RenderTarget::create(renderer.device(), width, height);
        }
        cacheTarget_ = renderer.targetId();
        cacheTransform_ = transform;
        cachedDots_ = 0;
        bounds_[0] = bounds_[1] = bounds_[2] = bounds_[3] = 0;
    }
    if (!cache_ || cachedDots_ == dots_.size()) return;

    float scale = lengthScale(transform);
    std::vector<Disc> discs;
    discs.reserve(dots_.size() - cachedDots_);
    for (size_t i = cachedDots_; i < dots_.size(); ++i) {
        // The dot's own colour, without tint or opacity: those are applied in drawCache, so fading
        // the node does not repaint the cache.
        Disc d = toDisc(dots_[i], transform, scale, dots_[i].color);
        // One pixel beyond the radius leaves room for the soft edge. A centre at x 10.3 with
        // radius 2 covers columns 7 to 14 after rounding outward.
        float reach = d.radius + 1;
        float x0 = std::max(0.0f, std::floor(d.x - reach)),
              y0 = std::max(0.0f, std::floor(d.y - reach));
        float x1 = std::min(size.width, std::ceil(d.x + reach)),
              y1 = std::min(size.height, std::ceil(d.y + reach));
        if (x1 > x0 && y1 > y0) {
            // The first box replaces the empty bounds; merging with their zeros would stretch the
            // rectangle to the target's origin.
            bool none = bounds_[2] <= bounds_[0];
            bounds_[0] = none ? x0 : std::min(bounds_[0], x0);
            bounds_[1] = none ? y0 : std::min(bounds_[1], y0);
            bounds_[2] = none ? x1 : std::max(bounds_[2], x1);
            bounds_[3] = none ? y1 : std::max(bounds_[3], y1);
        }
        discs.push_back(d);
    }
    renderer.pushTarget(*cache_);
    // Clear only when starting over, as later batches must land on top of the dots already there.
    if (cachedDots_ == 0) renderer.clear({0, 0, 0, 0});
    // Dots are joined with plain over whatever the node's blend is; blend_ acts once, when the
    // finished layer is drawn.
    renderer.drawDiscs(BlendFunc::premultipliedOver(), discs.data(), discs.size());
    renderer.popTarget();
    cachedDots_ = dots_.size();
}

void DotNode::drawCache(Renderer& renderer, const VisitState& state) {
    if (!cache_ || bounds_[2] <= bounds_[0] || bounds_[3] <= bounds_[1]) return;
    // The cache is in the target's pixels: copy the touched rectangle one to one.
    float w = float(cache_->width()), h = float(cache_->height());
    float x0 = bounds_[0], y0 = bounds_[1], x1 = bounds_[2], y1 = bounds_[3];
    // Positions are already target pixels, so the node's transform must not be applied again.
    // Dividing by the cache size gives the matching texel, 64 of 256 being 0.25.
    Vertex quad[4] = {{x0, y0, x0 / w, y0 / h, 0, 0, 0, 0},
                      {x1, y0, x1 / w, y0 / h, 0, 0, 0, 0},
                      {x0, y1, x0 / w, y1 / h, 0, 0, 0, 0},
                      {x1, y1, x1 / w, y1 / h, 0, 0, 0, 0}};
    for (Vertex& v : quad) {
        v.a = state.opacity;
        v.r = scaleByte(state.color.r, state.opacity);
        v.g = scaleByte(state.color.g, state.opacity);
        v.b = scaleByte(state.color.b, state.opacity);
    }
    renderer.drawQuads(cache_->texture().get(), blend_, Filter::Nearest, quad, 1);
}

}  // namespace engine
