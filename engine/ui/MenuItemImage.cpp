/*
 * Builds a picture item from file paths: picture() makes a sprite for each path, or null for an
 * empty one, and the inherited constructor adopts the three results. A null is harmless there,
 * since replace() and showPicture() check each slot before using it.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/render/Sprite.h"

namespace engine {
namespace {

Ref<Node> picture(const std::string& path) {
    if (path.empty()) return nullptr;
    return Sprite::create(path);
}

}  // namespace

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalPath,
                                         const std::string& selectedPath, Callback callback) {
    return create(normalPath, selectedPath, "", std::move(callback));
}

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalPath,
                                         const std::string& selectedPath,
                                         const std::string& disabledPath, Callback callback) {
    return makeRef<MenuItemImage>(picture(normalPath), picture(selectedPath), picture(disabledPath),
                                  std::move(callback));
}

}  // namespace engine
