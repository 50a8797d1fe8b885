// Making spa overlays and their catalogue fields.
#include "game/spa/SpaItem.h"
#include "game/services/Art.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "game/catalogue/CatalogueEntries.h"
#include "game/services/GameLog.h"

using engine::Ref;
using engine::Value;

namespace {

void logLeftOut(const catalogue::SpaItemEntry& entry, const char* why) {
    GameLog::warning(
        "spa", engine::str("overlay \"", entry.name, "\" (", entry.image, ") left out: ", why));
}

}  // namespace

SpaItem::SpaItem(Ref<engine::Texture> texture) : engine::Sprite(std::move(texture)) {}

Ref<SpaItem> SpaItem::create() {
    return engine::makeRef<SpaItem>();
}

Ref<SpaItem> SpaItem::createSpaItem(const char* file) {
    if (!file) return nullptr;
    Ref<engine::Texture> texture = Art::texture(file);
    if (!texture) return nullptr;  // the cache has said why
    return engine::makeRef<SpaItem>(std::move(texture));
}

// The steps and their order are the spa's own: place the item, set its fields, then build
// its layers. An entry with both flags is maskable.
Ref<SpaItem> SpaItem::createFromEntry(const Value& value, engine::Sprite* target) {
    // Read before the type check because every refusal below names the entry's name and picture in
    // its log line.
    auto entry = catalogue::readEntry<catalogue::SpaItemEntry>(value);
    if (!value.isMap()) {
        logLeftOut(entry, "the entry is not a dictionary");
        return nullptr;
    }
    if (!target) {
        logLeftOut(entry, "no sprite to put it on");
        return nullptr;
    }
    bool paints = entry.maskable, rubs = entry.removable;
    // Only the plain kind loads its picture here. For the other two a missing picture shows up
    // later, when the make call returns false.
    Ref<SpaItem> item = paints || rubs ? create() : createSpaItem(entry.image.c_str());
    if (!item) {
        logLeftOut(entry, "its picture cannot be loaded");
        return nullptr;
    }
    item->setPosition(entry.position);
    // Only the item gets the entry's tag. The layers are added later to the same target at the
    // same z-order, without it.
    target->addChild(item, entry.zOrder, entry.tag);
    item->setName(entry.name);
    item->setItemCode(entry.itemCode);
    // Must come before the make calls, which load the picture by this name.
    item->setImgName(entry.image);
    item->setPageNum(entry.pageNumber);
    item->setMaskable(paints);
    item->setRemovable(rubs);
    item->setMaskSize(entry.maskSize);
    item->setMaskPositionOffset(entry.maskImagePositionOffset);
    // Stays true for a plain item, which has no layers to build.
    bool made = true;
    if (paints) {
        made = item->makeMaskableItem(target, entry.position, entry.zOrder, entry.tag);
    } else if (rubs) {
        made = item->makeRemovableItem(target, entry.position, entry.zOrder, entry.tag);
    }
    if (!made) {
        // A make call that fails has added no layer yet, so taking out the item alone leaves the
        // target as it was.
        item->removeFromParent();
        logLeftOut(entry, "its picture cannot be loaded");
        return nullptr;
    }
    return item;
}

// Found through the base layer, which both layered kinds have. A plain item has none and gets
// null, although it is a child of the target itself.
engine::Node* SpaItem::getTargetSprite() const {
    return baseTexture ? baseTexture->parent() : nullptr;
}
