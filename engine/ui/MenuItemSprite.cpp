/*
 * Keeps up to three pictures as children and shows the one that suits the item's state. The
 * picture setters go through replace(), while state changes are stored by the base class first;
 * both ways end in showPicture(), which reads that state and sets the visibility of each picture
 * present.
 */
#include "engine/ui/MenuItemSprite.h"

namespace engine {

Ref<MenuItemSprite> MenuItemSprite::create(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled,
                                           Callback callback) {
    return makeRef<MenuItemSprite>(std::move(normal), std::move(selected), std::move(disabled),
                                   std::move(callback));
}

MenuItemSprite::MenuItemSprite(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled,
                               Callback callback) {
    setCallback(std::move(callback));
    setNormalImage(std::move(normal));
    setSelectedImage(std::move(selected));
    setDisabledImage(std::move(disabled));
}

void MenuItemSprite::setNormalImage(Ref<Node> picture) {
    replace(normal_, std::move(picture));
    setContentSize(normal_ ? normal_->contentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Ref<Node> picture) {
    replace(selected_, std::move(picture));
}
void MenuItemSprite::setDisabledImage(Ref<Node> picture) {
    replace(disabled_, std::move(picture));
}

void MenuItemSprite::replace(Ref<Node>& slot, Ref<Node> picture) {
    // Without this, setting the same picture again would remove it with cleanup, stopping its
    // actions, and then add it back.
    if (slot == picture) return;
    if (slot) removeChild(slot.get());
    slot = std::move(picture);
    if (slot) {
        slot->setAnchorPoint({0, 0});
        slot->setPosition({0, 0});
        addChild(slot);
    }
    showPicture();
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showPicture();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showPicture();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showPicture();
}

void MenuItemSprite::showPicture() {
    Node* shown = normal_.get();
    // An item disabled while selected shows the disabled picture, or the normal one if there is
    // none: the selected picture also needs the item enabled.
    if (!isEnabled() && disabled_) shown = disabled_.get();
    if (isEnabled() && isSelected() && selected_) shown = selected_.get();
    for (Node* p : {normal_.get(), selected_.get(), disabled_.get()}) {
        if (p) p->setVisible(p == shown);
    }
}

}  // namespace engine
