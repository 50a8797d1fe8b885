#pragma once

// STUB: textures arrive with the renderer.
namespace engine {

class TextureCache {
public:
    TextureCache() = default;
};

}  // namespace engine
