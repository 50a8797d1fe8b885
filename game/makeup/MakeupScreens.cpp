// The two switches inside the makeup scene: to the final screen (the bars go behind a short
// black fade, the girl stays as she was made up, the settings layer shows its final menu and
// the back button) and back to the makeup screen on the page before the last. Nothing is
// rebuilt either way: the items keep their look.
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/bridge/Ads.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/makeup/Makeup.h"
#include "game/menu/SettingsButton.h"
#include "game/services/Art.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"

namespace {

constexpr int kBlackZ = 20;
constexpr double kFadeSeconds = 0.5;
// What changes behind the black does so when it is darkest.
constexpr double kBehindBlack = 0.5;
constexpr double kChimeAt = 0.5, kAdAfterChime = 0.5;

void showIf(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

engine::Node* Makeup::nextMenu() const {
    return settingsButton ? settingsButton->nextMenu() : nullptr;
}

engine::Node* Makeup::finalMenu() const {
    return settingsButton ? settingsButton->finalMenu() : nullptr;
}

// Black over the whole screen, at once; it fades out and leaves.
void Makeup::addBlackFade() {
    auto black = Art::sprite("Makeup/blackbg.png");
    if (!black) return;
    MultiRes::doMultiResStretch(black.get());
    black->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(480));
    addChild(black, kBlackZ);
    black->runAction(engine::sequence(
        {engine::fadeIn(kFadeSeconds), engine::fadeOut(kFadeSeconds), engine::removeSelf()}));
}

void Makeup::showFinalScreen() {
    onFinalScreen_ = true;
    addBlackFade();
    runAction(engine::sequence(
        {engine::delay(kChimeAt), engine::callFunc([this] { playSoundEffect(); }),
         engine::delay(kAdAfterChime), engine::callFunc([this] { showCustomAd(); })}));
    if (settingsButton) settingsButton->closeMenu();
    runAction(engine::sequence({engine::delay(kBehindBlack), engine::callFunc([this] {
                                    showIf(toolBar_->bottomBar(), false);
                                    showIf(toolBar_->sideBarNode(), false);
                                    showIf(finalMenu(), true);
                                })}));
    // A variant unlocked by a video is free only until the final screen.
    if (currentItem) {
        currentItem->setIsUnlocked(false);
        subItemsTable->reloadData();
    }
    ++finalSceneCount;
    settings::write(settings::kFinalSceneCount, finalSceneCount);
}

void Makeup::playSoundEffect() {
    Sfx::playsoundeffect("mfx/chime.mp3", false);
    showIf(nextMenu(), true);
    showIf(toolBar_->pageIndicator(), false);
}

void Makeup::showCustomAd() {
    Ads::showFinalSceneAd();
}

void Makeup::dismissNativeAd() {
    CommunicationHelper::dismissNativeAd();
    CommunicationHelper::showBannerAd();
}

void Makeup::showMakeupScreen() {
    onFinalScreen_ = false;
    dismissNativeAd();
    settings::write(settings::kScene, "Makeup");
    addBlackFade();
    if (settingsButton) settingsButton->closeMenu();
    runAction(engine::sequence({engine::delay(kBehindBlack), engine::callFunc([this] {
                                    showIf(toolBar_->bottomBar(), true);
                                    showIf(finalMenu(), false);
                                })}));
    // The next button stays, forward: from here it is the way to the spa.
    if (settingsButton) settingsButton->showNextButton();
    showIf(toolBar_->pageIndicator(), true);
    // The side bar stays hidden until the next tool with variants is picked.
    showPrevPage();
    CommunicationHelper::showAdMobInterstitial(0);
}
