#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

class GlDevice;
class RenderTarget;

// Where the window's frames go, whatever makes the GL context: a platform backend
// (engine/platform/: an off-screen target on EGL's surfaceless platform for the headless
// runner and tests, an SDL2 window's context for the desktop) or a host with a context of its
// own. Owns the GL context (shared with every texture made in it, so the context lives until
// the last of them is gone).
//
// Either way the frame is drawn into an off-screen framebuffer first; a window copies it to the
// screen in present(). That costs one full-screen copy a frame on the desktop, and buys a
// read-back that works at any moment, headless or not.
class RenderSurface {
public:
    virtual ~RenderSurface() = default;
    virtual Size pixelSize() const = 0;
    // Shows the frame just drawn: swaps buffers in a window; off-screen, hands the frame's
    // commands to the driver (a flush). Call it after every frame drawn, off-screen too: a
    // driver may keep every unflushed frame queued (llvmpipe does), growing without bound.
    virtual void present() = 0;
    // The last frame drawn, top row first, premultiplied RGBA.
    virtual Image readPixels() = 0;

    // For attachSurface(): the device and the target the renderer draws the window into.
    virtual std::shared_ptr<GlDevice> device() const = 0;
    virtual std::shared_ptr<RenderTarget> windowTarget() const = 0;
};

// A surface that keeps its frames in a framebuffer of `device`'s context and shows them
// nowhere: present() only hands the frame to the driver. Whatever made the context (EGL's
// surfaceless platform, a page's WebGL canvas), frames are drawn, read back and saved alike.
// Null when the framebuffer cannot be made.
std::unique_ptr<RenderSurface> createOffscreenSurface(std::shared_ptr<GlDevice> device,
                                                      Size pixels);

}  // namespace engine
