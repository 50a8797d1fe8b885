/*
 * Each frame visit() draws the outgoing scene straight to the target, then renders the incoming
 * one into a cached canvas and lays that on top at the opacity progress() gives.
 */
#include "engine/ui/TransitionCrossFade.h"

#include <cmath>

#include "engine/render/RenderTexture.h"

namespace engine {

Ref<TransitionCrossFade> TransitionCrossFade::create(double duration, Ref<Scene> incoming) {
    return makeRef<TransitionCrossFade>(duration, std::move(incoming));
}

TransitionCrossFade::TransitionCrossFade(double duration, Ref<Scene> incoming)
    : TransitionScene(duration, std::move(incoming)) {}

uint8_t TransitionCrossFade::incomingOpacity() const {
    // Rounded to the nearest step: progress 0.5 gives 127.5, so 128.
    return static_cast<uint8_t>(std::lround(progress() * 255));
}

void TransitionCrossFade::visit(Renderer& renderer, const VisitState& parent) {
    if (Scene* out = outgoingScene()) out->visit(renderer, parent);
    Scene* in = incomingScene();
    if (!in) return;
    Size window = director() ? director()->windowSize() : Size();
    int w = static_cast<int>(std::ceil(window.width)),
        h = static_cast<int>(std::ceil(window.height));
    // The canvas is reused between frames and remade only when the window's rounded-up size
    // changes; a width of 320.5 needs 321 pixels.
    if (!canvas_ || canvas_->pixelWidth() != w || canvas_->pixelHeight() != h) {
        canvas_ = RenderTexture::create(renderer.device(), w, h);
        canvas_->setAnchorPoint({0, 0});
    }
    // Cleared to transparent, so the outgoing scene shows wherever the incoming one draws nothing.
    canvas_->beginWithClear({0, 0, 0, 0});
    canvas_->drawNode(*in);
    canvas_->end();
    canvas_->sprite().setOpacity(incomingOpacity());
    canvas_->visit(renderer, parent);
}

void TransitionCrossFade::cleanup() {
    TransitionScene::cleanup();
    canvas_.reset();
}

}  // namespace engine
