#include "engine/platform/egl/HeadlessSurface.h"

#include <GLES2/gl2.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/platform/egl/EglDevice.h"
#include "engine/render/GlDevice.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTarget.h"

namespace engine {
namespace {

// The window of the headless runner and of tests: a framebuffer in a surfaceless context.
class HeadlessSurface final : public RenderSurface {
public:
    HeadlessSurface(std::shared_ptr<GlDevice> device, std::shared_ptr<RenderTarget> target)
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
    auto device = createSurfacelessDevice();
    if (!device) return nullptr;
    auto target = RenderTarget::create(device, int(std::lround(pixels.width)),
                                       int(std::lround(pixels.height)));
    if (!target) return nullptr;
    return std::make_unique<HeadlessSurface>(std::move(device), std::move(target));
}

}  // namespace engine
