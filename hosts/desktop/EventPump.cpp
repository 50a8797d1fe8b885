/*
 * Empties SDL's event queue and passes on what concerns the game. Touches and back keys are queued
 * at the input dispatcher, while lifecycle changes and the end of the application are called
 * directly. Placards are asked first about a press, and one they take does not reach the game. The
 * mouse plays a single finger, and fingerDown_ keeps its began, moved and ended events in step.
 */
#include "hosts/desktop/EventPump.h"

#include <algorithm>

#include "engine/app/Lifecycle.h"
#include "engine/core/Context.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Letterbox.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/Placards.h"

namespace desktop {

void EventPump::poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
}

// With two pixels to a point, a 640 x 960 window has a 1280 x 1920 drawable, so the point (100,
// 50) becomes (200, 100) before the letterbox is undone.
engine::Vec2 EventPump::viewPoint(int x, int y) const {
    SDL_Window* window = SDL_GetWindowFromID(windowId_);
    // If the window is not found, these ones keep the scale at 1; std::max() below prevents a
    // division by zero for a window of no size.
    int w = 1, h = 1, pw = 1, ph = 1;
    if (window) {
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &pw, &ph);
    }
    engine::Vec2 drawable{static_cast<float>(x) * pw / std::max(w, 1),
                          static_cast<float>(y) * ph / std::max(h, 1)};
    // The game is drawn letterboxed into the window at the size it was laid out for.
    return engine::throughLetterbox(drawable, ctx_.director().windowSize(),
                                    {static_cast<float>(pw), static_cast<float>(ph)});
}

void EventPump::handle(const SDL_Event& e) {
    engine::InputDispatcher& input = ctx_.input();
    switch (e.type) {
        case SDL_QUIT:
            ctx_.director().end();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            life_.enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            life_.enterForeground();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) life_.enterBackground();
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) life_.enterForeground();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            windowId_ = e.button.windowID;
            // click() acts as well as answers. Leaving before fingerDown_ is set means that the
            // motion and release belonging to this press are ignored too.
            if (placards_.click()) break;  // a placard covers the game
            input.queueTouchBegan(0, viewPoint(e.button.x, e.button.y));
            fingerDown_ = true;
            break;
        case SDL_MOUSEMOTION:
            windowId_ = e.motion.windowID;
            if (fingerDown_) input.queueTouchMoved(0, viewPoint(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            // Placards are not asked here: if one appeared during a drag, the game still gets the
            // end of the touch it saw begin.
            if (e.button.button != SDL_BUTTON_LEFT || !fingerDown_) break;
            input.queueTouchEnded(0, viewPoint(e.button.x, e.button.y));
            fingerDown_ = false;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats its down event; the game should see one press and one release.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                e.key.keysym.sym == SDLK_AC_BACK) {
                // The back key goes to an ad over the game, as on a phone, not to the game.
                if (placards_.holdsGame()) {
                    // Only the press closes an ad, but the release is swallowed as well while a
                    // panel still holds the game.
                    if (e.type == SDL_KEYDOWN) placards_.click();
                    break;
                }
                input.queueKey(engine::KeyCode::Back, e.type == SDL_KEYDOWN);
            }
            break;
        default:
            break;
    }
}

}  // namespace desktop
