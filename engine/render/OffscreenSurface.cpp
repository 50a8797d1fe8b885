/*
 * Makes a surface that draws into a RenderTarget created for it at the requested size. Presenting
 * ends the frame and flushes GL; no buffers are swapped.
 */
#include <GLES2/gl2.h>

#include <cmath>
#include <utility>

#include "engine/render/FramebufferSurface.h"
#include "engine/render/RenderTarget.h"

namespace engine {
namespace {

class OffscreenSurface final : public FramebufferSurface {
public:
    OffscreenSurface(std::shared_ptr<GlDevice> device, std::shared_ptr<RenderTarget> target)
        : FramebufferSurface(std::move(device), std::move(target)) {}

    void present() override {
        finishFrame();
        // Submits the queued commands without waiting for them to complete; it comes last so that
        // those issued by finishFrame() are included.
        glFlush();
    }
};

}  // namespace

std::unique_ptr<RenderSurface> createOffscreenSurface(std::shared_ptr<GlDevice> device,
                                                      Size pixels) {
    if (!device) return nullptr;
    // Rounded to the nearest pixel: 99.6 gives 100. `device` is moved only afterwards, as the
    // surface needs it too.
    auto target = RenderTarget::create(device, int(std::lround(pixels.width)),
                                       int(std::lround(pixels.height)));
    if (!target) return nullptr;
    return std::make_unique<OffscreenSurface>(std::move(device), std::move(target));
}

}  // namespace engine
