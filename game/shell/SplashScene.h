#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

// The first screen after launch: background, colour bubbles and the logo bouncing in over a
// one-time sound; 4.5 s later it gives way to the main menu. It also clears the
// return-from-gameplay flag, so every launch starts as a first visit.
class SplashScene : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene();
    static engine::Ref<SplashScene> create();

    SplashScene();
    bool init();
    void initScreen();
    // Leaves for the main menu.
    void startgame();

private:
    engine::Ref<engine::Sprite> backgroundSprite_;
    engine::Ref<engine::Sprite> logoSprite_;
};
