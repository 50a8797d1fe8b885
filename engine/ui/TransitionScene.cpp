#include "engine/ui/TransitionScene.h"

#include <algorithm>
#include <cassert>

#include "engine/input/InputDispatcher.h"

namespace engine {
namespace {

constexpr const char* kTimer = "transition";
// Frames of 1/60 s add up to a hair under a whole second; the end must not slip a frame.
constexpr double kTimeSlack = 1e-6;

}  // namespace

Director& TransitionScene::runningDirector() const {
    assert(director() && "a transition runs under a director: hand it to Director::replaceScene");
    return *director();
}

TransitionScene::TransitionScene(double duration, Ref<Scene> incoming)
    : in_(std::move(incoming)), duration_(std::max(0.0, duration)) {
    assert(in_ && "a transition needs the scene it brings in");
}

float TransitionScene::progress() const {
    if (duration_ <= 0) return 1;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

void TransitionScene::takeOutgoingScene(Ref<Scene> outgoing) {
    if (auto* previous = dynamic_cast<TransitionScene*>(outgoing.get())) {
        out_ = previous->collapse();
    } else {
        out_ = std::move(outgoing);
    }
    if (out_) out_->onExitTransitionDidStart();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    runningDirector().input().setTouchesEnabled(false);
    if (in_) {
        in_->setDirector(director());
        in_->onEnter();
    }
    schedule([this](float dt) { advance(dt); }, 0, kTimer);
}

void TransitionScene::advance(float dt) {
    elapsed_ += dt;
    if (elapsed_ >= duration_ - kTimeSlack) finish();
}

void TransitionScene::finish() {
    unschedule(kTimer);
    elapsed_ = duration_;
    endOutgoing();
    Director& director = runningDirector();
    director.input().setTouchesEnabled(true);
    Ref<Scene> incoming = std::move(in_);
    if (!incoming) return;
    if (director.runningScene() != this) {
        // Not on screen any more (the director was shut down meanwhile): nothing to show.
        incoming->onExit();
        incoming->cleanup();
        return;
    }
    director.adoptEnteredScene(incoming);  // this transition exits; the scheduler holds it
    incoming->onEnterTransitionDidFinish();
}

Ref<Scene> TransitionScene::collapse() {
    unschedule(kTimer);
    endOutgoing();
    Ref<Scene> incoming = std::move(in_);
    onExitTransitionDidStart();
    onExit();
    cleanup();
    return incoming;
}

void TransitionScene::endOutgoing() {
    Ref<Scene> outgoing = std::move(out_);
    if (!outgoing) return;
    outgoing->onExit();
    outgoing->cleanup();
    // Released here, before the incoming scene hears that the transition has finished; with
    // it go the only holders of its pictures, which the director's hooks (the texture cache)
    // then let go too.
    outgoing.reset();
    runningDirector().sceneReleased();
}

void TransitionScene::onExit() {
    // Replaced (or shut down) before its end: both scenes leave with it.
    if (out_ && out_->isRunning()) out_->onExit();
    if (in_ && in_->isRunning()) in_->onExit();
    runningDirector().input().setTouchesEnabled(true);
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (out_) out_->cleanup();
    if (in_) in_->cleanup();
    out_.reset();
    in_.reset();
}

}  // namespace engine
