#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/ui/TransitionScene.h"

namespace engine {

// A change of screen that blends: both scenes are drawn, the incoming one over the outgoing
// one with its opacity rising from 0 to 255. A scene has no opacity of its own, so the
// incoming one is drawn into a window-sized render texture each frame (one extra full-window
// pass while the transition lasts; the texture goes with the transition).
class TransitionCrossFade : public TransitionScene {
public:
    static Ref<TransitionCrossFade> create(double duration, Ref<Scene> incoming);
    TransitionCrossFade(double duration, Ref<Scene> incoming);

    const char* stageKind() const override { return "crossfade"; }
    uint8_t incomingOpacity() const;

    void visit(Renderer& renderer, const VisitState& parent) override;
    void cleanup() override;

private:
    Ref<RenderTexture> canvas_;
};

}  // namespace engine
