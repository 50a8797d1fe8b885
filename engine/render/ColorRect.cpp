/*
 * Draws a flat rectangle as one untextured quad, with its corners moved by the node's transform
 * and its colour premultiplied by the opacity.
 */
#include "engine/render/ColorRect.h"

#include "engine/render/Sprite.h"

namespace engine {

Ref<ColorRect> ColorRect::create(Color4B color, Size size) {
    return makeRef<ColorRect>(color, size);
}

ColorRect::ColorRect(Color4B color, Size size) {
    setIgnoresAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(size);
    Node::setColor({color.r, color.g, color.b});
    Node::setOpacity(color.a);
}

void ColorRect::draw(Renderer& renderer, const VisitState& state) {
    // Some blend modes change the target even where the source is transparent, so opacity 0 alone
    // does not allow skipping.
    if (state.opacity == 0 && blend_.keepsTargetUnderTransparent()) return;
    Size size = contentSize();
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = state.transform.apply(corners[i]);
        quad[i] = {p.x, p.y, 0, 0, 0, 0, 0, 0};
        premultipliedColor(state.color, state.opacity, quad[i]);
    }
    renderer.drawQuads(nullptr, blend_, quad, 1);
}

}  // namespace engine
