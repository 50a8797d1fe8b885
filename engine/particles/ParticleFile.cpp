#include "engine/particles/ParticleFile.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

// TEMPORARY: reads straight from the asset root until the file system reads assets itself.
std::optional<std::vector<uint8_t>> readAssetBytes(const std::string& assetPath, std::string* error) {
    std::ifstream in(Context::current().files().assetRoot() / assetPath, std::ios::binary);
    if (!in) {
        if (error) *error = "the file cannot be read";
        return std::nullopt;
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// TEMPORARY: no property-list reader is in the engine yet.
std::optional<Value> parsePropertyList(const std::vector<uint8_t>&, std::string* error) {
    if (error) *error = "property lists cannot be read yet";
    return std::nullopt;
}

}  // namespace

std::optional<Value> readParticleFile(const std::string& assetPath, std::string* error) {
    std::optional<std::vector<uint8_t>> bytes = readAssetBytes(assetPath, error);
    if (!bytes) return std::nullopt;
    return parsePropertyList(*bytes, error);
}

}  // namespace engine
