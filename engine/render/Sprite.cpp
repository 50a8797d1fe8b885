#include "engine/render/Sprite.h"

#include <cmath>
#include <vector>

#include "engine/base/Diagnostics.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Below this many screen pixels a sprite draws its rectangle, not its tiles: each tile
// rectangle is two more triangles, which a software rasteriser sets up on the drawing thread.
constexpr float kOutlineArea = 4096;
// Below this many screen pixels a sprite draws its rectangle, not its coverage octagon:
// llvmpipe bins every triangle on the drawing thread however many threads fill, and the
// octagon's four more cost it about 0.8 us, what one rasteriser thread takes to fill about
// 160 pixels and fifteen about 2,000. Round art saves a sixth of its area, about 11,000
// pixels at this size: several times that cost at either thread count.
constexpr float kOctagonArea = 65536;
// Tiles are drawn only when they fill at most this share of what the alternative fills.
constexpr double kTilesWorthIt = 0.85;

double octagonArea(const std::array<Vec2, 8>& p) {
    double twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        twice += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    return std::abs(twice) / 2;
}

// The corner of the sprite's quad at texture coordinates (u, v), placed by interpolating
// the quad's corners (which carry the flips).
Vertex cornerAt(const Vertex quad[4], float u, float v) {
    float across = (u - quad[0].u) / (quad[1].u - quad[0].u);  // 0 at the left corners
    float up = (v - quad[0].v) / (quad[2].v - quad[0].v);      // 0 at the bottom corners
    Vertex out = quad[0];
    out.x = quad[0].x + (quad[1].x - quad[0].x) * across + (quad[2].x - quad[0].x) * up;
    out.y = quad[0].y + (quad[1].y - quad[0].y) * across + (quad[2].y - quad[0].y) * up;
    out.u = u, out.v = v;
    return out;
}

}  // namespace

void premultipliedColor(Color3B tint, uint8_t opacity, Vertex& vertex) {
    auto times = [opacity](uint8_t channel) {
        return static_cast<uint8_t>((unsigned(channel) * opacity + 127) / 255);
    };
    vertex.r = times(tint.r), vertex.g = times(tint.g), vertex.b = times(tint.b);
    vertex.a = opacity;
}

Ref<Sprite> Sprite::create(TextureCache& textures, const std::string& path) {
    Ref<Texture> texture = textures.add(path);
    if (!texture) return nullptr;  // the cache has said why
    return makeRef<Sprite>(std::move(texture));
}

Ref<Sprite> Sprite::createWithTexture(Ref<Texture> texture) {
    if (!texture) {
        report(LogLevel::Warning, "sprite", "no sprite for a missing texture");
        return nullptr;
    }
    return makeRef<Sprite>(std::move(texture));
}

Ref<Sprite> Sprite::createWithTexture(Ref<Texture> texture, Rect rect) {
    Ref<Sprite> sprite = createWithTexture(std::move(texture));
    if (sprite) sprite->setTextureRect(rect);
    return sprite;
}

Ref<Sprite> Sprite::createWithFrame(Ref<SpriteFrame> frame) {
    if (!frame) return createWithTexture(nullptr);
    return createWithTexture(frame->texture(), frame->rect());
}

Sprite::Sprite(Ref<Texture> texture) {
    setAnchorPoint({0.5f, 0.5f});
    setTexture(std::move(texture));
}

void Sprite::setTexture(Ref<Texture> texture) {
    texture_ = std::move(texture);
    setTextureRect(texture_ ? Rect({0, 0}, texture_->pixelSize()) : Rect());
}

void Sprite::setTextureRect(Rect rect) {
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setFrame(const SpriteFrame& frame) {
    if (frame.texture() != texture_) texture_ = frame.texture();
    setTextureRect(frame.rect());
}

bool Sprite::showsFrame(const SpriteFrame& frame) const {
    return frame.texture() == texture_ && frame.rect() == rect_;
}

Filter Sprite::filtering() const {
    if (filter_) return *filter_;
    return texture_ ? texture_->filter() : Filter::Linear;
}

void Sprite::buildQuad(const VisitState& state, Vertex out[4]) const {
    Size size = contentSize();
    Size pixels = texture_ ? texture_->pixelSize() : Size(1, 1);
    float u0 = rect_.minX() / pixels.width, u1 = rect_.maxX() / pixels.width;
    // v grows with texture rows; the rectangle's first row shows at the sprite's top.
    float vTop = rect_.minY() / pixels.height, vBottom = rect_.maxY() / pixels.height;
    if (flipX_) std::swap(u0, u1);
    if (flipY_) std::swap(vTop, vBottom);
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    const float us[4] = {u0, u1, u0, u1};
    const float vs[4] = {vBottom, vBottom, vTop, vTop};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = state.transform.apply(corners[i]);
        out[i].x = p.x, out[i].y = p.y, out[i].u = us[i], out[i].v = vs[i];
        premultipliedColor(state.color, state.opacity, out[i]);
    }
}

