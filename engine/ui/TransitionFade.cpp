#include "engine/ui/TransitionFade.h"

#include <cmath>

#include "engine/core/Context.h"
#include "engine/render/Renderer.h"

namespace engine {

Ref<TransitionFade> TransitionFade::create(double duration, Ref<Scene> incoming, Color3B color) {
    return makeRef<TransitionFade>(duration, std::move(incoming), color);
}

TransitionFade::TransitionFade(double duration, Ref<Scene> incoming, Color3B color)
    : TransitionScene(duration, std::move(incoming)), color_(color) {}

uint8_t TransitionFade::veilOpacity() const {
    float p = progress();
    float rise = p < 0.5f ? p * 2 : (1 - p) * 2;
    return static_cast<uint8_t>(std::lround(rise * 255));
}

Scene* TransitionFade::sceneUnderVeil() const {
    return progress() < 0.5f ? outgoingScene() : incomingScene();
}

void TransitionFade::visit(Renderer& renderer, const VisitState& parent) {
    if (Scene* shown = sceneUnderVeil()) shown->visit(renderer, parent);
    uint8_t a = veilOpacity();
    if (a == 0) return;
    // Colours go to the renderer premultiplied.
    auto pre = [a](uint8_t c) { return static_cast<uint8_t>(unsigned(c) * a / 255); };
    uint8_t r = pre(color_.r), g = pre(color_.g), b = pre(color_.b);
    Size w = Context::current().director().windowSize();
    Vertex quad[4] = {{0, 0, 0, 0, r, g, b, a},
                      {w.width, 0, 1, 0, r, g, b, a},
                      {0, w.height, 0, 1, r, g, b, a},
                      {w.width, w.height, 1, 1, r, g, b, a}};
    renderer.drawQuads(nullptr, BlendFunc::premultipliedOver(), quad, 1);
}

}  // namespace engine
