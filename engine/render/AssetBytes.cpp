#include "engine/render/AssetBytes.h"

#include <fstream>
#include <iterator>

#include "engine/core/Context.h"
#include "engine/files/FileSystem.h"

namespace engine {

// Reads relative to the asset root until the file module's confined reader is in the tree.
std::optional<std::vector<uint8_t>> readAssetBytes(const std::string& path, std::string* error) {
    std::ifstream in(Context::current().files().assetRoot() / path, std::ios::binary);
    if (!in) {
        if (error) *error = "no such file";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) {
        if (error) *error = "read error";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
