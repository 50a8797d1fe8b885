// A build without libtiff (GLAM_WITH_TIFF off, as in a small build for a browser): a TIFF
// picture is refused with the reason, as a damaged one is: a particle file embedding one
// gives no emitter, and the log says why. The shipped asset pack embeds PNG only.
#include "engine/render/Image.h"
#include "engine/render/codecs/CodecSupport.h"

namespace engine {

std::optional<Image> decodeTiff(std::span<const uint8_t>, std::string* error) {
    return codecs::refuse(error, "TIFF pictures are not supported by this build (no libtiff)");
}

}  // namespace engine
