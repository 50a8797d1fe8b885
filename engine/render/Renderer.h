#pragma once

// CONTRACT STUB, to be completed by the renderer work: the types below are what other
// modules (particles, menus, hosts) build against. Keep these names and signatures.
#include <cstddef>
#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

// GL blend factors by their numeric GL values (GL_ONE = 1, GL_SRC_ALPHA = 0x0302,
// GL_ONE_MINUS_SRC_ALPHA = 0x0303, GL_DST_ALPHA = 0x0304, GL_ZERO = 0).
struct BlendFunc {
    uint32_t src = 1;
    uint32_t dst = 0x0303;
    constexpr bool operator==(const BlendFunc&) const = default;

    static constexpr BlendFunc premultipliedOver() { return {1, 0x0303}; }
};

// One corner of a textured quad: position in world (target) pixels, texture coordinates,
// colour premultiplied by its alpha.
struct Vertex {
    float x, y;
    float u, v;
    uint8_t r, g, b, a;
};

class Texture;

// The only code that calls GL. Draws into the current target (the window or a render
// texture), batching consecutive quads that share texture and blend function.
class Renderer {
public:
    virtual ~Renderer() = default;
    // Four vertices a quad: bottom-left, bottom-right, top-left, top-right. A null texture
    // draws flat colour.
    virtual void drawQuads(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                           size_t quadCount) = 0;
};

}  // namespace engine
