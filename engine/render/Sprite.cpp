#include "engine/render/Sprite.h"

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

void Sprite::draw(Renderer& renderer, const VisitState& state) {
    if (!texture_) return;
    // Nothing to show and nothing to change: skip the work of building the quad.
    if (state.opacity == 0 && blend_.keepsTargetUnderTransparent()) return;
    Vertex quad[4];
    buildQuad(state, quad);
    renderer.drawQuads(texture_.get(), blend_, filtering(), quad, 1);
}

}  // namespace engine
