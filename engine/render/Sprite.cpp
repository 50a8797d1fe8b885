#include "engine/render/Sprite.h"

#include <utility>
#include <vector>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/render/TextureCache.h"

namespace engine {

void premultipliedColor(Color3B tint, uint8_t opacity, Vertex& vertex) {
    auto times = [opacity](uint8_t channel) {
        return static_cast<uint8_t>((unsigned(channel) * opacity + 127) / 255);
    };
    vertex.r = times(tint.r), vertex.g = times(tint.g), vertex.b = times(tint.b);
    vertex.a = opacity;
}

Ref<Sprite> Sprite::create(const std::string& path) {
    Ref<Texture> texture = Context::current().textures().add(path);
    if (!texture) return nullptr;  // the cache has said why
    return makeRef<Sprite>(std::move(texture));
}

Ref<Sprite> Sprite::createWithTexture(Ref<Texture> texture) {
    if (!texture) {
        Context::current().log().warning("sprite", "no sprite for a missing texture");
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

// A point of the texture at (u, v), placed by interpolating the quad's corners (which carry
// the flips) at its texture coordinates.
static Vertex pointOf(const Vertex quad[4], float u, float v) {
    float across = (u - quad[0].u) / (quad[1].u - quad[0].u);  // 0 at the left corners
    float up = (v - quad[0].v) / (quad[2].v - quad[0].v);      // 0 at the bottom corners
    Vertex out = quad[0];
    out.x = quad[0].x + (quad[1].x - quad[0].x) * across + (quad[2].x - quad[0].x) * up;
    out.y = quad[0].y + (quad[1].y - quad[0].y) * across + (quad[2].y - quad[0].y) * up;
    out.u = u, out.v = v;
    return out;
}

void Sprite::drawBoxes(Renderer& renderer, const Vertex quad[4]) const {
    Size pixels = texture_->pixelSize();
    const std::vector<Rect>& boxes = texture_->coverageBoxes();
    std::vector<Vertex> quads;
    quads.reserve(boxes.size() * 4);
    for (const Rect& box : boxes) {
        float u0 = box.minX() / pixels.width, u1 = box.maxX() / pixels.width;
        float vTop = box.minY() / pixels.height, vBottom = box.maxY() / pixels.height;
        // In the renderer's corner order: bottom-left, bottom-right, top-left, top-right.
        const std::pair<float, float> corners[4] = {
            {u0, vBottom}, {u1, vBottom}, {u0, vTop}, {u1, vTop}};
        for (auto [u, v] : corners) quads.push_back(pointOf(quad, u, v));
    }
    renderer.drawQuads(texture_.get(), blend_, filtering(), quads.data(), boxes.size());
}

bool Sprite::drawsCoverage(const Renderer& renderer) const {
    // Outside the octagon the picture is transparent: skipping those pixels changes nothing
    // only under a blend that leaves the target alone where the source is transparent.
    return blend_.keepsTargetUnderTransparent() && rect_ == Rect({0, 0}, texture_->pixelSize()) &&
           renderer.device() != nullptr;
}

void Sprite::draw(Renderer& renderer, const VisitState& state) {
    if (!texture_) return;
    // Nothing to show and nothing to change: skip the work of building the quad.
    if ((state.opacity == 0 || texture_->isBlank()) && blend_.keepsTargetUnderTransparent()) return;
    Vertex quad[4];
    buildQuad(state, quad);
    // Below about 64 x 64 screen pixels the corners saved cost less than the extra vertices
    // and triangles a software rasteriser sets up on the drawing thread.
    const Affine& t = state.transform;
    float screenArea = std::abs(t.a * t.d - t.b * t.c) * contentSize().width * contentSize().height;
    bool trimmed = screenArea >= 4096 && drawsCoverage(renderer);
    if (trimmed && !texture_->coverageBoxes().empty()) {
        drawBoxes(renderer, quad);
        return;
    }
    std::optional<std::array<Vec2, 8>> outline;
    if (trimmed) outline = texture_->outline();
    if (!outline) {
        renderer.drawQuads(texture_.get(), blend_, filtering(), quad, 1);
        return;
    }
    // The octagon's corners, placed by interpolating the quad's corners (which carry the
    // flips) at each corner's texture coordinates.
    Size pixels = texture_->pixelSize();
    Vertex octagon[8];
    for (size_t i = 0; i < 8; ++i)
        octagon[i] = pointOf(quad, (*outline)[i].x / pixels.width, (*outline)[i].y / pixels.height);
    renderer.drawPolygon(texture_.get(), blend_, filtering(), octagon, 8);
}

}  // namespace engine
