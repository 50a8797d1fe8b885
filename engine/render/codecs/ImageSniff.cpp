// Picks the decoder from the first bytes, never from a file name: particle files and
// downloads carry no trustworthy extension.
#include <algorithm>

#include "engine/render/Image.h"
#include "engine/render/codecs/CodecSupport.h"

namespace engine {
namespace {

bool startsWith(std::span<const uint8_t> data, std::initializer_list<uint8_t> prefix) {
    return data.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), data.begin());
}

}  // namespace

std::optional<Image> decodeImage(std::span<const uint8_t> data, std::string* error) {
    if (startsWith(data, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'})) {
        return decodePng(data, error);
    }
    if (startsWith(data, {0xff, 0xd8, 0xff})) return decodeJpeg(data, error);
    // Classic TIFF (42) and BigTIFF (43), in either byte order.
    if (startsWith(data, {'I', 'I', 42, 0}) || startsWith(data, {'M', 'M', 0, 42}) ||
        startsWith(data, {'I', 'I', 43, 0}) || startsWith(data, {'M', 'M', 0, 43})) {
        return decodeTiff(data, error);
    }
    return codecs::refuse(error, data.empty() ? "no image data" : "not a PNG, JPEG or TIFF image");
}

}  // namespace engine
