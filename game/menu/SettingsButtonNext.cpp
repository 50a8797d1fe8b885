// The next button and the final menu. The next button routes by the stored "Scene": from the
// spa to a new makeup scene, from the makeup screen to the spa, and otherwise (the makeup
// scene's "FinalScene") between the makeup screen and its final screen, where it becomes a
// back button. It first shows on the final screen; from the makeup screen's return on it
// stays, forward, as the way to the spa.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/flow/Screens.h"
#include "game/menu/SettingsButton.h"
#include "game/services/Art.h"
#include "game/services/GameLog.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"
#include "game/services/ScreenChange.h"
#include "game/services/Sfx.h"

using engine::MenuItem;
using engine::Ref;

namespace {

constexpr double kRouteFadeSeconds = 1.0;
constexpr int kStarsZ = 14;
constexpr double kStarsAfter = 0.5;

void showPictures(MenuItem& sender, const char* normal, const char* pressed) {
    auto* item = dynamic_cast<engine::MenuItemSprite*>(&sender);
    if (!item) return;
    item->setNormalImage(Art::sprite(normal));
    item->setSelectedImage(Art::sprite(pressed));
}

// One of the final menu's large buttons: one picture for both states, at a screen position,
// with an optional decoration in the button's own space.
struct FinalButton {
    const char* picture;
    engine::Vec2 at;
    const char* decoration;
    engine::Vec2 decorationAt;
};

Ref<engine::MenuItemImage> finalButton(const FinalButton& b, MenuItem::Callback action) {
    auto item = Art::button(b.picture, b.picture, std::move(action));
    MultiRes::doMultiResAverage(item.get());
    item->setPosition(MultiRes::getMultiResX(b.at.x), MultiRes::getMultiResY(b.at.y));
    if (b.decoration) {
        if (auto decoration = Art::sprite(b.decoration)) {
            decoration->setPosition(b.decorationAt);
            item->addChild(decoration);
        }
    }
    return item;
}

}  // namespace

void SettingsButton::nextButtonClicked(MenuItem& sender) {
    if (makeupLayer_ && makeupLayer_->isOverlayPending()) {
        GameLog::info("SettingsButton", "next button: the loading overlay's switch comes first");
        return;
    }
    Sfx::playsoundeffect("mfx/btn.mp3", false);
    std::string scene = settings::read(settings::kScene);
    if (scene == "Spa") {
        ScreenChange::fade(kRouteFadeSeconds, screens::makeupScene());
    } else if (scene == "Makeup") {
        ScreenChange::fade(kRouteFadeSeconds, screens::spaScene());
    } else if (!makeupLayer_) {
        GameLog::warning("SettingsButton",
                         engine::str("next button: \"Scene\" is '", scene,
                                     "', and there is no makeup scene to switch"));
    } else if (sender.tag() == kNextButtonTag) {
        enterFinalScreen(sender);
    } else {
        leaveFinalScreen(sender);
    }
}

bool SettingsButton::pressNextButton() {
    MenuItem* next = nextButton();
    if (next) nextButtonClicked(*next);
    return next != nullptr;
}

void SettingsButton::enterFinalScreen(MenuItem& sender) {
    sender.setTag(kBackButtonTag);
    makeupLayer_->showFinalScreen();
    CommunicationHelper::logEvent("Final Scene");
    showPictures(sender, "btns/back.png", "btns/backs.png");
    addFinalStars();
}

// The final screen's stars, 0.5 s after it is entered.
void SettingsButton::addFinalStars() {
    Ref<engine::ParticleSystem> stars = Art::particles("Makeup/starlight.plist");
    if (!stars) return;
    MultiRes::doMultiResAverage(stars.get());
    stars->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(480));
    stars->setVisible(false);
    makeupLayer_->finalScreenLayer()->addChild(stars, kStarsZ, kFinalStarsTag);
    stars->runAction(engine::sequence({engine::delay(kStarsAfter), engine::show()}));
}

// The button keeps its back pictures under the overlay; the makeup screen's return shows it
// forward again (showNextButton).
void SettingsButton::leaveFinalScreen(MenuItem& sender) {
    sender.setTag(kNextButtonTag);
    makeupLayer_->finalScreenLayer()->removeChildByTag(kFinalStarsTag);
    makeupLayer_->showLoading(false);
    CommunicationHelper::logEvent("Back From Final Scene");
}

// Without this the returned makeup screen hid the button, and the spa had no way in that a
// player would find.
void SettingsButton::showNextButton() {
    MenuItem* next = nextButton();
    if (!next) return;
    next->setTag(kNextButtonTag);
    showPictures(*next, "btns/next.png", "btns/nexts.png");
    nextMenu_->setVisible(true);
}

void SettingsButton::addFinalMenuButtons() {
    auto camera = finalButton({"btns/fcamera.png", {165, 140}, nullptr, {}},
                              [this](MenuItem&) { cameraButtonClicked(); });
    auto rate = finalButton({"btns/frate.png", {364, 107}, "btns/rateshadow.png", {70, -20}},
                            [this](MenuItem&) { rateUsButtonClicked(); });
    auto like = finalButton({"btns/ffblike.png", {525, 138}, "btns/fblikeshadow.png", {70, -40}},
                            [this](MenuItem&) { fbLikeButtonClicked(); });
    auto menu = engine::Menu::create({camera, rate, like});
    menu->setPosition({0, 0});
    menu->setVisible(false);
    addChild(menu, 0);
    finalMenu_ = menu.get();
}
