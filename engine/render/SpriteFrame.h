#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/render/Texture.h"

namespace engine {

// A rectangle of a texture shown as one picture: a cell of a sprite sheet, a frame of an
// animation. The rectangle is in texture pixels measured from the texture's first row
// (the top of a picture loaded from a file). Keeps its texture alive.
class SpriteFrame : public RefCounted {
public:
    // Null for a null texture (misuse asserts).
    static Ref<SpriteFrame> create(Ref<Texture> texture, Rect rect);
    // The whole texture.
    static Ref<SpriteFrame> create(Ref<Texture> texture);

    const Ref<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }

private:
    SpriteFrame(Ref<Texture> texture, Rect rect) : texture_(std::move(texture)), rect_(rect) {}

    Ref<Texture> texture_;
    Rect rect_;
};

}  // namespace engine
