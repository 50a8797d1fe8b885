#pragma once

#include "engine/scene/Scene.h"

namespace demo {

// The engine demo that both programs show until the game's own screens exist: shapes moving
// with actions; a square at every tap, with a sound and a network check over the bridge (so
// that the event log has something in it); a trail behind a dragged finger; a message box on
// the back key, and the second back key ends the application.
class DemoLayer : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene();
    explicit DemoLayer(engine::Size window) : engine::Layer(window) {}

    void onEnter() override;

private:
    void build();
    void tapped(engine::Vec2 location);
    void trail(engine::Vec2 location);
    void backPressed();

    float unit_ = 1;  // window pixels per reference unit
    int backPresses_ = 0;
};

}  // namespace demo
