#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/render/AssetBytes.h"
#include "engine/render/Image.h"

namespace engine {

Ref<Texture> TextureCache::add(const std::string& path) {
    if (Ref<Texture> cached = find(path)) return cached;
    std::string error;
    std::optional<Image> image;
    if (auto bytes = readAssetBytes(path, &error)) image = decodeImage(*bytes, &error);
    Ref<Texture> texture = image ? Texture::create(*image) : nullptr;
    if (texture) texture->setSourcePath(path);
    if (!texture) {
        if (image) error = "the picture has no pixels";
        // Once per path: a screen that asks every frame must not flood the log.
        Context::current().log().once(LogLevel::Error, "texture",
                                      str("no texture for ", path, ": ", error));
        return nullptr;
    }
    textures_.emplace(path, texture);
    return texture;
}

Ref<Texture> TextureCache::find(std::string_view path) const {
    auto it = textures_.find(path);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::remove(std::string_view path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) textures_.erase(it);
}

void TextureCache::removeAll() {
    textures_.clear();
}

}  // namespace engine

namespace engine {

std::vector<std::string> TextureCache::paths() const {
    std::vector<std::string> out;
    for (const auto& entry : textures_) out.push_back(entry.first);
    return out;
}

size_t TextureCache::bytes() const {
    size_t total = 0;
    for (const auto& [path, texture] : textures_)
        total += size_t(texture->width()) * size_t(texture->height()) * 4;
    return total;
}

}  // namespace engine
