#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"

namespace engine {

class EventLog;
class InputDispatcher;
class Scheduler;

// A scene that stages the change from the running scene to another one itself: a screen
// transition. When replaceScene() swaps such a scene in, the director does not end the scene
// it replaces but hands it over, still running; the stage ends it and, when it is done, puts
// the incoming scene in its own place with Director::adoptEnteredScene().
class SceneStage {
public:
    virtual ~SceneStage() = default;
    virtual void takeOutgoingScene(Ref<Scene> outgoing) = 0;
    // What the event log reports about the change: the scene being brought in, the kind of
    // change ("fade", "crossfade") and its length in seconds.
    virtual Scene* incomingScene() const = 0;
    virtual const char* stageKind() const = 0;
    virtual double stageDuration() const = 0;
};

// Runs the screens: which scene is on, the window it fills, and the frame.
//
// A frame (step) swaps in a scene that replaceScene() asked for, runs the frame-start hooks
// (queued input, bridge replies), advances the scheduler by the frame's delta, swaps again if
// the frame asked for a new scene, and draws. A replacement thus takes effect between walks
// of the tree, never in the middle of the walk that asked for it.
class Director {
public:
    // Scenes report to `events`; each frame advances `scheduler`.
    Director(EventLog& events, Scheduler& scheduler);
    ~Director();

    void runWithScene(Ref<Scene> scene);
    // Replaces the running scene at the start of the next frame. The old scene exits and is
    // released, unless `scene` is a SceneStage (a transition), which takes it over.
    //
    // Every scene that starts running is reported to the event log as
    // {"kind": "scene", "layer": name, "transition": "none" | kind, "duration": seconds},
    // `name` being the Node::name() of the first child of the scene shown (the incoming one of
    // a transition): screens name their layer so that a session log says which screen came.
    void replaceScene(Ref<Scene> scene);
    // Makes `scene`, which has already entered (a transition entered it when it began), the
    // running scene without entering it again. The scene running until now exits, is cleaned
    // up and released; nothing is reported.
    void adoptEnteredScene(Ref<Scene> scene);
    Scene* runningScene() const { return running_.get(); }
    // The scene that will run after the next frame starts, if a replacement is pending.
    Scene* pendingScene() const { return pending_.get(); }

    // The view's frame in pixels; the logical drawing area.
    Size windowSize() const { return windowSize_; }
    void setWindowSize(Size size) { windowSize_ = size; }
    // View coordinates (y down, origin top-left) to scene coordinates (y up) and back.
    Vec2 viewToScene(Vec2 view) const { return {view.x, windowSize_.height - view.y}; }
    Vec2 sceneToView(Vec2 scene) const { return {scene.x, windowSize_.height - scene.y}; }

    double animationInterval() const { return animationInterval_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }

    // Stopping the animation freezes the game: no updates, no drawing, timers hold still.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    // Asks the host's loop to end after this frame; runs the end hooks once.
    void end();
    bool hasEnded() const { return ended_; }

    // The scheduler each frame advances: where the nodes of its scenes run their actions and
    // timers.
    Scheduler& scheduler() const { return scheduler_; }

    // Runs one frame of `dt` seconds; does nothing while stopped or ended.
    void step(double dt);
    uint64_t frame() const { return frame_; }
    // Swaps in a pending scene now (the first thing a frame does).
    void applyPendingScene();

    // Called at the start of every frame, after the scene swap, before the scheduler, in the
    // order added.
    void addFrameStartHook(std::function<void()> hook);
    // The same, run before every hook added so far (and so before bridge replies and input).
    void prependFrameStartHook(std::function<void()> hook);
    // Draws the running scene; installed by whoever owns the window's render target.
    void setDrawer(std::function<void(Scene&)> drawer) { drawer_ = std::move(drawer); }
    // Told of every scene that starts running (the event log listens).
    void setSceneObserver(std::function<void(Scene&)> observer) { observer_ = std::move(observer); }
    // Run once when the application ends (the settings store is flushed there).
    void addEndHook(std::function<void()> hook);
    // Run each time a scene that stopped running has been released, before the next one
    // enters: what only that scene held (its pictures) can be let go then.
    void addSceneReleasedHook(std::function<void()> hook);
    // Runs those hooks; for a transition, which releases the scene it took over itself.
    void sceneReleased();

    // Where the nodes of the running scene listen for touches (menus, tables); set by the
    // context that holds both.
    void setInput(InputDispatcher& input) { input_ = &input; }
    InputDispatcher& input() const;

    // Exits and drops every scene; used when the engine shuts down.
    void shutdown();

private:
    void setRunning(Ref<Scene> scene);
    void recordScene(Scene& scene);

    EventLog& events_;
    Scheduler& scheduler_;
    InputDispatcher* input_ = nullptr;
    Ref<Scene> running_;
    Ref<Scene> pending_;
    Size windowSize_{640, 960};
    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool ended_ = false;
    uint64_t frame_ = 0;
    std::vector<std::function<void()>> frameStartHooks_;
    std::vector<std::function<void()>> endHooks_;
    std::vector<std::function<void()>> sceneReleasedHooks_;
    std::function<void(Scene&)> drawer_;
    std::function<void(Scene&)> observer_;
};

}  // namespace engine
