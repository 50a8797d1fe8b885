// The catalogue records of the makeup scene.
#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "game/makeup/Makeup.h"

void Makeup::initMakeupItems() {
    makeupItems_ = catalogue::readMakeupItems();
    for (const auto& item : makeupItems_) items.push_back(item);
    if (items.empty()) {
        engine::Context::current().log().warning(
            "makeup", "no makeup items: nothing to pick and no variants to show");
        return;
    }
    currentItem = items.front();
}

void Makeup::addDefaultItems() {
    catalogue::addDefaultItems(makeupItems_, *this,
                               [this](int page) { return toolBar_->page(page); });
}

void Makeup::initDressingItems() {
    // WAITING FOR THE DRESSING ITEMS: "DressingItemsList.plist" is read here, each entry's
    // look going under its parent's picture or the dressing layer and its tools on its page
    // (12 or 13), appended to `items` after the makeup items.
}

engine::Sprite* Makeup::getItem(int code) const {
    MakeupItem* item = catalogue::findItem(makeupItems_, code);
    return item ? item->getItemSprite() : nullptr;
}

MakeupNode* Makeup::getItemNode(int code) const {
    for (const auto& item : items) {
        if (item->getItemCode() == code) return item.get();
    }
    return nullptr;
}
