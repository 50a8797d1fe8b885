#pragma once

#include <cstdint>
#include <span>

namespace engine::codecs {

// round(c * a / 255) for 8-bit values, exact for every pair, without a division.
inline uint8_t mulDiv255(unsigned c, unsigned a) {
    unsigned t = c * a + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// Straight-alpha RGBA in place to premultiplied. Skips opaque pixels, which are the common case.
void premultiply(std::span<uint8_t> rgba);

// Premultiplied RGBA to straight alpha (round(c * 255 / a), clamped for colour brighter than
// its alpha). For valid premultiplied input (c <= a), premultiplying the result again gives back
// the input exactly; a fully transparent pixel comes out as transparent black.
void unpremultiply(std::span<const uint8_t> premultiplied, std::span<uint8_t> straight);

}  // namespace engine::codecs
