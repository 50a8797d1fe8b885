/*
 * Builds a waiting screen and, when its timer runs out, hands over to the screen chosen by an
 * integer code. The static scene function wraps a new layer and stores the code in it; init swaps
 * the ads, puts up the pictures and starts the timer, whose callback is replaceScene. The next
 * scene is made at that moment, not earlier, so both screens are never prepared together.
 */
#include "game/shell/Loading.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/flow/Screens.h"
#include "game/services/Art.h"
#include "game/services/GameRandom.h"
#include "game/services/MultiRes.h"
#include "game/services/ScreenChange.h"
#include "game/ui/ScreenArt.h"

using screen_art::Fit;

namespace {

constexpr int kToSelection = 1;
constexpr int kToMakeup = 2;

engine::Ref<engine::Scene> nextScreen(int code) {
    switch (code) {
        case kToSelection:
            return screens::selectionScene();
        case kToMakeup:
            return screens::makeupScene();
        // Any unknown code, including the field's initial 0, ends at the main menu, so the wait
        // always has somewhere to go.
        default:
            return screens::mainMenuScene();
    }
}

}  // namespace

engine::Ref<engine::Scene> Loading::scene(int code) {
    auto scene = engine::Scene::create();
    // The code is only read when the screen leaves, so storing it after the build is in time.
    if (auto layer = create()) {
        scene->addChild(layer);
        layer->setNextSceneCode(code);
    }
    return scene;
}

engine::Ref<Loading> Loading::create() {
    auto layer = engine::makeRef<Loading>();
    return layer->init() ? layer : nullptr;
}

Loading::Loading() : engine::Layer(MultiRes::windowSize()) {
    setName("Loading");
}

bool Loading::init() {
    CommunicationHelper::hideBannerAd();
    CommunicationHelper::showNativeAd();
    screen_art::addIfPresent(
        this, screen_art::sprite("Loading Scene/bg.png", Fit::Stretch540, 320, 480), 0);
    loadingFrame_ = 0;
    loadingSprite_ = screen_art::sprite("Loading Scene/Loading1.png", Fit::Average, 320, 660);
    screen_art::addIfPresent(this, loadingSprite_, 0);
    // The timer is an action of this layer, which the callback reaches through a plain pointer.
    runAction(engine::sequence({engine::delay(4), engine::callFunc([this] { replaceScene(); })}));
    return true;
}

void Loading::replaceScene() {
    // Undoes what init did to the ads, and does so before nextScreen runs: the next screen's own
    // init then finds the banner already back.
    CommunicationHelper::dismissNativeAd();
    CommunicationHelper::showBannerAd();
    ScreenChange::fade(0.5, nextScreen(nextSceneCode_));
}

void Loading::loadingAnimation() {
    loadingFrame_ = loadingFrame_ >= 4 ? 2 : loadingFrame_ + 1;
    if (!loadingSprite_) return;
    auto path = engine::str("Loading Scene/Loading", loadingFrame_, ".png");
    if (auto texture = Art::texture(path)) loadingSprite_->setTexture(texture);
}

void Loading::showCustomBanner() {
    if (nextSceneCode_ == kToSelection || nextSceneCode_ == kToMakeup) return;
    CommunicationHelper::hideBannerAd();
    unsigned pick = (GameRandom::next() & 3u) + 1;
    screen_art::addIfPresent(
        this, screen_art::sprite(engine::str("Ad/", pick, ".png"), Fit::Min, 320, 960, {0.5f, 1}),
        1000);
}
