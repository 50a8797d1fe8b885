/*
 * Follows one finger over the items and turns it into selection and activation. began() claims a
 * touch only when itemAt() finds an item under it; moved(), ended() and cancelled() then ignore a
 * touch whose id is not finger_. Changes of the highlighted item go through select(), and onExit()
 * drops both finger and selection, so a menu that enters a scene again starts afresh.
 */
#include "engine/ui/Menu.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

Ref<Menu> Menu::create(std::vector<Ref<MenuItem>> items) {
    return makeRef<Menu>(std::move(items));
}

Menu::Menu(std::vector<Ref<MenuItem>> items) {
    setCascadesOpacity(true);
    setCascadesColor(true);
    for (auto& item : items) {
        if (item) addItem(std::move(item));
    }
}

void Menu::addItem(Ref<MenuItem> item, int z) {
    addChild(std::move(item), z);
}

std::vector<MenuItem*> Menu::items() const {
    std::vector<MenuItem*> out;
    for (const auto& c : children()) {
        if (auto* item = dynamic_cast<MenuItem*>(c.get())) out.push_back(item);
    }
    return out;
}

void Menu::alignItemsHorizontally(float padding) {
    auto row = items();
    float width = 0;
    for (MenuItem* item : row) width += item->contentSize().width * item->scaleX() + padding;
    // The padding counted after the last item is taken off before halving. Widths 40 and 60 with
    // padding 5 give width 110 and x = -52.5, so the centres land at -32.5 and 22.5.
    float x = -(width - padding) / 2;
    for (MenuItem* item : row) {
        float w = item->contentSize().width * item->scaleX();
        item->setPosition({x + w / 2, 0});
        x += w + padding;
    }
}

MenuItem* Menu::itemAt(Vec2 worldPoint) {
    const auto& order = sortedChildren();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        if (item && item->isVisible() && item->isEnabled() && item->contains(worldPoint)) {
            return item;
        }
    }
    return nullptr;
}

// --- touches ---

void Menu::onEnter() {
    Node::onEnter();
    input_ = &runningDirectorOf(*this).input();
    listener_ = input_->addTouchListener(this, TouchHandlers::forwardingTo(this, true));
}

void Menu::onExit() {
    if (input_) input_->removeListener(listener_);
    input_ = nullptr;
    listener_ = 0;
    select(nullptr);
    finger_ = -1;
    Node::onExit();
}

bool Menu::began(const Touch& touch) {
    if (finger_ >= 0 || !enabled_ || !isVisibleInTree()) return false;
    MenuItem* item = itemAt(touch.location);
    if (!item) return false;
    finger_ = touch.id;
    select(item);
    return true;
}

void Menu::moved(const Touch& touch) {
    if (touch.id != finger_) return;
    select(itemAt(touch.location));
}

void Menu::ended(const Touch& touch) {
    if (touch.id != finger_) return;
    finger_ = -1;
    // Held here because select(nullptr) lets go of the menu's own reference, while the item is
    // still needed for the hit test and activate().
    Ref<MenuItem> item = selectedItem_;
    select(nullptr);
    // The finger must still be on the item, and the menu still willing.
    if (item && enabled_ && isVisibleInTree() && itemAt(touch.location) == item.get()) {
        item->activate();
    }
}

void Menu::cancelled(const Touch& touch) {
    if (touch.id != finger_) return;
    finger_ = -1;
    select(nullptr);
}

void Menu::select(MenuItem* item) {
    // Without this return, each move within one item would call unselected() and selected() on it
    // again.
    if (selectedItem_ == item) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

}  // namespace engine
