/*
 * Makes a sprite for each path given and passes them to the constructor inherited from
 * MenuItemSprite; the overload without a disabled path goes through the other with an empty one.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/render/Sprite.h"

namespace engine {
namespace {

Ref<Node> picture(TextureCache& textures, const std::string& path) {
    if (path.empty()) return nullptr;
    return Sprite::create(textures, path);
}

}  // namespace

Ref<MenuItemImage> MenuItemImage::create(TextureCache& textures, const std::string& normalPath,
                                         const std::string& selectedPath, Callback callback) {
    return create(textures, normalPath, selectedPath, "", std::move(callback));
}

Ref<MenuItemImage> MenuItemImage::create(TextureCache& textures, const std::string& normalPath,
                                         const std::string& selectedPath,
                                         const std::string& disabledPath, Callback callback) {
    // Equal paths still go through picture() separately, because the item adopts each picture as a
    // child of its own.
    return makeRef<MenuItemImage>(picture(textures, normalPath), picture(textures, selectedPath),
                                  picture(textures, disabledPath), std::move(callback));
}

}  // namespace engine
