// The web build's createHeadlessSurface(): frames drawn into a framebuffer in the page's
// WebGL context and kept there, as the native runner keeps them in its surfaceless context,
// so a script played in the page draws, reads back and saves its shots as it does natively.
#include <GLES2/gl2.h>

#include <cmath>

#include "engine/platform/egl/HeadlessSurface.h"
#include "engine/platform/web/WebGlDevice.h"
#include "engine/render/RenderTarget.h"

namespace engine {
namespace {

class OffscreenSurface final : public RenderSurface {
public:
    OffscreenSurface(std::shared_ptr<GlDevice> device, std::shared_ptr<RenderTarget> target)
        : device_(std::move(device)), target_(std::move(target)) {}

    Size pixelSize() const override { return {float(target_->width()), float(target_->height())}; }
    void present() override {
        device_->makeCurrent();
        device_->flushBatches();
        glFlush();
    }
    Image readPixels() override { return target_->readPixels(); }
    std::shared_ptr<GlDevice> device() const override { return device_; }
    std::shared_ptr<RenderTarget> windowTarget() const override { return target_; }

private:
    std::shared_ptr<GlDevice> device_;
    std::shared_ptr<RenderTarget> target_;
};

}  // namespace

std::unique_ptr<RenderSurface> createHeadlessSurface(Size pixels) {
    auto device = createCanvasDevice("#canvas");
    if (!device) return nullptr;
    auto target = RenderTarget::create(device, int(std::lround(pixels.width)),
                                       int(std::lround(pixels.height)));
    if (!target) return nullptr;
    return std::make_unique<OffscreenSurface>(std::move(device), std::move(target));
}

}  // namespace engine
