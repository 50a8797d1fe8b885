#pragma once

#include "engine/scene/Scene.h"

namespace demo {

// The engine demo that both programs show until the game's own screens exist: shapes moving
// with actions, a square at every tap (with a sound and a bridge message, so that the event
// log has something in it) and a message box on the back key; the second back key ends the
// application.
class DemoLayer : public engine::Layer {
public:
    static engine::Ref<engine::Scene> scene();

    void onEnter() override;

private:
    void build();
    void tapped(engine::Vec2 location);
    void backPressed();

    float unit_ = 1;  // window pixels per reference unit
    int backPresses_ = 0;
};

}  // namespace demo
