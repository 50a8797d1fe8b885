/*
 * Draws one scene at a time beneath a coloured veil. progress() alone decides both the scene and
 * the veil's opacity, so the swap at 0.5 falls where the veil is fully opaque and hides the cut.
 */
#include "engine/ui/TransitionFade.h"

#include <cmath>

#include "engine/render/ColorRect.h"

namespace engine {

Ref<TransitionFade> TransitionFade::create(double duration, Ref<Scene> incoming, Color3B color) {
    return makeRef<TransitionFade>(duration, std::move(incoming), color);
}

TransitionFade::TransitionFade(double duration, Ref<Scene> incoming, Color3B color)
    : TransitionScene(duration, std::move(incoming)),
      veil_(ColorRect::create({color.r, color.g, color.b, 255}, Size())) {}

void TransitionFade::onEnter() {
    // Sized as the transition starts, when the director that runs it is known.
    if (Director* running = director()) veil_->setContentSize(running->windowSize());
    TransitionScene::onEnter();
}

uint8_t TransitionFade::veilOpacity() const {
    float p = progress();
    // Climbs to 1 at the middle and falls back: progress 0.25 gives opacity 128, 0.5 gives 255 and
    // 0.75 gives 128 again.
    float rise = p < 0.5f ? p * 2 : (1 - p) * 2;
    return static_cast<uint8_t>(std::lround(rise * 255));
}

Scene* TransitionFade::sceneUnderVeil() const {
    return progress() < 0.5f ? outgoingScene() : incomingScene();
}

void TransitionFade::visit(Renderer& renderer, const VisitState& parent) {
    if (Scene* shown = sceneUnderVeil()) shown->visit(renderer, parent);
    // The veil is held as a member, not added as a child, so it is drawn by hand here, after the
    // scene it covers.
    veil_->setOpacity(veilOpacity());
    veil_->visit(renderer, parent);
}

}  // namespace engine
