#include "engine/platform/web/CanvasSurface.h"

#include <emscripten/html5.h>

#include <cmath>

#include "engine/platform/web/WebGlDevice.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ScreenCopy.h"

namespace engine {
namespace {

constexpr const char* kCanvas = "#canvas";

class CanvasSurface final : public RenderSurface {
public:
    CanvasSurface(std::shared_ptr<GlDevice> device, std::shared_ptr<RenderTarget> target)
        : device_(std::move(device)), target_(std::move(target)) {}
    ~CanvasSurface() override { device_->makeCurrent(); }

    Size pixelSize() const override { return {float(target_->width()), float(target_->height())}; }
    Image readPixels() override { return target_->readPixels(); }
    std::shared_ptr<GlDevice> device() const override { return device_; }
    std::shared_ptr<RenderTarget> windowTarget() const override { return target_; }

    // The browser shows the canvas's drawing buffer once this callback returns.
    void present() override {
        device_->makeCurrent();
        device_->flushBatches();
        int width = 0, height = 0;
        emscripten_get_canvas_element_size(kCanvas, &width, &height);
        if (width > 0 && height > 0) copy_.copy(*target_, {float(width), float(height)});
    }

private:
    std::shared_ptr<GlDevice> device_;
    std::shared_ptr<RenderTarget> target_;
    ScreenCopy copy_;
};

}  // namespace

std::unique_ptr<RenderSurface> createCanvasSurface(Size gamePixels) {
    auto device = createCanvasDevice(kCanvas);
    if (!device) return nullptr;
    auto target = RenderTarget::create(device, int(std::lround(gamePixels.width)),
                                       int(std::lround(gamePixels.height)));
    if (!target) return nullptr;
    return std::make_unique<CanvasSurface>(std::move(device), std::move(target));
}

}  // namespace engine
