#pragma once

#include <memory>

#include "engine/render/RenderSurface.h"

namespace engine {

// What every surface here shares: the frame is drawn into a framebuffer (`target`) in
// `device`'s context, which is read back and handed to the renderer from there. Subclasses
// say how a frame is shown (present()).
class FramebufferSurface : public RenderSurface {
public:
    Size pixelSize() const override;
    Image readPixels() override;
    std::shared_ptr<GlDevice> device() const override { return device_; }
    std::shared_ptr<RenderTarget> windowTarget() const override { return target_; }

protected:
    FramebufferSurface(std::shared_ptr<GlDevice> device, std::shared_ptr<RenderTarget> target);

    // Makes the context current and sends what the renderer still has batched: the first
    // step of every present().
    void finishFrame();
    GlDevice& glDevice() const { return *device_; }
    RenderTarget& target() const { return *target_; }

private:
    std::shared_ptr<GlDevice> device_;
    std::shared_ptr<RenderTarget> target_;
};

}  // namespace engine
