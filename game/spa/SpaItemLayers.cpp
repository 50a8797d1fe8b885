// Building the layers of maskable and removable overlays, and the eraser brush.
#include "game/painting/PaintLayers.h"
#include "game/services/Art.h"
#include "game/spa/SpaItem.h"

using engine::BlendFunc;
using engine::Ref;

namespace {

constexpr const char* kBrushPicture = "mask_circle.png";
constexpr float kBrushScale = 3.0f;
// 100 of 255: one stamp of an opaque brush pixel takes about 39 % of what lies under it.
constexpr uint8_t kBrushOpacity = 100;

}  // namespace

Ref<engine::Sprite> SpaItem::newMaskSprite(BlendFunc blend) const {
    Ref<engine::Sprite> sprite = Art::sprite(imgName);
    if (!sprite) return nullptr;
    // Drawn into a layer, the picture then covers it exactly.
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);
    sprite->setBlendFunc(blend);
    return sprite;
}

Ref<engine::DotNode> SpaItem::newDotNode(BlendFunc blend) const {
    Ref<engine::DotNode> dots = engine::DotNode::create();
    dots->setBlendFunc(blend);
    return dots;
}

void SpaItem::storePlacement(engine::Vec2 position, int zOrder, int tag) {
    texturePosition = position;
    textureZOrder = zOrder;
    itemTag = tag;
}

Ref<engine::RenderTexture> SpaItem::addLayer(engine::Sprite& target) {
    Ref<engine::RenderTexture> layer =
        painting::makeLayer(maskSprite->boundingBox().size, texturePosition);
    target.addChild(layer, textureZOrder);
    return layer;
}

bool SpaItem::makeMaskableItem(engine::Sprite* target, engine::Vec2 position, int zOrder, int tag) {
    Ref<engine::Sprite> picture = newMaskSprite(BlendFunc::stencil());
    if (!target || !picture) return false;
    storePlacement(position, zOrder, tag);
    maskSprite = picture;
    dotNode = newDotNode(BlendFunc::premultipliedOver());
    // Same z-order, added later: the paint layer draws above the base layer.
    baseTexture = addLayer(*target);
    paintTexture = addLayer(*target);
    painter.emplace(paintTexture);
    setHolding(*baseTexture, false);
    setHolding(*paintTexture, false);
    eraseSelected();
    return true;
}

void SpaItem::setHolding(engine::RenderTexture& layer, bool holdsPixels) {
    layer.sprite().setVisible(holdsPixels);
}

bool SpaItem::isHolding(const engine::RenderTexture& layer) {
    return layer.sprite().isVisible();
}

bool SpaItem::makeRemovableItem(engine::Sprite* target, engine::Vec2 position, int zOrder,
                                int tag) {
    Ref<engine::Sprite> picture = newMaskSprite(BlendFunc::premultipliedOver());
    if (!target || !picture) return false;
    storePlacement(position, zOrder, tag);
    maskSprite = picture;
    dotNode = newDotNode(BlendFunc::erase());
    baseTexture = addLayer(*target);
    painting::drawInto(*baseTexture, *maskSprite);
    paintTexture = nullptr;
    painter.reset();
    eraseSelected();
    return true;
}

// Without the brush picture (logged by the texture cache) rubbing stamps nothing.
void SpaItem::eraseSelected() {
    eraserBrush = Art::sprite(kBrushPicture);
    if (!eraserBrush) return;
    eraserBrush->setScale(kBrushScale);
    eraserBrush->setOpacity(kBrushOpacity);
    eraserBrush->setBlendFunc(BlendFunc::erase());
}
