#pragma once

#include "engine/base/Color.h"
#include "engine/ui/TransitionScene.h"

namespace engine {

// A change of screen through a colour (black unless told): over the first half the outgoing
// scene disappears under a full-window veil rising to opaque; over the second half the veil
// falls away from the incoming scene.
class TransitionFade : public TransitionScene {
public:
    static Ref<TransitionFade> create(double duration, Ref<Scene> incoming,
                                      Color3B color = Color3B::black());
    TransitionFade(double duration, Ref<Scene> incoming, Color3B color);

    const char* stageKind() const override { return "fade"; }
    // The veil's opacity at the current progress, and the scene under it.
    uint8_t veilOpacity() const;
    Scene* sceneUnderVeil() const;

    void onEnter() override;
    void visit(Renderer& renderer, const VisitState& parent) override;

private:
    Ref<Node> veil_;  // a rectangle of the colour, sized to the window as the fade starts
};

}  // namespace engine
