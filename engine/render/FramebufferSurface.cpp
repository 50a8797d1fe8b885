/*
 * Answers size and read-back requests from the framebuffer the frame is drawn into, and ends a
 * frame by making the context current before the renderer's waiting batch is sent through the
 * device.
 */
#include "engine/render/FramebufferSurface.h"

#include <utility>

#include "engine/render/GlDevice.h"
#include "engine/render/RenderTarget.h"

namespace engine {

FramebufferSurface::FramebufferSurface(std::shared_ptr<GlDevice> device,
                                       std::shared_ptr<RenderTarget> target)
    : device_(std::move(device)), target_(std::move(target)) {}

Size FramebufferSurface::pixelSize() const {
    return {float(target_->width()), float(target_->height())};
}

Image FramebufferSurface::readPixels() {
    return target_->readPixels();
}

void FramebufferSurface::finishFrame() {
    device_->makeCurrent();
    device_->flushBatches();
}

}  // namespace engine
