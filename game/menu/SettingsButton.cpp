/*
 * Builds the in-game buttons as menus under one layer and wires each to its click handler.
 * Construction only names the layer and records the window size; addSettingsButton() does the
 * rest, after the layer has been added to its parent, because the dialog layer is looked up among
 * the parent's children. The build steps leave plain pointers in fields, which the fan-out, the
 * next-button routing and finally the photo capture work on.
 */
#include "game/menu/SettingsButton.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/dialogs/DialogHelper.h"
#include "game/services/Art.h"
#include "game/services/GameLog.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"

using engine::MenuItem;
using engine::Ref;

namespace {

engine::Vec2 at(float x, float y) {
    return MultiRes::getMultiResStretch(x, y);
}

Ref<engine::MenuItemImage> button(const std::string& normal, const std::string& pressed,
                                  MenuItem::Callback action) {
    auto item = Art::button(normal, pressed, std::move(action));
    MultiRes::doMultiResAverage(item.get());
    return item;
}

// A switch shows its state in both pictures.
const char* switchPicture(settings::BoolKey off, const char* onPath, const char* offPath) {
    // The stored flag means "off", so true picks offPath: with kSfxOff set, the sound button
    // starts as btns/sfx-off.png. It is read only while building; later taps swap the pictures in
    // the click handlers.
    return settings::read(off) ? offPath : onPath;
}

}  // namespace

Ref<SettingsButton> SettingsButton::create() {
    return engine::makeRef<SettingsButton>();
}

SettingsButton::SettingsButton() : engine::Layer(MultiRes::windowSize()) {
    setName("SettingsButton");
    winSize_ = MultiRes::windowSize();
}

// The photo capture comes last because it copies the menu and camera item pointers; built earlier,
// it would be handed nulls.
void SettingsButton::addSettingsButton() {
    addSettingsToggle();
    addSettingsMenu();
    addNextButton();
    findDialogHelper();
    addFinalMenuButtons();
    addPhotoCapture();
}

void SettingsButton::addSettingsToggle() {
    // Art::button rather than button(), which would fit each picture here and then again with the
    // whole toggle.
    auto closed = Art::button("btns/settings.png", "btns/settingss.png");
    auto open = Art::button("btns/settingss.png", "btns/settings.png");
    // The order must match kToggleClosed (0) and kToggleOpen (1), since closeMenu() compares the
    // selected index with them.
    auto toggle = engine::MenuItemToggle::create({closed, open},
                                                 [this](MenuItem&) { settingsButtonClicked(); });
    // Fitted as a whole: the toggle takes its state pictures' size as its own hit area.
    MultiRes::doMultiResAverage(toggle.get());
    auto menu = engine::Menu::create({toggle});
    menu->setPosition(at(40, 793));
    addChild(menu, 1);
    settingsToggle_ = toggle.get();
    settingsToggleMenu_ = menu.get();
}

// The item order decides the places: openingMove() sends items 0 and 1 to the right and the rest
// down, so the like button, item 5, ends 4 * 78 = 312 units below the origin.
void SettingsButton::addSettingsMenu() {
    auto music = button(switchPicture(settings::kMfxOff, "btns/mfx.png", "btns/mfx-off.png"),
                        switchPicture(settings::kMfxOff, "btns/mfx.png", "btns/mfx-off.png"),
                        [this](MenuItem& s) { musicButtonClicked(s); });
    auto sound = button(switchPicture(settings::kSfxOff, "btns/sfx.png", "btns/sfx-off.png"),
                        switchPicture(settings::kSfxOff, "btns/sfx.png", "btns/sfx-off.png"),
                        [this](MenuItem& s) { soundButtonClicked(s); });
    auto home =
        button("btns/home.png", "btns/homes.png", [this](MenuItem&) { homeButtonClicked(); });
    auto rate =
        button("btns/rate.png", "btns/rates.png", [this](MenuItem&) { rateUsButtonClicked(); });
    auto camera =
        button("btns/camera.png", "btns/cameras.png", [this](MenuItem&) { cameraButtonClicked(); });
    auto like =
        button("btns/fblike.png", "btns/fblikes.png", [this](MenuItem&) { fbLikeButtonClicked(); });
    // Not aligned: every button waits at the menu's origin, under the settings button, until
    // the fan-out moves it.
    auto menu = engine::Menu::create({music, sound, home, rate, camera, like});
    // The same point as the toggle's menu, so moving an item to {0, 0} on closing tucks it behind
    // the settings button.
    menu->setPosition(at(40, 793));
    // settingsButtonClicked() chooses between opening and closing by this visibility, so it must
    // start hidden, in step with the toggle's closed state.
    menu->setVisible(false);
    addChild(menu, 0);
    settingsMenu_ = menu.get();
    cameraItem_ = camera.get();
}

void SettingsButton::addNextButton() {
    auto next =
        button("btns/next.png", "btns/nexts.png", [this](MenuItem& s) { nextButtonClicked(s); });
    next->setTag(kNextButtonTag);
    auto menu = engine::Menu::create({next});
    // One 78-unit step below the settings button. Opening six buttons drops it by 312 to 403, one
    // step under the like button at 481.
    nextMenuHome_ = at(40, 715);
    menu->setPosition(nextMenuHome_);
    menu->setVisible(false);
    addChild(menu, 0);
    nextMenu_ = menu.get();
}

void SettingsButton::findDialogHelper() {
    Node* owner = parent();
    Node* found = owner ? owner->childByTag(DialogHelper::kLayerTag) : nullptr;
    // A missing parent, a missing child and a child of another type all end as null here, which
    // the home and restart handlers check before use.
    dialogHelper_ = dynamic_cast<DialogHelper*>(found);
    if (!dialogHelper_) {
        GameLog::warning("SettingsButton",
                         engine::str("no dialog layer (tag ", DialogHelper::kLayerTag,
                                     ") beside the buttons; home only logs"));
    }
}

// The capture keeps plain pointers into the menus: they are this layer's children, and a
// pending save holds this layer.
void SettingsButton::addPhotoCapture() {
    PhotoControls controls;
    controls.settingsLayer = this;
    controls.cameraItem = cameraItem_;
    controls.settingsMenu = settingsMenu_;
    controls.settingsToggleMenu = settingsToggleMenu_;
    controls.nextMenu = nextMenu_;
    controls.finalMenu = finalMenu_;
    controls.moreApps = [this] { moreAppsButtonClicked(); };
    photoCapture_ = PhotoCapture::create(std::move(controls));
    // Hands over a subject given before the build; one given later reaches the capture through
    // setPhotoSubject().
    photoCapture_->setSubject(photoSubject_);
}

void SettingsButton::setPhotoSubject(PhotoSubject* subject) {
    photoSubject_ = subject;
    if (photoCapture_) photoCapture_->setSubject(subject);
}

// Visibility plays no part, so pressNextButton() also works while the next menu is hidden.
engine::MenuItem* SettingsButton::nextButton() const {
    if (!nextMenu_ || nextMenu_->children().empty()) return nullptr;
    return dynamic_cast<engine::MenuItem*>(nextMenu_->children().front().get());
}
