#pragma once

#include <string>

#include "engine/ui/MenuItemSprite.h"

namespace engine {

class TextureCache;

// A picture item made from image files inside the asset root: a sprite for each picture.
// An empty path means no such picture; a missing file leaves its picture absent (logged by
// the sprite), so a button whose normal artwork is missing shows nothing and takes no tap.
class MenuItemImage : public MenuItemSprite {
public:
    // The pictures come through `textures`.
    static Ref<MenuItemImage> create(TextureCache& textures, const std::string& normalPath,
                                     const std::string& selectedPath, Callback callback = {});
    static Ref<MenuItemImage> create(TextureCache& textures, const std::string& normalPath,
                                     const std::string& selectedPath,
                                     const std::string& disabledPath, Callback callback = {});

    using MenuItemSprite::MenuItemSprite;
};

}  // namespace engine
