/*
 * Builds the texture layers that painted overlays use and puts pictures into them. makeLayer()
 * gets its surface from Art, and bake() wraps the paint layer's texture in a temporary sprite and
 * passes it to drawInto().
 */
#include "game/painting/PaintLayers.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "game/services/Art.h"

namespace painting {

engine::Ref<engine::RenderTexture> makeLayer(engine::Size box, engine::Vec2 position) {
    // The floor of 1 keeps a collapsed box from asking for a zero-sized texture: 0.6 x 200.9 gives
    // 1 x 200.
    int width = std::max(1, int(box.width)), height = std::max(1, int(box.height));
    engine::Ref<engine::RenderTexture> layer = Art::renderTexture(width, height);
    layer->sprite().setBlendFunc(engine::BlendFunc::premultipliedOver());
    layer->sprite().setFiltering(engine::Filter::Linear);
    layer->setPosition(position);
    return layer;
}

void drawInto(engine::RenderTexture& layer, engine::Node& node) {
    layer.begin();
    layer.drawNode(node);
    layer.end();
}

void bake(engine::RenderTexture& base, const engine::RenderTexture& paint) {
    engine::Ref<engine::Sprite> snapshot = engine::Sprite::createWithTexture(paint.texture());
    if (!snapshot) return;
    snapshot->setFlippedY(true);
    snapshot->setBlendFunc(engine::BlendFunc::premultipliedOver());
    // With anchor and position both at the origin, the snapshot's corner meets the base's corner;
    // a centred anchor would shift the picture by half its size.
    snapshot->setAnchorPoint({0, 0});
    snapshot->setPosition(0, 0);
    drawInto(base, *snapshot);
}

}  // namespace painting
