/*
 * Builds frames as counted references; both factories end in the two-argument one, which holds the
 * null check.
 */
#include "engine/render/SpriteFrame.h"

#include <cassert>

namespace engine {

Ref<SpriteFrame> SpriteFrame::create(Ref<Texture> texture, Rect rect) {
    assert(texture && "SpriteFrame::create: no texture (check the picture loaded)");
    if (!texture) return nullptr;
    return Ref<SpriteFrame>(new SpriteFrame(std::move(texture), rect));
}

Ref<SpriteFrame> SpriteFrame::create(Ref<Texture> texture) {
    if (!texture) return create(nullptr, {});
    // The size is read first because the next line moves the texture away.
    Rect whole({0, 0}, texture->pixelSize());
    return create(std::move(texture), whole);
}

}  // namespace engine
