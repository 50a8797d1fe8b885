#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace engine::codecs {

// True when a picture of this size is within kMaxImagePixels (and neither side is zero).
// Checked from the header, before any pixel memory is allocated.
bool withinPixelLimit(uint64_t width, uint64_t height);

// Gives a decoder's reason for refusing to the caller (who knows the file name and logs it).
// Returns nullopt so that decoders can write `return refuse(error, "...")`.
std::nullopt_t refuse(std::string* error, std::string_view reason);

// Routes a codec library's own messages (warnings, notes) to the running engine's log, so
// that the libraries never write to stderr themselves. Without an engine context, warnings
// and errors go to stderr and debug lines are dropped.
void libraryMessage(LogLevel level, std::string_view tag, std::string_view text);

}  // namespace engine::codecs
