#pragma once

namespace engine {

// What the application asks of the GL drawing surface before the view is made. Bits per
// channel and buffer; samples 0 turns multisampling off.
struct SurfaceAttributes {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
    int samples = 0;
    constexpr bool operator==(const SurfaceAttributes&) const = default;
};

}  // namespace engine
