#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The bytes of an asset file, or nothing (with the reason in `error`) when it cannot be read.
// The one place the render module reads files.
std::optional<std::vector<uint8_t>> readAssetBytes(const std::string& path, std::string* error);

}  // namespace engine
