// What the buttons of the settings menu do.
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/dialogs/DialogHelper.h"
#include "game/menu/SettingsButton.h"
#include "game/services/Art.h"
#include "game/services/GameSettings.h"
#include "game/services/Sfx.h"

namespace {

constexpr const char* kClick = "mfx/btn.mp3";

void click() {
    Sfx::playsoundeffect(kClick, false);
}

// Both pictures of a switch show the same state.
void showSwitch(engine::MenuItem& sender, const std::string& path) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(&sender);
    if (!item) return;
    item->setNormalImage(Art::sprite(path));
    item->setSelectedImage(Art::sprite(path));
}

}  // namespace

void SettingsButton::musicButtonClicked(engine::MenuItem& sender) {
    click();
    if (settings::read(settings::kMfxOff)) {
        showSwitch(sender, "btns/mfx.png");
        Sfx::resumeBgSound();  // the track paused when the music went off, from where it was
    } else {
        showSwitch(sender, "btns/mfx-off.png");
        Sfx::pauseBgSound();
    }
    settings::flush();
}

void SettingsButton::soundButtonClicked(engine::MenuItem& sender) {
    if (settings::read(settings::kSfxOff)) {
        showSwitch(sender, "btns/sfx.png");
        settings::write(settings::kSfxOff, false);
        click();  // heard now that effects are on; switching them off is silent
    } else {
        showSwitch(sender, "btns/sfx-off.png");
        settings::write(settings::kSfxOff, true);
    }
    settings::flush();
}

void SettingsButton::homeButtonClicked() {
    click();
    CommunicationHelper::logEvent("HomeDialog Button Clicked");
    if (dialogHelper_) dialogHelper_->showMainMenuDialog();
}

void SettingsButton::rateUsButtonClicked() {
    click();
    settings::write(settings::kRateUs, true);
    CommunicationHelper::rateApp();
    CommunicationHelper::logEvent("Rate Button Clicked");
}

void SettingsButton::cameraButtonClicked() {
    if (photoCapture_) {
        photoCapture_->cameraButtonClicked();
        return;
    }
    // Only before the buttons are built: nothing to photograph with yet.
    Sfx::playsoundeffect("mfx/camera.mp3", false);
}

void SettingsButton::crossButtonClicked() {
    if (photoCapture_) photoCapture_->crossButtonClicked();
}

void SettingsButton::fbLikeButtonClicked() {
    click();
    CommunicationHelper::logEvent("FBLike Button Clicked");
    CommunicationHelper::fbLike();
}

void SettingsButton::moreAppsButtonClicked() {
    click();
    CommunicationHelper::logEvent("MoreApps Clicked");
    CommunicationHelper::showMoreApps();
}

void SettingsButton::restartButtonClicked() {
    click();
    CommunicationHelper::logEvent("RestartDialog Button Clicked");
    if (dialogHelper_) dialogHelper_->showRestartDialog();
}
