// After the save: the confirmation, the preview of the final screen and its close button.
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/MenuItemImage.h"
#include "game/bridge/CommunicationHelper.h"
#include "game/menu/PhotoCapture.h"
#include "game/services/AppBridge.h"
#include "game/services/Art.h"
#include "game/services/GameLog.h"
#include "game/services/MultiRes.h"

using engine::Ref;

namespace {

constexpr int kPreviewZ = 21;
constexpr uint8_t kDimmingOpacity = 200;
constexpr float kPreviewTurn = 4, kPreviewScale = 0.85f;
constexpr float kCrossTurn = 5;
constexpr float kButtonScale = 1.3f, kPulseScale = 1.4f;
constexpr double kPulseHalf = 0.5;
// Where the more-games button's sparkle sits in the button's own pixels.
constexpr engine::Vec2 kSparkleAt{45, 46};

void setVisibleIf(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

Ref<engine::MenuItemImage> previewButton(const char* normal, const char* pressed,
                                         engine::MenuItem::Callback action, engine::Vec2 at) {
    Ref<engine::MenuItemImage> button = Art::button(normal, pressed, std::move(action));
    MultiRes::doMultiResAverage(button.get());
    button->setPosition(MultiRes::getMultiResX(at.x), MultiRes::getMultiResY(at.y));
    button->setScale(MultiRes::getMultiResAvg(kButtonScale));
    return button;
}

}  // namespace

void PhotoCapture::pictureSaved(bool written, engine::Node& layer) {
    if (!written) {
        // The reason (refused folder, full disk) is already in the log, from the save.
        GameLog::error("photo", "the photo was not saved: no confirmation");
        setButtonsEnabled(true);
        return;
    }
    AppBridge::showMessageBox("Picture saved to Photos!", "");
    setButtonsEnabled(true);
    // A scene that has gone meanwhile gets no preview; the photo is still announced.
    if (wasFinalMenuVisible_ && layer.isRunning()) showPreview(layer);
    CommunicationHelper::saveScreenShot();
    CommunicationHelper::logEvent("ScreenShot Button Clicked");
}

void PhotoCapture::showPreview(engine::Node& layer) {
    Ref<engine::Texture> photo = Art::writtenPicture(kPhotoFile);
    if (!photo) return;  // logged by the cache; the menus stay as they are

    if (controls_.settingsMenu) controls_.settingsMenu->setEnabled(false);
    Ref<engine::Sprite> dimming = Art::sprite("Makeup/blackbg.png");
    if (dimming) {
        MultiRes::doMultiResStretch(dimming.get());
        dimming->setOpacity(kDimmingOpacity);
        dimming->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(480));
        layer.addChild(dimming, kPreviewZ, kDimmingTag);
    }
    Ref<engine::Sprite> preview = engine::Sprite::createWithTexture(photo);
    preview->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(450));
    preview->setRotation(kPreviewTurn);
    preview->setScale(kPreviewScale);
    preview->setName("PhotoPreview");  // how test players know it is open
    layer.addChild(preview, kPreviewZ, kPreviewTag);
    setMenusVisible(false);
    addPreviewButtons(*preview);
}

// The buttons sit in the preview's own (turned and scaled) space.
void PhotoCapture::addPreviewButtons(engine::Node& preview) {
    Ref<PhotoCapture> self(this);
    Ref<engine::MenuItemImage> cross =
        previewButton("btns/crossbtn.png", "btns/crossbtns.png",
                      [self](engine::MenuItem&) { self->crossButtonClicked(); }, {600, 920});
    cross->setRotation(kCrossTurn);

    std::function<void()> moreApps = controls_.moreApps;
    Ref<engine::MenuItemImage> moreGames =
        previewButton("MainMenu/moregames.png", "MainMenu/moregamess.png",
                      [moreApps](engine::MenuItem&) {
                          if (moreApps) moreApps();
                      },
                      {100, 100});
    if (Ref<engine::ParticleSystem> sparkle = Art::particles("Makeup/necklace.plist")) {
        sparkle->setDuration(-1);  // it sparkles for as long as the preview is up
        sparkle->setPosition(kSparkleAt);
        moreGames->addChild(sparkle);
    }
    moreGames->runAction(engine::repeatForever(
        engine::sequence({engine::scaleTo(kPulseHalf, MultiRes::getMultiResAvg(kPulseScale)),
                          engine::scaleTo(kPulseHalf, MultiRes::getMultiResAvg(kButtonScale))})));

    Ref<engine::Menu> menu = engine::Menu::create({cross, moreGames});
    menu->setPosition(0, 0);
    preview.addChild(menu);
}

void PhotoCapture::crossButtonClicked() {
    // The next photo must be read from its file again, not taken from the cache.
    Art::forgetWrittenPicture(kPhotoFile);
    engine::Node* layer = subject_ ? subject_->photoLayer() : nullptr;
    if (layer) {
        layer->removeChildByTag(kDimmingTag);
        layer->removeChildByTag(kPreviewTag);
    }
    setMenusVisible(true);
    // A preview taken on the final screen may be closed on the makeup screen: the final
    // menu's large buttons would stand over the tools bar there.
    if (!subject_ || !subject_->showsFinalScreen()) setVisibleIf(controls_.finalMenu, false);
    setButtonsEnabled(true);
}
