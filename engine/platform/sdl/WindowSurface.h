#pragma once

#include <memory>

#include "engine/render/RenderSurface.h"

struct SDL_Window;

namespace engine {

// The GLES 2 context of an SDL2 window (the desktop). The frame keeps the size the window had
// when the surface was made; a window resized later shows it letterboxed. The window must
// outlive the surface and every texture made while it is attached. Null when no context can
// be made (logged).
std::unique_ptr<RenderSurface> createWindowSurface(SDL_Window* window);

}  // namespace engine
