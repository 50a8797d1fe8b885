#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

// A menu item drawn by pictures: the normal one, and optionally one while selected and one
// while disabled (the normal picture stands in for a missing one). Pictures are any nodes,
// usually sprites. The item adopts them as children placed at its corner, so each must be a
// node of its own (two sprites of one file, not one sprite twice), and takes the normal
// picture's size as its own. Any picture can be replaced while the item is shown. A
// null normal picture (say, artwork that failed to load) leaves an item that is not drawn and
// cannot be hit.
class MenuItemSprite : public MenuItem {
public:
    static Ref<MenuItemSprite> create(Ref<Node> normal, Ref<Node> selected = nullptr,
                                      Ref<Node> disabled = nullptr, Callback callback = {});

    void setNormalImage(Ref<Node> picture);
    void setSelectedImage(Ref<Node> picture);
    void setDisabledImage(Ref<Node> picture);
    Node* normalImage() const { return normal_.get(); }
    Node* selectedImage() const { return selected_.get(); }
    Node* disabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    MenuItemSprite(Ref<Node> normal, Ref<Node> selected, Ref<Node> disabled, Callback callback);

private:
    void replace(Ref<Node>& slot, Ref<Node> picture);
    // Shows the one picture that fits the item's state.
    void showPicture();

    Ref<Node> normal_;
    Ref<Node> selected_;
    Ref<Node> disabled_;
};

}  // namespace engine
