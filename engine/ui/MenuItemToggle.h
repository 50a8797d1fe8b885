#pragma once

#include <vector>

#include "engine/ui/MenuItem.h"

namespace engine {

// An item with states, each shown by an item of its own (two for an on/off switch).
// Activating it, by a tap or by activate(), first moves to the next state (after the last
// comes the first) and then calls back, so the callback reads the new state. Only the current
// state's item is a child; the others are kept aside. The states' own callbacks are not used.
class MenuItemToggle : public MenuItem {
public:
    static Ref<MenuItemToggle> create(std::vector<Ref<MenuItem>> states, Callback callback = {});

    size_t selectedIndex() const { return index_; }
    // Shows state `index` without calling back.
    void setSelectedIndex(size_t index);
    MenuItem* selectedItem() const;
    size_t stateCount() const { return states_.size(); }

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    MenuItemToggle(std::vector<Ref<MenuItem>> states, Callback callback);

private:
    void show(size_t index);

    std::vector<Ref<MenuItem>> states_;
    size_t index_ = 0;
};

}  // namespace engine
