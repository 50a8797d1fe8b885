/*
 * Opens the SDL window with an OpenGL ES 2 context and lays the placards over each frame of the
 * game. createView() installs drawFrame() as the director's drawer, so ordinary frames and
 * redraw() take the same path: the scene, the placards, then the end of the frame. drawFrame()
 * leaves presenting to its caller, which is why redraw() does it itself. The window and the
 * surface are owned here, while the placards are only referred to and must outlive their use.
 */
#include "hosts/desktop/DesktopPlatform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

#include "engine/base/Log.h"
#include "engine/core/AttachSurface.h"
#include "engine/core/Context.h"
#include "engine/platform/sdl/WindowSurface.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "hosts/desktop/Placards.h"

namespace desktop {

DesktopPlatform::DesktopPlatform(engine::Size windowSize, engine::SurfaceAttributes attributes,
                                 Placards& placards)
    : windowSize_(windowSize), attributes_(attributes), placards_(placards) {}

DesktopPlatform::~DesktopPlatform() {
    // The surface was made from the window, so it has to go first; left to the member's own
    // destruction, it would go after the window.
    surface_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

void DesktopPlatform::showMessageBox(const std::string& text, const std::string& title) {
    engine::Platform::showMessageBox(text, title);  // the event log's record
    placards_.showMessage(title, text);
}

bool DesktopPlatform::createView(const std::string& name) {
    engine::Context& ctx = engine::Context::current();
    // SDL reads these attributes when the window and its context are created, so they must all be
    // set before SDL_CreateWindow().
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, attributes_.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, attributes_.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, attributes_.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, attributes_.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, attributes_.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, attributes_.stencilBits);
    // Multisampling needs both settings: 4 samples ask for one multisample buffer with 4 samples,
    // and 0 samples turn both off.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, attributes_.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, attributes_.samples);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ =
        SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         static_cast<int>(windowSize_.width), static_cast<int>(windowSize_.height),
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
    if (!window_) {
        ctx.log().error("desktop", engine::str("cannot open a window: ", SDL_GetError()));
        return false;
    }
    surface_ = engine::createWindowSurface(window_);
    // The window stays in window_ on this path, and the destructor destroys it.
    if (!surface_) return false;
    // The frame keeps the size the game was laid out for (the window's size now); a window
    // resized later shows it letterboxed. Too small a window would show nothing useful.
    SDL_SetWindowMinimumSize(window_, std::min(120, static_cast<int>(windowSize_.width)),
                             std::min(180, static_cast<int>(windowSize_.height)));
    SDL_GL_SetSwapInterval(1);  // wait for the display where it can; the loop paces itself too
    engine::attachSurface(ctx, *surface_);
    // The game's picture, then the placards over it, in one frame.
    ctx.director().setDrawer([this](engine::Scene& scene) { drawFrame(scene); });
    // Comes last, so that neither early return above marks the view as made.
    setViewMade(name);
    return true;
}

// The drawer that calls this is installed only after surface_ is set, and redraw() checks surface_
// itself, so it can be used here without a test. The drawer also holds this, so the director must
// not draw once the platform is gone.
void DesktopPlatform::drawFrame(engine::Scene& scene) {
    engine::Renderer* renderer = engine::Context::current().renderer();
    if (!renderer) return;
    renderer->drawScene(scene);
    placards_.draw(*renderer, surface_->pixelSize(), Placards::Clock::now());
    renderer->finishFrame();
}

void DesktopPlatform::redraw() {
    engine::Scene* scene = engine::Context::current().director().runningScene();
    // There is nothing to show again before the first scene runs or the view is made.
    if (!scene || !surface_) return;
    drawFrame(*scene);
    surface_->present();
}

}  // namespace desktop
