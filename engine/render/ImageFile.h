#pragma once

#include <filesystem>

#include "engine/render/Image.h"

namespace engine {

// Writes `image` (premultiplied, top row first, as read back from a target) as a PNG file.
// False, logged, when it cannot be encoded or written.
[[nodiscard]] bool writePngFile(const Image& image, const std::filesystem::path& path);

}  // namespace engine
