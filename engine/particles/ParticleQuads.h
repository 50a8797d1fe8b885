#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/particles/Particle.h"
#include "engine/render/Renderer.h"

namespace engine {

// How a particle system's quads are placed and coloured for one draw.
struct ParticleLook {
    Affine toTarget;                  // the parent's space to the target's pixels
    uint8_t opacity = 255;            // multiplies every particle's alpha
    Color3B tint = Color3B::white();  // multiplies every particle's colour
};

// Appends one square quad per particle (bottom-left, bottom-right, top-left, top-right, as
// Renderer::drawQuads takes them): centred on the particle, as wide as its size, turned by
// its rotation, showing the whole texture upright (v = 0 at the picture's top row), with its
// colour premultiplied. Reuses `out`'s storage: clear it, keep it between frames.
void appendParticleQuads(std::span<const Particle> particles, const ParticleLook& look,
                         std::vector<Vertex>& out);

}  // namespace engine
