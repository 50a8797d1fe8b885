// Painting, erasing and rubbing off. Every painted or rub-off item keeps a dot node that
// collects round dots: painting stamps them along the line from the last move (see
// painting::DotPainter), erasing one per move. Painting shows the sub-item picture through the
// dots: the paint layer holds the picture weighted by the dots drawn as opaque white (stencil
// blending), so the picture shows exactly where dots lie. Erasing draws the dots with erase
// blending into the base layer, which loses its content under them.
//
// Cost: a move draws only what its own dot touches, a box of about twice the dot's radius
// on a side, so it costs the same at the end of a long stroke as at its start (painting goes
// through painting::DotPainter, which the spa overlays share). Redrawing the whole collection
// would give the same pixels: dots composited "over" one by one add up to the same coverage,
// and erasing one dot after another keeps (1 - a1)(1 - a2)... of the layer, which is what
// erasing with all of them at once keeps.

#include "engine/base/Color.h"
#include "engine/render/Texture.h"
#include "game/catalogue/MakeupItem.h"
#include "game/painting/PaintLayers.h"
#include "game/services/Art.h"
#include "game/services/MultiRes.h"

using engine::BlendFunc;
using engine::Ref;
using engine::Vec2;

namespace {

constexpr engine::Color4F kTransparent{0, 0, 0, 0};
constexpr engine::Color4F kOpaqueWhite{1, 1, 1, 1};

}  // namespace

Ref<engine::RenderTexture> MakeupItem::makeLayer() const {
    return painting::makeLayer(itemSprite->boundingBox().size, position);
}

void MakeupItem::resetDots(float rotation, BlendFunc blend) {
    dotNode = engine::DotNode::create();
    dotNode->setRotation(rotation);
    dotNode->setBlendFunc(blend);
    if (painter) painter->restart();
}

Ref<engine::DotNode> MakeupItem::newDotOnly(Vec2 dot, float radius, BlendFunc blend) const {
    auto node = engine::DotNode::create();
    node->setRotation(dotNode->rotation());
    node->setBlendFunc(blend);
    node->setCaching(false);  // drawn once
    node->addDot(dot, radius, kOpaqueWhite);
    return node;
}

void MakeupItem::paintDot(Vec2 dot) {
    painter->paintLineTo(*dotNode, dot, float(maskSize), *itemSprite);
}

void MakeupItem::eraseDot(Vec2 dot, float radius) {
    dotNode->addDot(dot, radius, kOpaqueWhite);
    drawInto(*baseTexture, *newDotOnly(dot, radius, dotNode->blendFunc()));
}

void MakeupItem::drawInto(engine::RenderTexture& layer, engine::Node& node) {
    painting::drawInto(layer, node);
}

void MakeupItem::redrawPaintLayer() {
    paintTexture->beginWithClear(kTransparent);
    paintTexture->drawNode(*dotNode);
    paintTexture->drawNode(*itemSprite);
    paintTexture->end();
}

void MakeupItem::bakePaintIntoBase() {
    painting::bake(*baseTexture, *paintTexture);
}

void MakeupItem::applyMask(Vec2 touchPoint) {
    if (eraseMode) {
        // Back from erasing: the erase dots are done with; new strokes start afresh.
        eraseMode = false;
        resetDots(0, BlendFunc::premultipliedOver());
    }
    moveApplierTo({touchPoint.x - MultiRes::getMultiResX(applierHoldingPositionOffset.x),
                   touchPoint.y + MultiRes::getMultiResY(applierHoldingPositionOffset.y)});
    if (!paintTexture || !itemSprite || !painter) return;
    Vec2 p = paintTexture->sprite().convertToNodeSpace(touchPoint);
    Vec2 dot{p.x - maskImagePositionOffset.x, p.y + maskImagePositionOffset.y};
    if (hasParticles) moveEmitterWithApplier();
    paintDot(dot);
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
    eraseDot(dot, radius);
}

void MakeupItem::resetRemovableItem(int subItemNumber) {
    if (!isRubOff() || !itemSprite || !baseTexture) return;
    if (Ref<engine::Texture> texture = Art::texture(lookPath(subItemNumber))) {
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
