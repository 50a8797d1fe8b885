// decodeTiff for a build without libtiff (the web build): every TIFF is refused, with a reason
// that says so rather than calling the file damaged.
#include "engine/render/Image.h"
#include "engine/render/codecs/CodecSupport.h"

namespace engine {

std::optional<Image> decodeTiff(std::span<const uint8_t>, std::string* error) {
    return codecs::refuse(error, "TIFF pictures are not supported in this build");
}

}  // namespace engine
