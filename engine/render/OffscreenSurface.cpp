#include <GLES2/gl2.h>

#include <cmath>
#include <utility>

#include "engine/render/GlDevice.h"
#include "engine/render/RenderSurface.h"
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

std::unique_ptr<RenderSurface> createOffscreenSurface(std::shared_ptr<GlDevice> device,
                                                      Size pixels) {
    if (!device) return nullptr;
    auto target = RenderTarget::create(device, int(std::lround(pixels.width)),
                                       int(std::lround(pixels.height)));
    if (!target) return nullptr;
    return std::make_unique<OffscreenSurface>(std::move(device), std::move(target));
}

}  // namespace engine
