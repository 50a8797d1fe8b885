#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class RenderTarget;

// Copies a frame drawn off-screen to the screen's own framebuffer (0), scaled and centred
// between black bars when the screen has other proportions than the frame. Shared by the
// surfaces that show their frames in a window or a page's canvas. Made and used with the
// frame's GL context current; leaves the renderer's blending, clip and framebuffer as they
// were. Internal to the render module.
class ScreenCopy {
public:
    ScreenCopy();
    ~ScreenCopy();
    ScreenCopy(const ScreenCopy&) = delete;
    ScreenCopy& operator=(const ScreenCopy&) = delete;
    // `screen`: the screen's drawable size in pixels.
    void copy(const RenderTarget& frame, Size screen);

private:
    ShaderProgram program_;
    uint32_t quad_ = 0;  // the quad's vertices: WebGL draws from buffers only
};

}  // namespace engine
