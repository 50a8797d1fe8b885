#pragma once

#include <memory>

#include "engine/render/GlDevice.h"

namespace engine {

// A WebGL 1 context on the page's canvas named by `canvasSelector` ("#canvas"); null (logged)
// where the browser offers none. Internal to the engine's web platform.
std::shared_ptr<GlDevice> createCanvasDevice(const char* canvasSelector);

}  // namespace engine
