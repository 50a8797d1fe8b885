#pragma once

#include "engine/app/SurfaceAttributes.h"

namespace engine {

// The application object: what a host calls as the application starts, leaves the screen and
// comes back. Exactly one exists, created by the native entry point (NativeEntry.h). A host
// calls, in this order: configureSurface (before the view exists), onLaunched (once the
// engine context is up), then onBackground / onForeground as often as the system says.
// Everything runs on the main thread, with the engine context current.
class Application {
public:
    virtual ~Application() = default;

    // Fills in the GL context attributes the view is to be made with.
    virtual void configureSurface(SurfaceAttributes& attributes) {}
    // Launching has finished: make the view if the platform has none yet
    // (Platform::createView), set the animation interval and run the first scene. False when
    // the application cannot start; the host then ends.
    virtual bool onLaunched() = 0;
    // The application goes to the background. Applications stop the director's animation
    // here, which freezes the game: no updates, no drawing, timers hold still.
    virtual void onBackground() = 0;
    // The application is back in front; start the animation again.
    virtual void onForeground() = 0;
};

}  // namespace engine
