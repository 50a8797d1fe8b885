#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemToggle;
}  // namespace engine

class DialogHelper;
class Makeup;

// The in-game buttons a gameplay scene puts over its content: the settings button in the
// top-left corner, which fans a menu of six buttons out of itself (music and sound effects in
// a row to its right; home, rate, camera and like page in a column below it), the next
// button below it, and the final menu of the makeup scene's final screen.
//
// The owning gameplay layer adds this layer, then calls addSettingsButton(); by then its
// dialog layer must be its child with tag 777 (without one, home and restart only log). The
// menus are this layer's children; the fields are plain pointers into them.
//
// The fan-out is locked for 0.3 s after every opening or closing: neither the settings
// button nor the menu takes a tap while the buttons move.
class SettingsButton : public engine::Layer {
public:
    static constexpr int kDialogLayerTag = 777;
    static constexpr int kNextButtonTag = 1;

    static engine::Ref<SettingsButton> create();
    SettingsButton();

    // The makeup scene that owns this layer, set before the buttons are built; none in the
    // spa. Nothing here needs it yet: the next button's and the camera's routes will.
    void setMakeupLayer(Makeup* makeupLayer) { makeupLayer_ = makeupLayer; }
    Makeup* makeupLayer() const { return makeupLayer_; }

    // Builds every button and finds the dialog layer among the parent's children.
    void addSettingsButton();
    // Builds the final menu: empty and hidden until the final screen arrives.
    void addFinalMenuButtons();

    // Opens or closes the fan-out (the settings button's action).
    void settingsButtonClicked();
    // Closes the fan-out as a tap on the settings button would; nothing when it is closed.
    void closeMenu();

    void musicButtonClicked(engine::MenuItem& sender);
    void soundButtonClicked(engine::MenuItem& sender);
    void homeButtonClicked();
    void rateUsButtonClicked();
    void cameraButtonClicked();
    void fbLikeButtonClicked();
    void moreAppsButtonClicked();
    // Offers the restart dialog; no button of the menus leads here.
    void restartButtonClicked();
    void nextButtonClicked(engine::MenuItem& sender);

    engine::Size winSize() const { return winSize_; }
    engine::Menu* settingsMenu() const { return settingsMenu_; }
    engine::Menu* settingsToggleMenu() const { return settingsToggleMenu_; }
    engine::MenuItemToggle* settingsToggle() const { return settingsToggle_; }
    engine::MenuItem* cameraItem() const { return cameraItem_; }
    engine::Menu* finalMenu() const { return finalMenu_; }
    engine::Menu* nextMenu() const { return nextMenu_; }
    DialogHelper* dialogHelper() const { return dialogHelper_; }
    bool wasFinalMenuVisible() const { return wasFinalMenuVisible_; }

private:
    void addSettingsToggle();
    void addSettingsMenu();
    void addNextButton();
    void findDialogHelper();

    // The fan-out's two directions and the lock around them.
    void openMenu();
    void shutMenu();
    void lockWhileMoving();
    void setMenuEnabled(bool enabled);

    engine::Size winSize_;
    engine::Menu* settingsMenu_ = nullptr;
    engine::Menu* settingsToggleMenu_ = nullptr;
    engine::MenuItemToggle* settingsToggle_ = nullptr;
    engine::MenuItem* cameraItem_ = nullptr;
    bool wasFinalMenuVisible_ = false;
    DialogHelper* dialogHelper_ = nullptr;
    Makeup* makeupLayer_ = nullptr;
    engine::Menu* finalMenu_ = nullptr;
    engine::Menu* nextMenu_ = nullptr;
};
