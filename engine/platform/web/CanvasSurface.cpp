/*
 * Shows the game on the page's canvas through WebGL. Frames are drawn into a framebuffer of fixed
 * size, and each present copies the finished one to the canvas at the size the canvas has at that
 * moment.
 */
#include "engine/platform/web/CanvasSurface.h"

#include <emscripten/html5.h>

#include <cmath>

#include "engine/platform/web/WebGlDevice.h"
#include "engine/render/FramebufferSurface.h"
#include "engine/render/GlDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenCopy.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

class CanvasSurface final : public FramebufferSurface {
public:
    CanvasSurface(std::shared_ptr<GlDevice> device, std::shared_ptr<RenderTarget> target)
        : FramebufferSurface(std::move(device), std::move(target)) {}
    // Makes the context current before the members and base class release their GL objects.
    ~CanvasSurface() override { glDevice().makeCurrent(); }

    // The browser shows the canvas's drawing buffer once this callback returns.
    void present() override {
        finishFrame();
        int width = 0, height = 0;
        emscripten_get_canvas_element_size(kCanvas, &width, &height);
        // A canvas with no area, as when the page has collapsed it, has nothing to copy to; the
        // frame is still finished.
        if (width > 0 && height > 0) copy_.copy(target(), {float(width), float(height)});
    }

private:
    ScreenCopy copy_;
};

}  // namespace

std::unique_ptr<RenderSurface> createCanvasSurface(Size gamePixels) {
    auto device = createCanvasDevice(kCanvas);
    if (!device) return nullptr;
    // Sizes are floats, so they are rounded to whole pixels: 639.6 becomes 640, where a cast would
    // give 639.
    auto target = RenderTarget::create(device, int(std::lround(gamePixels.width)),
                                       int(std::lround(gamePixels.height)));
    if (!target) return nullptr;
    return std::make_unique<CanvasSurface>(std::move(device), std::move(target));
}

}  // namespace engine
