/*
 * Cycles through a list of items. activate() advances the index through setSelectedIndex(), where
 * show() swaps the child, and then calls back. Selection is passed on to the current item alone,
 * but the enabled state to all of them, so a hidden one is up to date when its turn comes.
 */
#include "engine/ui/MenuItemToggle.h"

#include <cassert>

namespace engine {

Ref<MenuItemToggle> MenuItemToggle::create(std::vector<Ref<MenuItem>> states, Callback callback) {
    return makeRef<MenuItemToggle>(std::move(states), std::move(callback));
}

MenuItemToggle::MenuItemToggle(std::vector<Ref<MenuItem>> states, Callback callback)
    : states_(std::move(states)) {
    // Nulls must go first, as show() and setEnabled() dereference entries unchecked.
    std::erase(states_, nullptr);
    assert(!states_.empty() && "MenuItemToggle: give it at least one state item");
    setCallback(std::move(callback));
    if (!states_.empty()) show(0);
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    if (index < states_.size() && index != index_) show(index);
}

void MenuItemToggle::show(size_t index) {
    // In the constructor's call the old item is the first state, not yet a child, hence the parent
    // check. Removing without cleanup keeps its actions and timers.
    if (MenuItem* old = selectedItem(); old && old->parent() == this) removeChild(old, false);
    index_ = index;
    MenuItem& shown = *states_[index_];
    setContentSize(shown.contentSize());
    shown.setAnchorPoint({0.5f, 0.5f});
    shown.setPosition({contentSize().width / 2, contentSize().height / 2});
    addChild(states_[index_]);
}

MenuItem* MenuItemToggle::selectedItem() const {
    return index_ < states_.size() ? states_[index_].get() : nullptr;
}

void MenuItemToggle::activate() {
    if (!isEnabled() || states_.empty()) return;
    // With three states, index 2 goes to (2 + 1) % 3 = 0. With one state nothing is swapped, but
    // the callback still runs.
    setSelectedIndex((index_ + 1) % states_.size());
    callBack();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* item = selectedItem()) item->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* item = selectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& s : states_) s->setEnabled(enabled);
}

}  // namespace engine
