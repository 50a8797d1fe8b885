#pragma once

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {

// A change of screen that takes time: hand one to Director::replaceScene(). While it runs,
// both screens are live (the outgoing one keeps its actions going, the incoming one has
// entered and animates) and touches are off. At its end, after `duration` seconds of frames,
// the outgoing scene exits and is released, the incoming one becomes the running scene and
// its nodes hear onEnterTransitionDidFinish().
//
// The two scenes are held, not adopted as children, so that the tree walks of each stay
// their own; subclasses say how the pair is drawn at a given progress.
class TransitionScene : public Scene, public SceneStage {
public:
    Scene* incomingScene() const override { return in_.get(); }
    Scene* outgoingScene() const { return out_.get(); }
    double stageDuration() const override { return duration_; }
    // 0 when it begins, 1 at its end.
    float progress() const;

    void takeOutgoingScene(Ref<Scene> outgoing) override;
    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    TransitionScene(double duration, Ref<Scene> incoming);

private:
    // The director running this transition; asserts that there is one.
    Director& runningDirector() const;
    void advance(float dt);
    void finish();
    // Ends a transition that is itself being replaced half-way, handing back its incoming
    // scene (entered, still running) to become the next one's outgoing scene.
    Ref<Scene> collapse();
    void endOutgoing();

    Ref<Scene> in_;
    Ref<Scene> out_;
    double duration_;
    double elapsed_ = 0;
};

}  // namespace engine
