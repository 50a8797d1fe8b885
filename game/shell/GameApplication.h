#pragma once

#include "engine/app/Application.h"

// The game's application object: the view, the frame rate and the first screen at launch,
// and the frame loop stopped and started with the application. Going to the background
// touches nothing else (music and effects play on as the platform allows).
class GameApplication : public engine::Application {
public:
    static constexpr const char* kViewName = "GlamParlor";
    static constexpr double kAnimationInterval = 1.0 / 60.0;

    void configureSurface(engine::SurfaceAttributes& attributes) override;
    bool onLaunched() override;
    void onBackground() override;
    void onForeground() override;
};
