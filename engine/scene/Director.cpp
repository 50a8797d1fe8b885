/*
 * Keeps one running scene and at most one waiting to replace it, and drives the frame. Requests
 * are only stored; applyPendingScene() passes them to setRunning(), which ends or hands over the
 * old scene, enters the new one and then reports it. adoptEnteredScene() is the shorter path for a
 * scene that has already entered. end() stops further frames and runs the end hooks, while
 * shutdown() also takes down the scenes.
 */
#include "engine/scene/Director.h"

#include <cassert>

#include "engine/base/EventLog.h"
#include "engine/scene/Scheduler.h"

namespace engine {

Director::Director(EventLog& events, Scheduler& scheduler)
    : events_(events), scheduler_(scheduler) {}
Director::~Director() = default;

// The first scene starts at once; with one already running, the new one waits for the next swap.
void Director::runWithScene(Ref<Scene> scene) {
    if (running_) return replaceScene(std::move(scene));
    setRunning(std::move(scene));
}

// A later request before the swap overwrites an earlier one, which then never enters.
void Director::replaceScene(Ref<Scene> scene) {
    pending_ = std::move(scene);
}

void Director::applyPendingScene() {
    if (!pending_) return;
    // Emptied before the swap, so that a replaceScene() made from a scene's own enter or exit code
    // is kept for the next swap instead of being wiped.
    Ref<Scene> next = std::move(pending_);
    pending_.reset();
    setRunning(std::move(next));
}

void Director::setRunning(Ref<Scene> scene) {
    if (scene) scene->setDirector(this);
    Ref<Scene> old = std::move(running_);
    // A stage takes over only when there is a scene to take; started first, it enters like a plain
    // scene.
    if (auto* stage = dynamic_cast<SceneStage*>(scene.get()); stage && old) {
        stage->takeOutgoingScene(std::move(old));
    } else if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    running_ = std::move(scene);
    // The old scene is released before the new one starts (one handed to a transition lives
    // on inside it, and is released when the transition is); with it go the only holders of
    // its pictures, which the hooks (the texture cache) then let go too.
    if (old) {
        old.reset();
        sceneReleased();
    }
    if (running_) {
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
        // Recorded after entering, so a layer the scene adds in onEnter() is there to be named.
        recordScene(*running_);
        if (observer_) observer_(*running_);
    }
}

void Director::adoptEnteredScene(Ref<Scene> scene) {
    if (scene) scene->setDirector(this);
    // The local reference keeps the outgoing scene alive until its exit calls are done, even when
    // that scene is the caller. The new scene is already in running_ by then.
    Ref<Scene> old = std::move(running_);
    running_ = std::move(scene);
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
}

void Director::recordScene(Scene& scene) {
    auto* stage = dynamic_cast<SceneStage*>(&scene);
    // A stage with no incoming scene is reported by its own first child.
    Scene* shown = stage && stage->incomingScene() ? stage->incomingScene() : &scene;
    std::string layer = shown->children().empty() ? "" : shown->children().front()->name();
    events_.record("scene", {{"layer", layer},
                             {"transition", stage ? stage->stageKind() : "none"},
                             {"duration", stage ? stage->stageDuration() : 0.0}});
}

void Director::end() {
    if (ended_) return;
    // Set before the hooks run, so a hook that calls end() again returns at once. The list is
    // moved out first, so a hook may add another without disturbing the loop; the added one is not
    // run.
    ended_ = true;
    auto hooks = std::move(endHooks_);
    endHooks_.clear();
    for (auto& hook : hooks) hook();
}

void Director::step(double dt) {
    if (ended_ || !animating_) return;
    ++frame_;
    // The log gets the new number before the swap, which may record a scene event.
    events_.setFrame(frame_);
    applyPendingScene();
    for (auto& hook : frameStartHooks_) hook();
    scheduler_.update(dt);
    applyPendingScene();  // a replacement asked for this frame shows in this frame's picture
    if (running_ && drawer_) drawer_(*running_);
}

void Director::addFrameStartHook(std::function<void()> hook) {
    frameStartHooks_.push_back(std::move(hook));
}

void Director::prependFrameStartHook(std::function<void()> hook) {
    frameStartHooks_.insert(frameStartHooks_.begin(), std::move(hook));
}

void Director::addEndHook(std::function<void()> hook) {
    endHooks_.push_back(std::move(hook));
}

void Director::addSceneReleasedHook(std::function<void()> hook) {
    sceneReleasedHooks_.push_back(std::move(hook));
}

void Director::sceneReleased() {
    for (auto& hook : sceneReleasedHooks_) hook();
}

InputDispatcher& Director::input() const {
    assert(input_ && "Director::input: no input dispatcher set (the context sets it)");
    return *input_;
}

void Director::shutdown() {
    // The end hooks run while the running scene is still entered. A pending scene is then dropped
    // without ever entering.
    end();
    pending_.reset();
    if (running_) {
        Ref<Scene> old = std::move(running_);
        old->onExit();
        old->cleanup();
    }
}

}  // namespace engine
