#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileSystem;

// The bytes of the asset file at `path` of `files`, or nothing (with the reason in `error`)
// when it cannot be read. For code that reads an asset beside the texture cache (benchmarks
// measuring pictures).
std::optional<std::vector<uint8_t>> readAssetBytes(FileSystem& files, const std::string& path,
                                                   std::string* error);

}  // namespace engine
