#include "engine/ui/TransitionCrossFade.h"

#include <cmath>

namespace engine {

Ref<TransitionCrossFade> TransitionCrossFade::create(double duration, Ref<Scene> incoming) {
    return makeRef<TransitionCrossFade>(duration, std::move(incoming));
}

TransitionCrossFade::TransitionCrossFade(double duration, Ref<Scene> incoming)
    : TransitionScene(duration, std::move(incoming)) {}

uint8_t TransitionCrossFade::incomingOpacity() const {
    return static_cast<uint8_t>(std::lround(progress() * 255));
}

void TransitionCrossFade::visit(Renderer& renderer, const VisitState& parent) {
    if (Scene* out = outgoingScene()) out->visit(renderer, parent);
    if (Scene* in = incomingScene()) in->visit(renderer, parent);
}

}  // namespace engine
