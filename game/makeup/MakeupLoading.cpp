// The loading overlay between the makeup screen and the final screen: four seconds of the
// loading picture over everything but the banner, with the native ad in place of the banner,
// then the switch.
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/makeup/Makeup.h"
#include "game/menu/SettingsButton.h"
#include "game/services/Art.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"

namespace {

constexpr int kOverlayZ = 35;
constexpr double kOverlaySeconds = 4;

engine::Ref<engine::Node> loadingOverlay() {
    auto overlay = engine::Node::create();
    if (auto bg = Art::sprite("Loading Scene/bg.png")) {
        MultiRes::doMultiResStretch540(bg.get());
        bg->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(480));
        overlay->addChild(bg);
    }
    if (auto loading = Art::sprite("Loading Scene/Loading1.png")) {
        MultiRes::doMultiResAverage(loading.get());
        loading->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(660));
        overlay->addChild(loading);
    }
    return overlay;
}

}  // namespace

void Makeup::showLoading(bool toFinalScreen) {
    engine::Ref<engine::Node> overlay = loadingOverlay();
    addChild(overlay, kOverlayZ);
    CommunicationHelper::hideBannerAd();
    CommunicationHelper::showNativeAd();
    overlayPending_ = true;
    auto switchScreens = [this, toFinalScreen] {
        // The switch is the overlay's own call: the next button works again from here.
        overlayPending_ = false;
        if (toFinalScreen) {
            settings::write(settings::kScene, "FinalScene");
            if (settingsButton) settingsButton->pressNextButton();
            dismissNativeAd();
        } else {
            showMakeupScreen();
        }
    };
    overlay->runAction(engine::sequence(
        {engine::delay(kOverlaySeconds), engine::callFunc(switchScreens), engine::removeSelf()}));
}
