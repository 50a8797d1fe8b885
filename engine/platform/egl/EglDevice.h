#pragma once

#include <memory>

#include "engine/render/GlDevice.h"

namespace engine {

// A GLES 2 context on EGL's surfaceless platform: no display, no window, no GPU needed (Mesa
// draws with llvmpipe). Null when EGL offers no such context (logged).
std::shared_ptr<GlDevice> createSurfacelessDevice();

}  // namespace engine
