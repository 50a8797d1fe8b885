#pragma once

#include "engine/scene/Scene.h"

// The three ways the game changes screens. Every change replaces the running scene with a
// newly made one; no screen is kept or reused.
class ScreenChange {
public:
    // At the start of the next frame, without a transition.
    static void replace(engine::Ref<engine::Scene> next);
    // Through black, over `seconds`.
    static void fade(double seconds, engine::Ref<engine::Scene> next);
    // The old screen blended into the new one, over `seconds`.
    static void crossFade(double seconds, engine::Ref<engine::Scene> next);
};

// A new scene holding a new layer of class `Screen`, made by its create(), which builds the
// whole screen. A layer whose creation fails is discarded and the scene stays empty.
template <class Screen>
engine::Ref<engine::Scene> sceneWithNewLayer() {
    auto scene = engine::Scene::create();
    if (auto layer = Screen::create()) scene->addChild(layer);
    return scene;
}