bool Sprite::drawsCoverage(const Renderer& renderer) const {
    // Outside the octagon the picture is transparent: skipping those pixels changes nothing
    // only under a blend that leaves the target alone where the source is transparent.
    return texture_->coverage() && blend_.keepsTargetUnderTransparent() &&
           rect_ == Rect({0, 0}, texture_->pixelSize()) && renderer.device() != nullptr;
}

bool Sprite::drawsOctagon(const Renderer& renderer, float screenArea) const {
    return screenArea >= kOctagonArea && drawsCoverage(renderer);
}

bool Sprite::drewTiles(Renderer& renderer, const VisitState& state, const Vertex quad[4],
                       float screenArea) const {
    const TileMask* tiles = texture_->tiles();
    if (!tiles || !blend_.keepsTargetUnderTransparent() || !renderer.device()) return false;
    const std::vector<Rect>& rects = tiles->drawnRects(rect_);
    if (rects.empty()) return true;  // every texel shown is transparent: nothing changes
    // Turned sprites keep one outline: tiles meeting along a slanted edge could leave a
    // seam or blend a pixel twice.
    const Affine& t = state.transform;
    if (screenArea < kOutlineArea || t.b != 0 || t.c != 0) return false;
    double shown = 0;
    for (const Rect& r : rects) shown += double(r.size.width) * double(r.size.height);
    double alternative = double(rect_.size.width) * double(rect_.size.height);
    if (drawsOctagon(renderer, screenArea)) alternative = octagonArea(*texture_->coverage());
    if (shown > kTilesWorthIt * alternative) return false;
    Size pixels = texture_->pixelSize();
    std::vector<Vertex> quads;
    quads.reserve(rects.size() * 4);
    for (const Rect& r : rects) {
        float u0 = r.minX() / pixels.width, u1 = r.maxX() / pixels.width;
        float v0 = r.minY() / pixels.height, v1 = r.maxY() / pixels.height;
        for (Vec2 uv : {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u0, v1}, Vec2{u1, v1}})
            quads.push_back(cornerAt(quad, uv.x, uv.y));
    }
    renderer.drawQuads(texture_.get(), blend_, filtering(), quads.data(), rects.size());
    return true;
}

void Sprite::draw(Renderer& renderer, const VisitState& state) {
    if (!texture_) return;
    // Nothing to show and nothing to change: skip the work of building the quad.
    if (state.opacity == 0 && blend_.keepsTargetUnderTransparent()) return;
    Vertex quad[4];
    buildQuad(state, quad);
    const Affine& t = state.transform;
    float screenArea = std::abs(t.a * t.d - t.b * t.c) * contentSize().width * contentSize().height;
    if (drewTiles(renderer, state, quad, screenArea)) return;
    if (!drawsOctagon(renderer, screenArea)) {
        // An opaque picture drawn "over" at full opacity replaces what it covers: the same
        // pixels without reading the target's.
        bool replaces = blend_ == BlendFunc::premultipliedOver() && texture_->isOpaque() &&
                        state.opacity == 255;
        renderer.drawQuads(texture_.get(), replaces ? BlendFunc::replace() : blend_, filtering(),
                           quad, 1);
        return;
    }
    // The octagon's corners, at the texture coordinates of each.
    Size pixels = texture_->pixelSize();
    Vertex octagon[8];
    for (size_t i = 0; i < 8; ++i) {
        octagon[i] = cornerAt(quad, (*texture_->coverage())[i].x / pixels.width,
                              (*texture_->coverage())[i].y / pixels.height);
    }
    renderer.drawPolygon(texture_.get(), blend_, filtering(), octagon, 8);
}

}  // namespace engine
