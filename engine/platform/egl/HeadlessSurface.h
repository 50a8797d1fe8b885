#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/render/RenderSurface.h"

namespace engine {

// A window of `pixels` drawn off-screen in a context on EGL's surfaceless platform: no
// display, no window system (the headless runner, the asset checker, tests and benchmarks).
// Null when no GL context can be made (logged).
std::unique_ptr<RenderSurface> createHeadlessSurface(Size pixels);

}  // namespace engine
