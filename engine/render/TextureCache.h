#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// Textures of asset pictures by path, each decoded and uploaded once. The cache holds one
// reference; a sprite still showing a texture that was removed keeps it alive, and a later
// add() of the same path loads it afresh.
class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of the picture at `path` (inside the asset root), loading it if needed.
    // Null, with the reason logged, for a missing, corrupt or truncated picture: no texture is
    // ever made from a half-read file.
    [[nodiscard]] Ref<Texture> add(const std::string& path);
    // The cached texture, without loading.
    Ref<Texture> find(std::string_view path) const;
    void remove(std::string_view path);
    void removeAll();
    size_t size() const { return textures_.size(); }
    // The paths of the cached pictures, in order.
    std::vector<std::string> paths() const;
    // The pixel bytes of the cached textures (four a pixel), as the GPU holds them.
    size_t bytes() const;

private:
    std::map<std::string, Ref<Texture>, std::less<>> textures_;
};

}  // namespace engine
