// The catalogue records of the makeup scene.
#include "engine/base/Log.h"
#include "game/makeup/Makeup.h"
#include "game/services/GameLog.h"

void Makeup::initMakeupItems() {
    makeupItems_ = catalogue::readMakeupItems();
    // The same records, shared by reference, go in first, so a search of `items` meets makeup
    // before dressing.
    for (const auto& item : makeupItems_) items.push_back(item);
    if (items.empty()) {
        GameLog::warning("makeup", "no makeup items: nothing to pick and no variants to show");
        return;
    }
    currentItem = items.front();
}

// Needs the bar built first, since the tools are placed on its pages.
void Makeup::addDefaultItems() {
    catalogue::addDefaultItems(makeupItems_, *this,
                               [this](int page) { return toolBar_->page(page); });
}

void Makeup::readDressingItems() {
    dressingItems_ = catalogue::readDressingItems();
}

void Makeup::initDressingItems() {
    // Takes the records out of the member, so they can be placed only once per reading.
    catalogue::DressingItems dressing = std::move(dressingItems_);
    if (dressingLayer) {
        catalogue::addDefaultDressingItems(dressing, makeupItems_, *dressingLayer,
                                           [this](int page) { return toolBar_->page(page); });
    }
    // Without a dressing layer the records still join `items`, just with nothing placed.
    for (const auto& item : dressing) items.push_back(item);
}

// Searches the makeup records alone, so a dressing code gives null here though getItemNode() finds
// it.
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
