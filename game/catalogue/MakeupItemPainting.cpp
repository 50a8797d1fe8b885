// Painting, erasing and rubbing off. Every painted or rub-off item keeps a dot node that
// collects one round dot per move. Painting shows the sub-item picture through the dots:
// the paint layer holds the picture weighted by the dots drawn as opaque white (stencil
// blending), so the picture shows exactly where dots lie. Erasing draws the dots with erase
// blending into the base layer, which loses its content under them.
//
// Cost: a move draws only what its own dot touches, a box of about twice the dot's radius
// on a side, so it costs the same at the end of a long stroke as at its start. Redrawing
// the whole collection would give the same pixels: dots composited "over" one by one add up
// to the same coverage, and erasing one dot after another keeps (1 - a1)(1 - a2)... of the
// layer, which is what erasing with all of them at once keeps.
#include <algorithm>
#include <cmath>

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
// Copies the source over the target's pixels, alpha included.
constexpr BlendFunc kReplace{BlendFunc::kOne, BlendFunc::kZero};
// Beyond the radius: the disc's antialiased rim.
constexpr float kRimPixels = 2;

// The whole pixels of a `width` x `height` layer within `reach` of `centre`; empty when none.
engine::Rect pixelBox(Vec2 centre, float reach, float width, float height) {
    float x0 = std::max(0.0f, std::floor(centre.x - reach));
    float y0 = std::max(0.0f, std::floor(centre.y - reach));
    float x1 = std::min(width, std::ceil(centre.x + reach));
    float y1 = std::min(height, std::ceil(centre.y + reach));
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A sprite showing `box` (layer pixels, y up) of `texture`, placed over that box. Render
// textures keep their bottom row first, pictures their top row; `height` is the height of
// what the texture covers in the layer.
Ref<engine::Sprite> window(const Ref<engine::Texture>& texture, engine::Rect box, float height,
                           bool bottomUp, BlendFunc blend) {
    float firstRow = bottomUp ? box.minY() : height - box.maxY();
    auto sprite = engine::Sprite::createWithTexture(
        texture, {box.minX(), firstRow, box.size.width, box.size.height});
    if (!sprite) return nullptr;
    sprite->setFlippedY(bottomUp);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(box.origin);
    sprite->setBlendFunc(blend);
    sprite->setFiltering(engine::Filter::Nearest);  // one to one: copy, never blur
    return sprite;
}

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
    if (paintCoverage) paintCoverage->clear(kTransparent);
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
    float radius = float(maskSize);
    dotNode->addDot(dot, radius, kOpaqueWhite);
    Vec2 centre = dotNode->nodeToParentTransform().apply(dot);
    float width = float(paintTexture->pixelWidth()), height = float(paintTexture->pixelHeight());
    engine::Rect box = pixelBox(centre, radius + kRimPixels, width, height);
    if (box.size.width <= 0 || box.size.height <= 0) return;

    drawInto(*paintCoverage, *newDotOnly(dot, radius, BlendFunc::premultipliedOver()));
    engine::Size picture = itemSprite->contentSize();
    engine::Rect covered = intersection(box, {0, 0, picture.width, picture.height});
    auto coverage = window(paintCoverage->texture(), box, height, true, kReplace);
    auto look =
        covered.size.width > 0 && covered.size.height > 0
            ? window(itemSprite->texture(), covered, picture.height, false, itemSprite->blendFunc())
            : nullptr;
    paintTexture->begin();
    if (coverage) paintTexture->drawNode(*coverage);
    if (look) paintTexture->drawNode(*look);
    paintTexture->end();
}

void MakeupItem::eraseDot(Vec2 dot, float radius) {
    dotNode->addDot(dot, radius, kOpaqueWhite);
    drawInto(*baseTexture, *newDotOnly(dot, radius, dotNode->blendFunc()));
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
