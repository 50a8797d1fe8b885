// The camera press: the framed picture, the flash and the save.
#include "game/menu/PhotoCapture.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "game/services/Art.h"
#include "game/services/GameLog.h"
#include "game/services/MultiRes.h"
#include "game/services/ScreenChange.h"
#include "game/services/Sfx.h"

using engine::Ref;

namespace {

constexpr int kFrameZ = 20;
constexpr int kFlashZ = 2;
constexpr double kFlashIn = 0.05, kFlashOut = 0.1;

// A full-screen picture, stretched over the screen and centred on it.
Ref<engine::Sprite> fullScreen(const char* file) {
    Ref<engine::Sprite> sprite = Art::sprite(file);
    if (!sprite) return nullptr;
    MultiRes::doMultiResStretch(sprite.get());
    sprite->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(480));
    return sprite;
}

void setVisible(engine::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

}  // namespace

Ref<PhotoCapture> PhotoCapture::create(PhotoControls controls) {
    return engine::makeRef<PhotoCapture>(std::move(controls));
}

PhotoCapture::PhotoCapture(PhotoControls controls) : controls_(std::move(controls)) {}

void PhotoCapture::cameraButtonClicked() {
    Sfx::playsoundeffect("mfx/camera.mp3", false);
    engine::Node* layer = subject_ ? subject_->photoLayer() : nullptr;
    if (!layer) {
        GameLog::warning("photo", "the camera has no scene to photograph here");
        return;
    }
    wasFinalMenuVisible_ = controls_.finalMenu && controls_.finalMenu->isVisible();
    subject_->hideForPhoto();
    setVisible(controls_.settingsLayer, false);
    drawFramedPicture(*layer, Ref<PhotoCapture>(this));
    restoreControls();
    flash();
}

// Everything still visible goes into the picture, the frame on top; the pixels are read
// before this returns, so nothing drawn later can reach the photo.
void PhotoCapture::drawFramedPicture(engine::Node& layer, Ref<PhotoCapture> self) {
    Ref<engine::Sprite> frame = fullScreen("Makeup/frame.png");
    if (frame) layer.addChild(frame, kFrameZ);

    int width = int(MultiRes::getMultiResX(640));
    int height = int(MultiRes::getMultiResY(960));
    Ref<engine::RenderTexture> picture = Art::renderTexture(width, height);
    picture->setPosition(MultiRes::getMultiResX(320), MultiRes::getMultiResY(480));
    if (engine::Scene* scene = ScreenChange::runningScene()) {
        picture->begin();
        picture->drawNode(*scene);
        picture->end();
    }
    if (frame) frame->removeFromParent();

    // The completion holds what it touches, so it finds them whatever became of the scene.
    Ref<engine::Node> heldLayer(&layer);
    Ref<engine::Node> heldSettings(controls_.settingsLayer);
    bool onFinalScreen = wasFinalMenuVisible_;
    Art::saveJpeg(*picture, kPhotoFile,
                  [self, heldLayer, heldSettings, onFinalScreen](bool written) {
                      self->wasFinalMenuVisible_ = onFinalScreen;
                      self->pictureSaved(written, *heldLayer);
                  });
}

void PhotoCapture::restoreControls() {
    setVisible(controls_.settingsLayer, true);
    subject_->restoreAfterPhoto(wasFinalMenuVisible_);
}

// A black flash over the screen; it leaves once faded.
void PhotoCapture::flash() {
    if (!controls_.settingsLayer) return;
    Ref<engine::Sprite> flash = fullScreen("Makeup/blackbg.png");
    if (!flash) return;
    flash->setOpacity(0);
    controls_.settingsLayer->addChild(flash, kFlashZ);
    flash->runAction(engine::sequence(
        {engine::fadeIn(kFlashIn), engine::fadeOut(kFlashOut), engine::removeSelf()}));
}

void PhotoCapture::setButtonsEnabled(bool enabled) {
    if (controls_.cameraItem) controls_.cameraItem->setEnabled(enabled);
    if (controls_.settingsMenu) controls_.settingsMenu->setEnabled(enabled);
}

void PhotoCapture::setMenusVisible(bool visible) {
    setVisible(controls_.nextMenu, visible);
    setVisible(controls_.settingsToggleMenu, visible);
    setVisible(controls_.finalMenu, visible);
}
