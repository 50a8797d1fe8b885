/*
 * Hands new scenes to the running engine's director, either bare or wrapped in a transition that
 * is itself the scene being run meanwhile. The three ways of changing screens ignore a null scene,
 * so a screen that could not be made leaves the present one on.
 */
#include "game/services/ScreenChange.h"

#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/ui/TransitionCrossFade.h"
#include "engine/ui/TransitionFade.h"

namespace {

engine::Director& director() {
    return engine::Context::current().director();
}

}  // namespace

engine::Scene* ScreenChange::runningScene() {
    // This is a plain pointer, not an owning Ref, so it should not be kept across a screen change.
    return director().runningScene();
}

void ScreenChange::replace(engine::Ref<engine::Scene> next) {
    if (next) director().replaceScene(std::move(next));
}

void ScreenChange::fade(double seconds, engine::Ref<engine::Scene> next) {
    if (next) director().replaceScene(engine::TransitionFade::create(seconds, std::move(next)));
}

void ScreenChange::crossFade(double seconds, engine::Ref<engine::Scene> next) {
    if (next)
        director().replaceScene(engine::TransitionCrossFade::create(seconds, std::move(next)));
}

void ScreenChange::quit() {
    director().end();
}
