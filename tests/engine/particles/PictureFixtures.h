#pragma once

// Pictures for the particle tests, made in the test so that no binary fixture is checked in:
// a small asymmetric picture, its PNG and TIFF files, and the packing a particle file uses to
// embed one (gzip or zlib, then base64).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine::test {

// `width` x `height`, opaque, every pixel's colour different from its mirror images: red
// grows to the right, green grows downwards, blue is 255 only in the top-left quarter.
Image gradientPicture(int width, int height);

// The picture with its rows in reverse order.
Image upsideDown(const Image& image);

// An uncompressed, opaque RGB TIFF file of `image` (whose alpha must be 255).
std::vector<uint8_t> tiffFile(const Image& image);

enum class Packing { Gzip, Zlib };
std::vector<uint8_t> compress(const std::vector<uint8_t>& bytes, Packing packing);
std::string base64(const std::vector<uint8_t>& bytes);

// What a particle file's textureImageData holds for `file`.
inline std::string embedded(const std::vector<uint8_t>& file, Packing packing) {
    return base64(compress(file, packing));
}

}  // namespace engine::test
