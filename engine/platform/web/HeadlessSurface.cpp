// The web build's createHeadlessSurface(): frames drawn into a framebuffer in the page's
// WebGL context and kept there, as the native runner keeps them in its surfaceless context,
// so a script played in the page draws, reads back and saves its shots as it does natively.
#include "engine/platform/HeadlessSurface.h"
#include "engine/platform/web/WebGlDevice.h"
#include "engine/render/RenderSurface.h"

namespace engine {

std::unique_ptr<RenderSurface> createHeadlessSurface(Size pixels) {
    return createOffscreenSurface(createCanvasDevice("#canvas"), pixels);
}

}  // namespace engine
