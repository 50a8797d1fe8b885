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

engine::Vec2 negated(engine::Vec2 v) {
    return {-v.x, -v.y};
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

void SettingsButton::closeMenu() {
    if (settingsMenu_ && settingsMenu_->isVisible()) settingsToggle_->activate();
}

void SettingsButton::openMenu() {
    using namespace engine;
    settingsMenu_->setVisible(true);
    std::vector<MenuItem*> buttons = settingsMenu_->items();
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->runAction(easeElasticOut(moveBy(kOpenTime, openingMove(i)), 1.0f));
    }
    float drop = nextButtonDrop(buttons.size());
    nextMenu_->runAction(easeElasticOut(
        moveBy(kOpenTime, {MultiRes::getMultiResX(0), MultiRes::getMultiResY(-drop)}), 1.0f));
}

void SettingsButton::shutMenu() {
    using namespace engine;
    std::vector<MenuItem*> buttons = settingsMenu_->items();
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->runAction(easeBackIn(moveBy(kCloseTime, negated(openingMove(i)))));
    }
    settingsMenu_->runAction(sequence({delay(kLock), hide()}));
    float drop = nextButtonDrop(buttons.size());
    nextMenu_->runAction(easeElasticIn(
        moveBy(kCloseTime, {MultiRes::getMultiResX(0), MultiRes::getMultiResY(drop)}), 0.5f));
}

void SettingsButton::lockWhileMoving() {
    using namespace engine;
    settingsToggle_->runAction(
        sequence({delay(kLock), callFunc([this] { setMenuEnabled(true); })}));
}

void SettingsButton::setMenuEnabled(bool enabled) {
    settingsToggle_->setEnabled(enabled);
    settingsMenu_->setEnabled(enabled);
}
