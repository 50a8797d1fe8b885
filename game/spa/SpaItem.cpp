// Making spa overlays and their catalogue fields.
#include "game/spa/SpaItem.h"

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/render/TextureCache.h"

using engine::Ref;
using engine::Value;

namespace {

// Turns one catalogue entry into an overlay on a target sprite. createFromEntry checks the entry
// and the target, makes a sprite of the right kind, adds it to the target, copies the fields and
// then has the layers built. Each of its failures is logged here with a reason and gives null.
void logLeftOut(const Value& entry, const char* why) {
    engine::Context::current().log().warning(
        "spa", engine::str("overlay \"", entry.stringAt("Name"), "\" (", entry.stringAt("Image"),
                           ") left out: ", why));
}

}  // namespace

SpaItem::SpaItem(Ref<engine::Texture> texture) : engine::Sprite(std::move(texture)) {}

Ref<SpaItem> SpaItem::create() {
    return engine::makeRef<SpaItem>();
}

Ref<SpaItem> SpaItem::createSpaItem(const char* file) {
    if (!file) return nullptr;
    Ref<engine::Texture> texture = engine::Context::current().textures().add(file);
    if (!texture) return nullptr;  // the cache has said why
    return engine::makeRef<SpaItem>(std::move(texture));
}

// The steps and their order are the spa's own: place the item, set its fields, then build
// its layers. An entry with both flags is maskable.
Ref<SpaItem> SpaItem::createFromEntry(const Value& entry, engine::Sprite* target) {
    if (!entry.isMap()) {
        logLeftOut(entry, "the entry is not a dictionary");
        return nullptr;
    }
    if (!target) {
        logLeftOut(entry, "no sprite to put it on");
        return nullptr;
    }
    bool paints = entry.boolAt("Maskable"), rubs = entry.boolAt("Removable");
    std::string image = entry.stringAt("Image");
    // The maskable and removable kinds start without a picture; theirs is loaded by the make calls
    // below, so a missing file shows up there as a false result.
    Ref<SpaItem> item = paints || rubs ? create() : createSpaItem(image.c_str());
    if (!item) {
        logLeftOut(entry, "its picture cannot be loaded");
        return nullptr;
    }
    engine::Vec2 position = entry.pointAt("Position");
    int zOrder = entry.intAt("ZOrder"), tag = entry.intAt("Tag");
    item->setPosition(position);
    target->addChild(item, zOrder, tag);
    item->setName(entry.stringAt("Name"));
    item->setItemCode(entry.intAt("Item Code"));
    // Has to come before the make calls, which load the picture by this name.
    item->setImgName(image);
    item->setPageNum(entry.intAt("Page Number"));
    item->setMaskable(paints);
    item->setRemovable(rubs);
    item->setMaskSize(entry.intAt("Mask Size"));
    item->setMaskPositionOffset(entry.pointAt("Mask Image Position Offset"));
    bool made = true;
    if (paints) {
        made = item->makeMaskableItem(target, position, zOrder, tag);
    } else if (rubs) {
        made = item->makeRemovableItem(target, position, zOrder, tag);
    }
    if (!made) {
        // The item is already a child of the target by now. The make calls return false before
        // adding a layer, so taking the item out restores the target.
        item->removeFromParent();
        logLeftOut(entry, "its picture cannot be loaded");
        return nullptr;
    }
    return item;
}

// The base layer is a direct child of the target, so its parent is the answer. A plain item has no
// layers and gives null.
engine::Node* SpaItem::getTargetSprite() const {
    return baseTexture ? baseTexture->parent() : nullptr;
}
