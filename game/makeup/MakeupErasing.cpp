// The erasers of the tools bar: loading them, choosing what they erase, erasing, going home.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "game/catalogue/CatalogueEntries.h"
#include "game/catalogue/CatalogueKeys.h"
#include "game/makeup/Makeup.h"
#include "game/services/Art.h"
#include "game/services/GameFiles.h"
#include "game/services/GameLog.h"

namespace {

constexpr const char* kEraserCatalogue = catalogue::kEraserCatalogue;
// Shared by all erasers: the tag alone cannot tell one from another.
constexpr int kEraserTag = 10;
constexpr float kHomeSpeed = 1500;  // points per second

void warn(const std::string& text) {
    GameLog::warning("makeup", text);
}

}  // namespace

void Makeup::adddMakeupErasers() {
    auto list = GameFiles::readPlist(kEraserCatalogue);
    if (!list || !list->isVector()) {
        warn(engine::str("'", kEraserCatalogue, "' cannot be read as a list: no erasers"));
        return;
    }
    size_t index = 0;
    for (const engine::Value& entry : list->asVector()) {
        if (entry.isMap()) catalogue::warnOutOfRange(entry, kEraserCatalogue, index);
        if (entry.isMap()) addEraser(entry);
        // Counts entries that are not maps too, so a warning names the real place in the list:
        // after a bad entry 1, the next is still 2.
        ++index;
    }
}

// Reads one entry and places it on its bar page; without the page or the picture nothing is added,
// the bottle included.
void Makeup::addEraser(const engine::Value& value) {
    auto entry = catalogue::readEntry<catalogue::EraserEntry>(value);
    engine::Node* page = toolBar_->page(entry.pageNumber);
    if (!page) {
        warn(engine::str("eraser '", entry.imageName, "': no bar page ", entry.pageNumber,
                         "; not placed"));
        return;
    }
    auto eraser = MakeupEraser::createEraser(entry.imageName.c_str());
    if (!eraser) return;  // the texture cache has logged why
    eraser->setPosition(entry.position);
    // Dragging changes the position, so home is kept apart for putBackEraser() to return to.
    eraser->setInitialPos(entry.position);
    eraser->setCategoryCode(entry.categoryCode);
    eraser->setPageNum(entry.pageNumber);
    eraser->setHoldPositionOffset(entry.holdPositionOffset);
    eraser->setEraserSize(entry.size);
    page->addChild(eraser, 1, kEraserTag);
    if (!entry.hasBottle) return;
    if (auto bottle = Art::sprite(entry.bottleName)) {
        bottle->setScale(0.85f);
        bottle->setPosition(entry.bottlePosition);
        // Drawn at 0, under the eraser's 1, so the eraser shows in front of its bottle.
        page->addChild(bottle, 0);
    }
}

// Appends without clearing; putBackEraser() empties the list, so each pick-up needs its put-back
// or items would be listed twice.
void Makeup::getItemsToBeErased() {
    if (!currentEraser) return;
    for (const auto& entry : items) {
        // `items` mixes all kinds of records; the cast keeps those that are makeup items, and the
        // category then narrows them to what this eraser clears.
        auto* item = dynamic_cast<MakeupItem*>(entry.get());
        if (!item || item->getCategoryCode() != currentEraser->getCategoryCode()) continue;
        item->eraseSelected();
        itemsToBeErased.push_back(engine::Ref<MakeupItem>(item));
    }
}

void Makeup::eraseMakeup(engine::Vec2 point) {
    if (!currentEraser) return;
    for (const auto& item : itemsToBeErased)
        item->eraseMakeup(point, float(currentEraser->getEraserSize()));
}

void Makeup::putBackEraser() {
    // Cleared even when no eraser is held, so no item stays referenced from an earlier pick-up.
    itemsToBeErased.clear();
    if (!currentEraser) return;
    engine::Vec2 home = currentEraser->getInitialPos();
    engine::Vec2 at = currentEraser->position();
    float distance = std::hypot(home.x - at.x, home.y - at.y);
    // The time follows from the distance, so the glide has the same average speed from anywhere:
    // 750 points away takes 750 / 1500 = 0.5 s.
    currentEraser->runAction(engine::easeOut(engine::moveTo(distance / kHomeSpeed, home), 1.0f));
}
