// Opening and closing the settings menu: the buttons fan out of the settings button and back.
#include <cassert>
#include <cstddef>

#include "engine/actions/Actions.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/menu/SettingsButton.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"

namespace {

constexpr float kStep = 78;  // reference units between two fanned-out buttons
constexpr double kLock = 0.3;
constexpr double kOpenTime = 0.3;
constexpr double kCloseTime = 0.12;

// Where button i goes when the menu opens: music and sound effects to the right, the others
// down a column. Closing moves it back by the opposite distance.
engine::Vec2 openingMove(size_t i) {
    if (i == 0) return {MultiRes::getMultiResX(kStep), MultiRes::getMultiResY(0)};
    if (i == 1) return {MultiRes::getMultiResX(2 * kStep), MultiRes::getMultiResY(0)};
    return {MultiRes::getMultiResX(0), MultiRes::getMultiResY(-kStep * float(i - 1))};
}

// How far the next button drops below the column of n buttons (two of which stand in the
// row), in reference units.
float nextButtonDrop(size_t n) {
    if (n == 1) return kStep;
    if (n == 2) return 0;
    return kStep * float(n - 2);
}

}  // namespace

void SettingsButton::settingsButtonClicked() {
    assert(settingsMenu_ && "SettingsButton: call addSettingsButton() before using the menu");
    if (!settingsMenu_) return;
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    setMenuEnabled(false);
    if (settingsMenu_->isVisible()) {
        shutMenu();
    } else {
        openMenu();
    }
    lockWhileMoving();
}

// Also while the fan-out is locked, opening: the toggle refuses taps then, but a switch of
// screens must not leave the menu fanned out over the next one.
void SettingsButton::closeMenu() {
    if (!settingsMenu_ || !settingsMenu_->isVisible()) return;
    if (settingsToggle_->selectedIndex() != kToggleOpen) return;  // already closing
    if (settingsToggle_->isEnabled()) {
        settingsToggle_->activate();
        return;
    }
    settingsToggle_->setSelectedIndex(kToggleClosed);
    settingsButtonClicked();
}

// The moves go to where the buttons belong rather than by a distance, and replace any move
// still running, so that a close cut into an opening still brings every button home.
void SettingsButton::openMenu() {
    using namespace engine;
    settingsMenu_->stopAllActions();  // a hide left from the last close
    settingsMenu_->setVisible(true);
    std::vector<MenuItem*> buttons = settingsMenu_->items();
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->stopAllActions();
        buttons[i]->runAction(easeElasticOut(moveTo(kOpenTime, openingMove(i)), 1.0f));
    }
    float drop = nextButtonDrop(buttons.size());
    nextMenu_->stopAllActions();
    nextMenu_->runAction(easeElasticOut(
        moveTo(kOpenTime,
               nextMenuHome_ + Vec2{MultiRes::getMultiResX(0), MultiRes::getMultiResY(-drop)}),
        1.0f));
}

void SettingsButton::shutMenu() {
    using namespace engine;
    std::vector<MenuItem*> buttons = settingsMenu_->items();
    for (MenuItem* button : buttons) {
        button->stopAllActions();
        button->runAction(easeBackIn(moveTo(kCloseTime, {0, 0})));
    }
    settingsMenu_->runAction(sequence({delay(kLock), hide()}));
    nextMenu_->stopAllActions();
    nextMenu_->runAction(easeElasticIn(moveTo(kCloseTime, nextMenuHome_), 0.5f));
}

// One lock at a time: a close cut into an opening's lock starts the lock afresh.
void SettingsButton::lockWhileMoving() {
    using namespace engine;
    settingsToggle_->stopAllActions();
    settingsToggle_->runAction(
        sequence({delay(kLock), callFunc([this] { setMenuEnabled(true); })}));
}

void SettingsButton::setMenuEnabled(bool enabled) {
    settingsToggle_->setEnabled(enabled);
    settingsMenu_->setEnabled(enabled);
}
