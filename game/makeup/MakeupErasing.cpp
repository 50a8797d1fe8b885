// The erasers of the tools bar: loading them, choosing what they erase, erasing, going home.
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/files/Plist.h"
#include "game/catalogue/CatalogueKeys.h"
#include "game/makeup/Makeup.h"

namespace {

constexpr const char* kEraserCatalogue = "MakeupEraserList.plist";
constexpr int kEraserTag = 10;
constexpr float kHomeSpeed = 1500;  // points per second

void warn(const std::string& text) {
    engine::Context::current().log().warning("makeup", text);
}

}  // namespace

void Makeup::adddMakeupErasers() {
    auto list = engine::readPlist(engine::Context::current().files(), kEraserCatalogue);
    if (!list || !list->isVector()) {
        warn(engine::str("'", kEraserCatalogue, "' cannot be read as a list: no erasers"));
        return;
    }
    size_t index = 0;
    for (const engine::Value& entry : list->asVector()) {
        if (entry.isMap()) catalogue::warnOutOfRange(entry, kEraserCatalogue, index);
        if (entry.isMap()) addEraser(entry);
        ++index;
    }
}

void Makeup::addEraser(const engine::Value& entry) {
    const std::string& image = entry.stringAt("Image Name");
    int category = entry.intAt("Category Code");
    int pageNumber = entry.intAt("Page Number");
    engine::Vec2 position = entry.pointAt("Position");
    engine::Vec2 holdOffset = entry.pointAt("Hold Position Offset");
    int size = entry.intAt("Size");
    bool hasBottle = entry.boolAt("HasBottle");
    const std::string& bottleName = entry.stringAt("Bottle Name");
    engine::Vec2 bottlePosition = entry.pointAt("Bottle Position");

    engine::Node* page = toolBar_->page(pageNumber);
    if (!page) {
        warn(engine::str("eraser '", image, "': no bar page ", pageNumber, "; not placed"));
        return;
    }
    auto eraser = MakeupEraser::createEraser(image.c_str());
    if (!eraser) return;  // the texture cache has logged why
    eraser->setPosition(position);
    eraser->setInitialPos(position);
    eraser->setCategoryCode(category);
    eraser->setPageNum(pageNumber);
    eraser->setHoldPositionOffset(holdOffset);
    eraser->setEraserSize(size);
    page->addChild(eraser, 1, kEraserTag);
    if (!hasBottle) return;
    if (auto bottle = engine::Sprite::create(bottleName)) {
        bottle->setScale(0.85f);
        bottle->setPosition(bottlePosition);
        page->addChild(bottle, 0);
    }
}

void Makeup::getItemsToBeErased() {
    if (!currentEraser) return;
    for (const auto& entry : items) {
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
    itemsToBeErased.clear();
    if (!currentEraser) return;
    engine::Vec2 home = currentEraser->getInitialPos();
    engine::Vec2 at = currentEraser->position();
    float distance = std::hypot(home.x - at.x, home.y - at.y);
    currentEraser->runAction(engine::easeOut(engine::moveTo(distance / kHomeSpeed, home), 1.0f));
}
