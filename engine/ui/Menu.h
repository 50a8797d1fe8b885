#pragma once

#include <vector>

#include "engine/input/InputDispatcher.h"
#include "engine/ui/MenuItem.h"

namespace engine {

struct Touch;

// A row (or any arrangement) of buttons. The menu owns its items as children and places them
// in its own space: a menu at (0, 0) with anchor (0, 0) puts its items where the parent
// would. It listens for touches while it is in the running scene, with scene-graph priority,
// and swallows the touches it takes.
//
// A touch is taken only while the menu, every ancestor and the item under the finger are
// visible and the menu and that item are enabled; opacity does not matter. The item is
// selected while the finger is on it and activated when the finger lifts on it (sliding
// onto another item selects that one instead). One finger at a time.
class Menu : public Node {
public:
    static Ref<Menu> create(std::vector<Ref<MenuItem>> items = {});
    explicit Menu(std::vector<Ref<MenuItem>> items);

    void addItem(Ref<MenuItem> item, int z = 0);
    // The items in the order added.
    std::vector<MenuItem*> items() const;

    // A disabled menu takes no touch; a touch in progress ends without activating.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Lays the items out side by side, `padding` apart, the row centred on the menu's origin.
    void alignItemsHorizontally(float padding = 5);

    // The visible, enabled item under `worldPoint`, the one drawn on top first.
    MenuItem* itemAt(Vec2 worldPoint);

    void onEnter() override;
    void onExit() override;

private:
    friend struct TouchHandlers;  // forwards the listener's phases to the members below
    bool began(const Touch& touch);
    void moved(const Touch& touch);
    void ended(const Touch& touch);
    void cancelled(const Touch& touch);
    void select(MenuItem* item);

    bool enabled_ = true;
    // Where the listener is, from onEnter to onExit: the dispatcher of the running scene.
    InputDispatcher* input_ = nullptr;
    ListenerId listener_ = 0;
    int finger_ = -1;  // the touch being followed, -1 for none
    Ref<MenuItem> selectedItem_;
};

}  // namespace engine
