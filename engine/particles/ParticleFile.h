#pragma once

#include <optional>
#include <string>

#include "engine/base/Value.h"

namespace engine {

class FileSystem;

// Reads the property list at `assetPath` (inside the asset root of `files`) into its root value. No
// value, with the reason in `error`, when the file cannot be read or is not a well-formed
// property list. Says nothing about whether the root suits a particle file.
[[nodiscard]] std::optional<Value> readParticleFile(const FileSystem& files,
                                                    const std::string& assetPath,
                                                    std::string* error = nullptr);

}  // namespace engine
