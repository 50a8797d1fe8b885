#pragma once

// CONTRACT STUB, to be completed by the renderer work: the creation functions below are
// what menus and the game build against.
#include <string>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    // A sprite showing the picture at `path` (inside the asset root), or null when the
    // picture is missing or cannot be decoded (logged).
    static Ref<Sprite> create(const std::string& path);
    static Ref<Sprite> createWithTexture(Ref<Texture> texture);
};

}  // namespace engine
