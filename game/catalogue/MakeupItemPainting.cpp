// Painting, erasing and rubbing off. Every painted or rub-off item keeps a dot node that
// collects one round dot per move. Painting draws the dots as opaque white into the cleared
// paint layer and the sub-item picture over them with stencil blending, so the picture shows
// exactly where dots lie. Erasing draws the dots with erase blending into the base layer,
// which loses its content under them.
//
// Cost: the dot node caches what it has drawn, so a move adds one dot to the cache and then
// costs a clear, one quad of the cache and one quad of the picture, however long the stroke.
#include <algorithm>

#include "engine/base/Color.h"
#include "engine/core/Context.h"
#include "engine/render/TextureCache.h"
#include "game/catalogue/MakeupItem.h"
#include "game/services/MultiRes.h"

using engine::BlendFunc;
using engine::Ref;
using engine::Vec2;

namespace {

constexpr engine::Color4F kTransparent{0, 0, 0, 0};
constexpr engine::Color4F kOpaqueWhite{1, 1, 1, 1};

}  // namespace

Ref<engine::RenderTexture> MakeupItem::makeLayer() const {
    engine::Size box = itemSprite->boundingBox().size;
    int width = std::max(1, int(box.width)), height = std::max(1, int(box.height));
    Ref<engine::RenderTexture> layer = engine::RenderTexture::create(width, height);
    layer->sprite().setBlendFunc(BlendFunc::premultipliedOver());
    layer->sprite().setFiltering(engine::Filter::Linear);
    layer->setPosition(position);
    return layer;
}

void MakeupItem::resetDots(float rotation, BlendFunc blend) {
    dotNode = engine::DotNode::create();
    dotNode->setRotation(rotation);
    dotNode->setBlendFunc(blend);
}

void MakeupItem::drawInto(engine::RenderTexture& layer, engine::Node& node) {
    layer.begin();
    layer.drawNode(node);
    layer.end();
}

void MakeupItem::redrawPaintLayer() {
    paintTexture->beginWithClear(kTransparent);
    paintTexture->drawNode(*dotNode);
    paintTexture->drawNode(*itemSprite);
    paintTexture->end();
}

// The paint layer's texture is stored bottom-up, hence the flip.
void MakeupItem::bakePaintIntoBase() {
    Ref<engine::Sprite> painted = engine::Sprite::createWithTexture(paintTexture->texture());
    if (!painted) return;
    painted->setFlippedY(true);
    painted->setBlendFunc(BlendFunc::premultipliedOver());
    painted->setAnchorPoint({0, 0});
    painted->setPosition(0, 0);
    drawInto(*baseTexture, *painted);
}

void MakeupItem::applyMask(Vec2 touchPoint) {
    if (eraseMode) {
        // Back from erasing: the erase dots are done with; new strokes start afresh.
        eraseMode = false;
        resetDots(0, BlendFunc::premultipliedOver());
    }
    moveApplierTo({touchPoint.x - MultiRes::getMultiResX(applierHoldingPositionOffset.x),
                   touchPoint.y + MultiRes::getMultiResY(applierHoldingPositionOffset.y)});
    if (!paintTexture || !itemSprite) return;
    Vec2 p = paintTexture->sprite().convertToNodeSpace(touchPoint);
    Vec2 dot{p.x - maskImagePositionOffset.x, p.y + maskImagePositionOffset.y};
    dotNode->addDot(dot, float(maskSize), kOpaqueWhite);
    if (hasParticles) moveEmitterWithApplier();
    redrawPaintLayer();
}

void MakeupItem::eraseSelected() {
    if (maskable) {
        // Choosing the same sub-item again, from "none", moves everything painted into the
        // base layer: all of the item's makeup then lies where the eraser works.
        int selected = selectedSubItemNum;
        selectedSubItemNum = 0;
        applySubItem(selected, true);
    }
    eraseMode = true;
    resetDots(0, BlendFunc::erase());
}

void MakeupItem::eraseMakeup(Vec2 touchPoint, float radius) {
    if (!baseTexture || !dotNode) return;
    Vec2 p = baseTexture->sprite().convertToNodeSpace(touchPoint);
    eraseMode = true;
    Vec2 dot = p;
    if (isRubOff()) {
        dot = {p.x - maskImagePositionOffset.x, p.y + maskImagePositionOffset.y};
        // The item's own tool rubs with its own size; an eraser passing over the item must
        // not drag the idle tool off its page.
        if (applierHeld) {
            moveApplierTo({touchPoint.x - applierHoldingPositionOffset.x,
                           touchPoint.y + applierHoldingPositionOffset.y});
            if (hasParticles) moveEmitterWithApplier();
        }
        radius = float(maskSize);
    }
    dotNode->addDot(dot, radius, kOpaqueWhite);
    drawInto(*baseTexture, *dotNode);
}

void MakeupItem::resetRemovableItem(int subItemNumber) {
    if (!isRubOff() || !itemSprite || !baseTexture) return;
    if (Ref<engine::Texture> texture =
            engine::Context::current().textures().add(lookPath(subItemNumber))) {
        itemSprite->setTexture(texture);
    }
    resetDots(maskImageRotation, BlendFunc::erase());
    Ref<engine::RenderTexture> fresh = makeLayer();
    if (engine::Node* parent = baseTexture->parent()) {
        parent->addChild(fresh, zOrder);
        baseTexture->removeFromParent();
    }
    baseTexture = fresh;
    drawInto(*baseTexture, *itemSprite);
}
