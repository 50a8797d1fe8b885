#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/render/RenderSurface.h"

namespace engine {

// The page's canvas ("#canvas") as the game's window: frames are drawn into a framebuffer of
// `gamePixels` and copied to the canvas in present(), scaled between black bars to whatever
// drawing-buffer size the page gives the canvas (the page sizes it for the screen's pixel
// density). Null, logged, where the browser has no WebGL.
std::unique_ptr<RenderSurface> createCanvasSurface(Size gamePixels);

}  // namespace engine
