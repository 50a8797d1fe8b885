// PNG through libpng's simplified API: it handles every colour type, bit depth, interlace
// and gamma chunk for us and converts to 8-bit sRGB RGBA. We add premultiplication.
#include <png.h>

#include <algorithm>
#include <cassert>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/codecs/CodecSupport.h"
#include "engine/render/codecs/Premultiply.h"

namespace engine {
namespace {

// Frees libpng's state on every path out of a function.
struct PngImage {
    png_image image{};
    PngImage() { image.version = PNG_IMAGE_VERSION; }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;
};

void reportWarning(const png_image& image) {
    if (image.warning_or_error & PNG_IMAGE_WARNING) {
        codecs::libraryMessage(LogLevel::Debug, "png", image.message);
    }
}

bool allOpaque(const std::vector<uint8_t>& rgba) {
    for (size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] != 255) return false;
    }
    return true;
}

// Drops the alpha bytes of an opaque picture: a quarter less data to compress and store.
std::vector<uint8_t> toRgb(const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> rgb(rgba.size() / 4 * 3);
    for (size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 3) {
        std::copy_n(&rgba[i], 3, &rgb[o]);
    }
    return rgb;
}

}  // namespace

std::optional<Image> decodePng(std::span<const uint8_t> data, std::string* error) {
    if (data.empty()) return codecs::refuse(error, "empty PNG data");
    PngImage png;
    if (!png_image_begin_read_from_memory(&png.image, data.data(), data.size())) {
        return codecs::refuse(error, str("unreadable PNG: ", png.image.message));
    }
    if (!codecs::withinPixelLimit(png.image.width, png.image.height)) {
        return codecs::refuse(error, str("PNG of ", png.image.width, "x", png.image.height,
                                         " pixels is over the size limit"));
    }
    png.image.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(png.image.width);
    out.height = static_cast<int>(png.image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, out.pixels.data(), 0, nullptr)) {
        return codecs::refuse(error, str("broken PNG: ", png.image.message));
    }
    reportWarning(png.image);
    codecs::premultiply(out.pixels);
    return out;
}

std::vector<uint8_t> encodePng(const Image& image) {
    assert(image.pixels.size() == static_cast<size_t>(image.width) * image.height * 4 &&
           "Image::pixels must hold width * height * 4 bytes");
    if (image.width <= 0 || image.height <= 0) return {};

    std::vector<uint8_t> pixels;
    PngImage png;
    png.image.width = static_cast<png_uint_32>(image.width);
    png.image.height = static_cast<png_uint_32>(image.height);
    if (allOpaque(image.pixels)) {
        pixels = toRgb(image.pixels);
        png.image.format = PNG_FORMAT_RGB;
    } else {
        pixels.resize(image.pixels.size());
        codecs::unpremultiply(image.pixels, pixels);
        png.image.format = PNG_FORMAT_RGBA;
    }

    // The bound is never reached (libpng guarantees it), so one compression pass suffices;
    // the unused tail is given back afterwards.
    std::vector<uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(png.image));
    png_alloc_size_t size = out.size();
    if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, pixels.data(), 0, nullptr)) {
        codecs::libraryMessage(LogLevel::Error, "png",
                               str("PNG encode failed: ", png.image.message));
        return {};
    }
    out.resize(size);
    out.shrink_to_fit();
    return out;
}

}  // namespace engine
