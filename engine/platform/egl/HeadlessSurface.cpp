#include "engine/platform/HeadlessSurface.h"

#include "engine/platform/egl/EglDevice.h"
#include "engine/render/RenderSurface.h"

namespace engine {

// The window of the headless runner and of tests: a framebuffer in a surfaceless context.
std::unique_ptr<RenderSurface> createHeadlessSurface(Size pixels) {
    return createOffscreenSurface(createSurfacelessDevice(), pixels);
}

}  // namespace engine
