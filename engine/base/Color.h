/*
 * Plain colour values with byte or float channels, which start out white and, where they have an
 * alpha, opaque.
 */
#pragma once

#include <cstdint>

namespace engine {

// Colours are straight (not premultiplied) in the API; the renderer premultiplies.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;

    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B gray() { return {166, 166, 166}; }
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color4F&) const = default;

    // Dividing by 255 rather than 256 makes a full byte exactly 1; 51 becomes 0.2. Alpha is
    // converted like the rest and not multiplied in.
    static constexpr Color4F fromBytes(Color4B c) {
        return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
    }
};

}  // namespace engine
