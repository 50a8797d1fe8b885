// The look of a makeup item: building the default look and choosing a sub-item.
#include "engine/render/Texture.h"
#include "game/catalogue/MakeupItem.h"
#include "game/services/Art.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"

using engine::BlendFunc;
using engine::Ref;
using engine::Sprite;

namespace {

// Sub-item 1 is both the default look and the first selection.
constexpr int kDefaultSubItem = 1;
// The bottle of a tool carries the tool's tag plus this.
constexpr int kBottleTagOffset = 100;

// A bar picture the entry does not name is absent, like a missing file.
Ref<Sprite> barSprite(const std::string& file) {
    return file.empty() ? nullptr : Art::sprite(file);
}

}  // namespace

void MakeupItem::addDefaultItem(engine::Node* parentNode, engine::Node* pageNode) {
    addLook(parentNode);
    addBarSprites(pageNode);
}

std::vector<std::string> MakeupItem::defaultPictures() const {
    std::vector<std::string> pictures{lookPath(kDefaultSubItem)};
    for (const std::string* file :
         {&applierName, hasBottle ? &bottleName : nullptr, hasShadow ? &shadowName : nullptr}) {
        if (file && !file->empty()) pictures.push_back(*file);
    }
    return pictures;
}

void MakeupItem::addLook(engine::Node* parentNode) {
    if (!parentNode) return;
    if (maskable) {
        addPaintedLook(parentNode);
    } else if (removable) {
        addRubOffLook(parentNode);
    } else {
        addPlainLook(parentNode);
    }
}

void MakeupItem::addPaintedLook(engine::Node* parentNode) {
    itemSprite = Art::sprite(lookPath(kDefaultSubItem));
    resetDots(maskImageRotation, BlendFunc::premultipliedOver());
    if (!itemSprite) return;
    itemSprite->setBlendFunc(BlendFunc::stencil());
    baseTexture = makeLayer();
    paintTexture = makeLayer();
    painter.emplace(paintTexture);
    // Same z-order, added later: the paint layer draws above the base layer.
    parentNode->addChild(baseTexture, zOrder);
    parentNode->addChild(paintTexture, zOrder);
    // Drawn into a layer, the sprite now covers it exactly.
    itemSprite->setAnchorPoint({0, 0});
    itemSprite->setPosition(0, 0);
}

void MakeupItem::addRubOffLook(engine::Node* parentNode) {
    itemSprite = Art::sprite(lookPath(kDefaultSubItem));
    resetDots(maskImageRotation, BlendFunc::erase());
    if (!itemSprite) return;
    baseTexture = makeLayer();
    parentNode->addChild(baseTexture, zOrder);
    itemSprite->setAnchorPoint({0, 0});
    itemSprite->setPosition(0, 0);
    drawInto(*baseTexture, *itemSprite);
}

void MakeupItem::addPlainLook(engine::Node* parentNode) {
    Ref<Sprite> sprite = Art::sprite(lookPath(kDefaultSubItem));
    if (!sprite) return;
    sprite->setAnchorPoint(anchorPoint);
    if (isLocal) {
        sprite->setPosition(position);
    } else {
        multiResObject(sprite.get());
        sprite->setPosition(MultiRes::getMultiResX(position.x), MultiRes::getMultiResY(position.y));
    }
    parentNode->addChild(sprite, zOrder);
    itemSprite = sprite;
}

void MakeupItem::addBarSprites(engine::Node* pageNode) {
    if (!pageNode) return;
    applier = barSprite(applierName);
    if (applier) {
        applier->setPosition(applierPosition);
        pageNode->addChild(applier, 1, itemCode);
    }
    if (hasBottle) {
        if (Ref<Sprite> bottle = barSprite(bottleName)) {
            bottle->setPosition(bottlePosition);
            pageNode->addChild(bottle, 0, itemCode + kBottleTagOffset);
        }
    }
    if (hasShadow) {
        shadow = barSprite(shadowName);
        if (shadow) {
            shadow->setPosition(shadowPosition);
            pageNode->addChild(shadow, 0);
        }
    }
}

void MakeupItem::applySubItem(int subItemNumber, bool withEffects) {
    Sfx::playsoundeffect("mfx/itemapply.mp3", false);
    if (subItemNumber == selectedSubItemNum) return;
    if (maskable) {
        applyPaintedSubItem(subItemNumber);
    } else if (removable) {
        applyRubOffSubItem(subItemNumber);
    } else {
        applyPlainSubItem(subItemNumber, withEffects);
    }
    selectedSubItemNum = subItemNumber;
    if (isApplierChangable) followApplierTexture(subItemNumber);
    // Pictures still shown stay alive through their sprites; the rest is let go, so that
    // browsing many variants does not pile textures up.
    Art::forgetCached();
}

// What has been painted so far is baked into the base layer; the new colour shows only where
// the player paints next. Without the new picture the item keeps its current look.
void MakeupItem::applyPaintedSubItem(int subItemNumber) {
    Ref<Sprite> sprite = Art::sprite(lookPath(subItemNumber));
    if (!sprite || !paintTexture || !baseTexture) return;
    resetDots(0, BlendFunc::premultipliedOver());
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);
    sprite->setBlendFunc(BlendFunc::stencil());
    itemSprite = sprite;
    bakePaintIntoBase();
    redrawPaintLayer();
}

// The new variant is drawn over what is left of the previous one.
void MakeupItem::applyRubOffSubItem(int subItemNumber) {
    Ref<Sprite> sprite = Art::sprite(lookPath(subItemNumber));
    if (!sprite || !baseTexture) return;
    itemSprite = sprite;
    resetDots(maskImageRotation, BlendFunc::erase());
    itemSprite->setAnchorPoint({0, 0});
    itemSprite->setPosition(0, 0);
    drawInto(*baseTexture, *itemSprite);
}

void MakeupItem::followApplierTexture(int subItemNumber) {
    if (!applier) return;
    if (Ref<engine::Texture> texture = Art::texture(applierPath(subItemNumber))) {
        applier->setTexture(texture);
    }
}
