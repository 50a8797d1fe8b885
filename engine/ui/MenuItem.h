#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

// One button of a Menu. The menu selects an item when a touch begins on it, unselects it when
// the touch leaves it or ends, and activates it when the touch ends still on it; activate()
// does the same as such a tap. A disabled item takes no tap and activates no callback.
//
// Items are placed by their centre (anchor 0.5, 0.5) and pass their opacity and tint on to
// their pictures. The callback may remove the item, its menu or the whole scene.
class MenuItem : public Node {
public:
    using Callback = std::function<void(MenuItem& sender)>;

    void setCallback(Callback callback) { callback_ = std::move(callback); }

    // What a tap does: calls back (a toggle first switches its state). Nothing when disabled.
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }

    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // Whether `worldPoint` falls on the item's content rectangle (its edges included).
    bool contains(Vec2 worldPoint) const;

protected:
    MenuItem();
    void callBack();

private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
