#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/render/RenderSurface.h"

namespace engine {

// A window of `pixels` drawn off-screen and kept there: no display, no window system (the
// headless runner, the asset checker, tests and benchmarks). Each backend that can make a GL
// context without a window defines it, and a build links one: EGL's surfaceless platform
// natively (engine/platform/egl), the page's WebGL context in a browser (engine/platform/web).
// Null when no GL context can be made (logged).
std::unique_ptr<RenderSurface> createHeadlessSurface(Size pixels);

}  // namespace engine
