#include "engine/ui/MenuItem.h"

namespace engine {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadesOpacity(true);
    setCascadesColor(true);
}

void MenuItem::activate() {
    if (isEnabled()) callBack();
}

void MenuItem::callBack() {
    if (!callback_) return;
    Ref<MenuItem> hold(this);  // the callback may remove this item from the tree
    Callback fn = callback_;   // ... or replace the callback
    fn(*this);
}

bool MenuItem::contains(Vec2 worldPoint) const {
    // An item of no size (its picture failed to load) has no point to hit.
    if (contentSize().width <= 0 || contentSize().height <= 0) return false;
    return Rect({0, 0}, contentSize()).contains(convertToNodeSpace(worldPoint));
}

}  // namespace engine
