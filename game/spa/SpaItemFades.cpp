// Fading overlays away when the player leaves their page. The steps are actions of the item
// itself, so they stop when it leaves the scene.
#include "engine/actions/Actions.h"
#include "game/spa/SpaItem.h"

using engine::BlendFunc;

namespace {

constexpr double kStepSeconds = 0.01;
constexpr uint8_t kStepOpacity = 30;
// A maskable item's last pass: below this the picture goes straight to 0.
constexpr uint8_t kLastMaskOpacity = 31;
// A removable item's layer is hidden once its opacity falls below this.
constexpr uint8_t kLastLayerOpacity = 231;
constexpr uint8_t kSlowFadeOpacity = 180;
constexpr double kSlowFadeSeconds = 3.0;
// The pending step of a fade, so that starting a fade again replaces it.
constexpr int kFadeActionTag = 0x5fade;

}  // namespace

void SpaItem::runAfterStep(void (SpaItem::*step)()) {
    // The action is the item's own and dies with it, so `this` outlives it.
    auto next = engine::sequence(
        {engine::delay(kStepSeconds), engine::callFunc([this, step] { (this->*step)(); })});
    next->setTag(kFadeActionTag);
    runAction(next);
}

// Drawing the picture with stencil blending over what is left multiplies it by the
// picture's opacity / 255 (and the picture's own alpha); the brush first takes its spot out.
void SpaItem::fadePass() {
    for (engine::RenderTexture* layer : {paintTexture.get(), baseTexture.get()}) {
        if (!layer) continue;
        layer->begin();
        if (eraserBrush) layer->drawNode(*eraserBrush);
        layer->drawNode(*maskSprite);
        layer->end();
    }
}

// Only a maskable item has a picture drawn with stencil blending; a removable one fades by
// removeRemovableMask.
void SpaItem::removeMask() {
    if (!paintTexture || !maskSprite) return;
    stopActionByTag(kFadeActionTag);
    fadeStep();
}

void SpaItem::fadeStep() {
    if (eraserBrush) eraserBrush->setBlendFunc(BlendFunc::erase());
    fadePass();
    uint8_t opacity = maskSprite->opacity();
    if (opacity >= kLastMaskOpacity) {
        maskSprite->setOpacity(uint8_t(opacity - kStepOpacity));
    } else {
        maskSprite->setOpacity(0);
        fadePass();  // at opacity 0: both layers end empty
        for (engine::RenderTexture* layer : {paintTexture.get(), baseTexture.get()}) {
            if (layer) setHolding(*layer, false);
        }
        bakePending = true;
    }
    if (maskSprite->opacity() != 0) runAfterStep(&SpaItem::fadeStep);
}

void SpaItem::removeRemovableMask() {
    if (!baseTexture) return;
    stopActionByTag(kFadeActionTag);
    removableFadeStep();
}

void SpaItem::removableFadeStep() {
    engine::Sprite& shown = baseTexture->sprite();
    uint8_t opacity = shown.opacity();
    if (opacity >= kLastLayerOpacity) {
        shown.setOpacity(uint8_t(opacity - kStepOpacity));
    } else {
        shown.setVisible(false);
    }
    if (shown.isVisible() && shown.opacity() != 0) runAfterStep(&SpaItem::removableFadeStep);
}

void SpaItem::fadeOutMask() {
    if (paintTexture)
        paintTexture->sprite().runAction(engine::fadeTo(kSlowFadeSeconds, kSlowFadeOpacity));
    if (baseTexture)
        baseTexture->sprite().runAction(engine::fadeTo(kSlowFadeSeconds, kSlowFadeOpacity));
    bakePending = true;
}
