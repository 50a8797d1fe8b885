#pragma once

#include <SDL.h>

#include "engine/base/Geometry.h"

namespace engine {
class Context;
class Lifecycle;
}  // namespace engine

namespace desktop {

class Placards;

// Turns SDL's events into the game's: the mouse as finger 0 (unless a placard takes the
// click), Escape and Backspace as the back key, minimising as going to the background,
// closing the window as ending the application.
class EventPump {
public:
    EventPump(engine::Context& ctx, engine::Lifecycle& life, Placards& placards)
        : ctx_(ctx), life_(life), placards_(placards) {}

    // Handles every event waiting.
    void poll();

private:
    // Window points to drawable pixels (they differ on high-density screens).
    engine::Vec2 viewPoint(int x, int y) const;
    void handle(const SDL_Event& e);

    engine::Context& ctx_;
    engine::Lifecycle& life_;
    Placards& placards_;
    uint32_t windowId_ = 1;
    bool fingerDown_ = false;
};

}  // namespace desktop
