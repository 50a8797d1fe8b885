/*
 * Converts RGBA pixels between straight and premultiplied alpha, four bytes at a time. One
 * direction rewrites the buffer in place, the other reads one buffer and fills a second of the
 * same size; alpha itself is not changed.
 */
#include "engine/render/codecs/Premultiply.h"

#include <algorithm>
#include <cassert>

namespace engine::codecs {

void premultiply(std::span<uint8_t> rgba) {
    assert(rgba.size() % 4 == 0 && "RGBA pixels come in groups of four bytes");
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
        unsigned a = rgba[i + 3];
        if (a == 255) continue;
        rgba[i] = mulDiv255(rgba[i], a);
        rgba[i + 1] = mulDiv255(rgba[i + 1], a);
        rgba[i + 2] = mulDiv255(rgba[i + 2], a);
    }
}

void unpremultiply(std::span<const uint8_t> premultiplied, std::span<uint8_t> straight) {
    assert(premultiplied.size() == straight.size() && premultiplied.size() % 4 == 0 &&
           "unpremultiply needs same-sized RGBA buffers");
    for (size_t i = 0; i + 3 < premultiplied.size(); i += 4) {
        unsigned a = premultiplied[i + 3];
        straight[i + 3] = static_cast<uint8_t>(a);
        for (size_t c = 0; c < 3; ++c) {
            unsigned v = premultiplied[i + c];
            if (a == 255) {
                straight[i + c] = static_cast<uint8_t>(v);
            } else if (a == 0) {
                straight[i + c] = 0;
            } else {
                // Adding a / 2 rounds to nearest: v = 100, a = 200 gives 25600 / 200 = 128, which
                // premultiplies back to 100. With v = 250 the result is 319, and the clamp keeps
                // it from wrapping in the byte.
                straight[i + c] = static_cast<uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
            }
        }
    }
}

}  // namespace engine::codecs
