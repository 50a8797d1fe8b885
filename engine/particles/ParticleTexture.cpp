#include "engine/particles/ParticleTexture.h"

namespace engine {

// TEMPORARY: pictures cannot be decoded or uploaded until the image and render work lands.
std::optional<Ref<Texture>> loadParticleTexture(const EmitterConfig& config,
                                                const std::string& particleFolder,
                                                std::string* error) {
    if (config.textureData.empty() && config.textureFile.empty()) return Ref<Texture>();
    if (error) *error = "pictures cannot be loaded yet";
    return std::nullopt;
}

std::optional<Image> decodeEmbeddedPicture(std::string_view base64, bool flipped,
                                           std::string* error) {
    if (error) *error = "pictures cannot be decoded yet";
    return std::nullopt;
}

}  // namespace engine
