#pragma once

#include "engine/ui/TransitionScene.h"

namespace engine {

// A change of screen that blends: both scenes are drawn, the incoming one over the outgoing
// one with its opacity rising from 0 to 255.
class TransitionCrossFade : public TransitionScene {
public:
    static Ref<TransitionCrossFade> create(double duration, Ref<Scene> incoming);
    TransitionCrossFade(double duration, Ref<Scene> incoming);

    const char* stageKind() const override { return "crossfade"; }
    uint8_t incomingOpacity() const;

    void visit(Renderer& renderer, const VisitState& parent) override;
};

}  // namespace engine
