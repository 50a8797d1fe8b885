#pragma once

#include <optional>
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class TextureCache;

// A node showing a rectangle of a texture. Its content size is the rectangle's size and its
// anchor is its centre. Tint and opacity multiply the picture (premultiplied, so a sprite at
// opacity 0 adds nothing under the default blend, and is not drawn at all). Holds its texture
// alive, even after the texture cache has dropped it.
class Sprite : public Node {
public:
    // A sprite showing the picture at `path` (inside the asset root, through `textures`), or
    // null when the picture is missing or cannot be decoded (logged by the cache).
    static Ref<Sprite> create(TextureCache& textures, const std::string& path);
    // Null for a null texture (logged), so a failed load upstream leaves the sprite absent.
    static Ref<Sprite> createWithTexture(Ref<Texture> texture);
    static Ref<Sprite> createWithTexture(Ref<Texture> texture, Rect rect);
    static Ref<Sprite> createWithFrame(Ref<SpriteFrame> frame);

    explicit Sprite(Ref<Texture> texture);

    const Ref<Texture>& texture() const { return texture_; }
    // Shows the whole of `texture`.
    void setTexture(Ref<Texture> texture);
    // The part of the texture shown, in texture pixels from its first row; sets the content
    // size to the rectangle's size.
    Rect textureRect() const { return rect_; }
    void setTextureRect(Rect rect);
    // Shows a frame: its texture and rectangle.
    void setFrame(const SpriteFrame& frame);
    bool showsFrame(const SpriteFrame& frame) const;

    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }
    void setFlippedX(bool flip) { flipX_ = flip; }
    void setFlippedY(bool flip) { flipY_ = flip; }

    BlendFunc blendFunc() const { return blend_; }
    void setBlendFunc(BlendFunc blend) { blend_ = blend; }

    // The texture's own filtering unless set here.
    Filter filtering() const;
    void setFiltering(Filter filter) { filter_ = filter; }

    void draw(Renderer& renderer, const VisitState& state) override;

    // The four corners this sprite draws with `state` (for batching callers and tests).
    void buildQuad(const VisitState& state, Vertex out[4]) const;

private:
    // Whether to draw only the texture's coverage octagon instead of the whole rectangle.
    bool drawsCoverage(const Renderer& renderer) const;
    // Whether it pays, at `screenArea` pixels on screen.
    bool drawsOctagon(const Renderer& renderer, float screenArea) const;
    // Draws only the texture's set tiles (nothing when none is set) when that fills
    // clearly fewer pixels than the rectangle or octagon; false when the caller draws.
    bool drewTiles(Renderer& renderer, const VisitState& state, const Vertex quad[4],
                   float screenArea) const;

    Ref<Texture> texture_;
    Rect rect_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = BlendFunc::premultipliedOver();
    std::optional<Filter> filter_;
};

// Premultiplies a straight tint and opacity into a vertex colour.
void premultipliedColor(Color3B tint, uint8_t opacity, Vertex& vertex);

}  // namespace engine
