#pragma once

// CONTRACT STUB, to be completed by the renderer work: what the hosts build against.
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

struct SDL_Window;

namespace engine {

class Context;

// Where the window's frames go: an off-screen target on EGL's surfaceless platform (headless
// runner, tests) or an SDL2 window's GL context (desktop). Owns the GL context.
class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    virtual Size pixelSize() const = 0;
    // Shows the frame just drawn (swaps buffers in a window; nothing headless).
    virtual void present() = 0;
    // The last frame drawn, top row first, premultiplied RGBA.
    virtual Image readPixels() = 0;
};

// Null when no GL context can be made (logged).
std::unique_ptr<RenderSurface> createHeadlessSurface(Size pixels);
std::unique_ptr<RenderSurface> createWindowSurface(SDL_Window* window);

// Installs a renderer on `context` drawing to `surface`, and the director's drawer that
// draws the running scene into it every frame.
void attachSurface(Context& context, RenderSurface& surface);

}  // namespace engine
