#pragma once

#include "engine/app/Application.h"

namespace demo {

// The application object of the engine demo; it behaves as the game's will (same surface,
// same frame rate, background stops the animation) but runs the demo scene.
class DemoApplication : public engine::Application {
public:
    void configureSurface(engine::SurfaceAttributes& attributes) override;
    bool onLaunched() override;
    void onBackground() override;
    void onForeground() override;
};

}  // namespace demo
