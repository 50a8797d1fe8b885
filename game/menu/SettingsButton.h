#pragma once

#include <cstddef>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "game/menu/FinalScreenHost.h"
#include "game/menu/PhotoCapture.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemToggle;
}  // namespace engine

class DialogHelper;

// The in-game buttons a gameplay scene puts over its content: the settings button in the
// top-left corner, which fans a menu of six buttons out of itself (music and sound effects in
// a row to its right; home, rate, camera and like page in a column below it), the next
// button below it, and the final menu of the makeup scene's final screen.
//
// The owning gameplay layer adds this layer, then calls addSettingsButton(); by then its
// dialog layer must be its child with tag DialogHelper::kLayerTag (without one, home and
// restart only log). The
// menus are this layer's children; the fields are plain pointers into them.
//
// The fan-out is locked for 0.3 s after every opening or closing: neither the settings
// button nor the menu takes a tap while the buttons move.
//
// The next button routes by the stored "Scene" (see SettingsButtonNext.cpp). Both camera
// buttons go to the layer's PhotoCapture, which works on the subject the scene gives
// (setPhotoSubject); without one the camera only clicks.
class SettingsButton : public engine::Layer {
public:
    // The next button's tag: forward, or back from the final screen.
    static constexpr int kNextButtonTag = 1;
    static constexpr int kBackButtonTag = 2;
    // The final screen's stars among the makeup layer's children.
    static constexpr int kFinalStarsTag = 301;

    static engine::Ref<SettingsButton> create();
    SettingsButton();

    // The makeup scene that owns this layer, set before the buttons are built; none in the
    // spa. The next button switches its final screen. It must outlive this layer (it is the
    // gameplay layer that owns it).
    void setMakeupLayer(FinalScreenHost* makeupLayer) { makeupLayer_ = makeupLayer; }
    FinalScreenHost* makeupLayer() const { return makeupLayer_; }
    // The scene the camera photographs; it must outlive this layer (it is usually the
    // gameplay layer that owns it). May be given before or after the buttons are built.
    void setPhotoSubject(PhotoSubject* subject);

    // Builds every button and finds the dialog layer among the parent's children.
    void addSettingsButton();
    // Builds the final menu (camera, rate, like page), hidden until the final screen.
    void addFinalMenuButtons();

    // Opens or closes the fan-out (the settings button's action).
    void settingsButtonClicked();
    // Closes the fan-out as a tap on the settings button would, also while it is locked
    // opening; nothing when it is closed or closing.
    void closeMenu();

    void musicButtonClicked(engine::MenuItem& sender);
    void soundButtonClicked(engine::MenuItem& sender);
    void homeButtonClicked();
    void rateUsButtonClicked();
    // Takes the photo (both camera buttons); closes its preview.
    void cameraButtonClicked();
    void crossButtonClicked();
    void fbLikeButtonClicked();
    void moreAppsButtonClicked();
    // Offers the restart dialog; no button of the menus leads here.
    void restartButtonClicked();
    // The next (or back) button's action; does nothing while the makeup scene's loading
    // overlay is pending, so that only its own switch changes screens.
    void nextButtonClicked(engine::MenuItem& sender);
    // The next button pressed by the scene itself, as a tap would (the makeup scene's overlay
    // entering the final screen, the spa's last page); false when it is not built.
    bool pressNextButton();
    // The makeup screen back from its final screen: the next button shows, forward, with its
    // next pictures. "Scene" then reads "Makeup", so a press opens the spa.
    void showNextButton();

    engine::Size winSize() const { return winSize_; }
    engine::Menu* settingsMenu() const { return settingsMenu_; }
    engine::Menu* settingsToggleMenu() const { return settingsToggleMenu_; }
    engine::MenuItemToggle* settingsToggle() const { return settingsToggle_; }
    engine::MenuItem* cameraItem() const { return cameraItem_; }
    engine::Menu* finalMenu() const { return finalMenu_; }
    engine::Menu* nextMenu() const { return nextMenu_; }
    // The first item of the next menu, the next button; null before it is built.
    engine::MenuItem* nextButton() const;
    PhotoCapture* photoCapture() const { return photoCapture_.get(); }
    DialogHelper* dialogHelper() const { return dialogHelper_; }
    // Whether the final menu was visible at the camera's last press (the photo's).
    bool wasFinalMenuVisible() const {
        return photoCapture_ && photoCapture_->wasFinalMenuVisible();
    }

private:
    // The settings toggle's states: its pictures say which way the next tap goes.
    static constexpr size_t kToggleClosed = 0, kToggleOpen = 1;

    void addSettingsToggle();
    void addSettingsMenu();
    void addNextButton();
    void findDialogHelper();
    void addPhotoCapture();

    // The final-screen switch of the next button (SettingsButtonNext.cpp).
    void enterFinalScreen(engine::MenuItem& sender);
    void leaveFinalScreen(engine::MenuItem& sender);
    void addFinalStars();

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
    DialogHelper* dialogHelper_ = nullptr;
    FinalScreenHost* makeupLayer_ = nullptr;
    engine::Menu* finalMenu_ = nullptr;
    engine::Menu* nextMenu_ = nullptr;
    // Where the next menu stands while the fan-out is closed.
    engine::Vec2 nextMenuHome_;
    PhotoSubject* photoSubject_ = nullptr;
    engine::Ref<PhotoCapture> photoCapture_;
};
