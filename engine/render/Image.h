#pragma once

// CONTRACT STUB, to be completed by the image-codec work: keep these names and signatures.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// A decoded picture in memory: rows top to bottom, RGBA 8 bits each, premultiplied alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4
};

// Each returns no image (and says why in `error`) for data it cannot decode whole.
std::optional<Image> decodePng(std::span<const uint8_t> data, std::string* error = nullptr);
std::optional<Image> decodeJpeg(std::span<const uint8_t> data, std::string* error = nullptr);
std::optional<Image> decodeTiff(std::span<const uint8_t> data, std::string* error = nullptr);
// Recognises PNG, JPEG or TIFF by its signature.
std::optional<Image> decodeImage(std::span<const uint8_t> data, std::string* error = nullptr);

// Encoders take premultiplied pixels and write straight alpha (PNG) or opaque colour (JPEG).
std::vector<uint8_t> encodePng(const Image& image);
std::vector<uint8_t> encodeJpeg(const Image& image, int quality = 90);

}  // namespace engine
