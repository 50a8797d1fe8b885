#include "engine/render/codecs/CodecSupport.h"

#include "engine/base/Diagnostics.h"
#include "engine/render/Image.h"

namespace engine::codecs {

bool withinPixelLimit(uint64_t width, uint64_t height) {
    if (width == 0 || height == 0) return false;
    // Both sides come from 32-bit header fields, so the product cannot overflow 64 bits.
    return width * height <= static_cast<uint64_t>(kMaxImagePixels);
}

std::nullopt_t refuse(std::string* error, std::string_view reason) {
    // Copies the text, so `reason` may view a temporary such as a str(...) result; a null `error`
    // drops it.
    if (error) *error = std::string(reason);
    return std::nullopt;
}

void libraryMessage(LogLevel level, std::string_view tag, std::string_view text) {
    report(level, tag, text,
           level >= LogLevel::Warning ? WithoutEngine::ToStderr : WithoutEngine::Dropped);
}

}  // namespace engine::codecs
