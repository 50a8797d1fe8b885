#include "engine/render/AssetBytes.h"

#include "engine/files/FileSystem.h"

namespace engine {

// Through the file system, so asset paths stay confined to the asset root.
std::optional<std::vector<uint8_t>> readAssetBytes(FileSystem& files, const std::string& path,
                                                   std::string* error) {
    auto bytes = files.read(path);
    if (!bytes && error) *error = "the file cannot be read";
    return bytes;
}

}  // namespace engine
