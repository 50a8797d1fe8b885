#pragma once

#include "engine/scene/Scene.h"

// The three ways the game changes screens, on the running engine's director. Every change
// replaces the running scene with a newly made one; no screen is kept or reused.
class ScreenChange {
public:
    // The screen on now (a transition while one runs); null before the first.
    static engine::Scene* runningScene();

    // At the start of the next frame, without a transition.
    static void replace(engine::Ref<engine::Scene> next);
    // Through black, over `seconds`.
    static void fade(double seconds, engine::Ref<engine::Scene> next);
    // The old screen blended into the new one, over `seconds`.
    static void crossFade(double seconds, engine::Ref<engine::Scene> next);
    // No next screen: the engine ends its loop and the host closes the game.
    static void quit();
};

// A new scene holding a new layer of class `Screen`, made by its create(), which builds the
// whole screen. A layer whose creation fails is discarded and the scene stays empty.
template <class Screen>
engine::Ref<engine::Scene> sceneWithNewLayer() {
    auto scene = engine::Scene::create();
    if (auto layer = Screen::create()) scene->addChild(layer);
    return scene;
}
