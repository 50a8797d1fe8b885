// Stand-ins for the image codecs while they are not yet in the tree: every picture is
// refused with a reason and nothing is encoded. Not built once codecs.cmake exists.
#include "engine/render/Image.h"

namespace engine {
namespace {

std::optional<Image> refuse(std::string* error) {
    if (error) *error = "image codecs are not built";
    return std::nullopt;
}

}  // namespace

std::optional<Image> decodePng(std::span<const uint8_t>, std::string* error) {
    return refuse(error);
}
std::optional<Image> decodeJpeg(std::span<const uint8_t>, std::string* error) {
    return refuse(error);
}
std::optional<Image> decodeTiff(std::span<const uint8_t>, std::string* error) {
    return refuse(error);
}
std::optional<Image> decodeImage(std::span<const uint8_t>, std::string* error) {
    return refuse(error);
}
std::vector<uint8_t> encodePng(const Image&) {
    return {};
}
std::vector<uint8_t> encodeJpeg(const Image&, int) {
    return {};
}

}  // namespace engine
