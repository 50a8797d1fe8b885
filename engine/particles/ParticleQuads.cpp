/*
 * Turns particles into textured, premultiplied quads, four vertices each. Corners are worked out
 * in the parent's space and only then mapped by `toTarget`, so that transform also moves, scales
 * or skews the finished square.
 */
#include "engine/particles/ParticleQuads.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint8_t toByte(float unit) {
    // Clamping comes first so a colour outside 0 to 1 cannot wrap round in the byte; 0.5 gives
    // 127.5, rounded to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

struct PremultipliedColor {
    uint8_t r, g, b, a;
};

PremultipliedColor premultiply(const Color4F& c, const ParticleLook& look) {
    // Colour is multiplied by this faded alpha: alpha 0.5 at opacity 128 is about 0.251, so
    // untinted full red is stored as 64, like alpha.
    float alpha = c.a * (look.opacity / 255.0f);
    return {toByte(c.r * (look.tint.r / 255.0f) * alpha),
            toByte(c.g * (look.tint.g / 255.0f) * alpha),
            toByte(c.b * (look.tint.b / 255.0f) * alpha), toByte(alpha)};
}

}  // namespace

void appendParticleQuads(std::span<const Particle> particles, const ParticleLook& look,
                         std::vector<Vertex>& out) {
    out.reserve(out.size() + particles.size() * 4);
    for (const Particle& p : particles) {
        const float half = p.size * p.scale / 2;
        const float radians = degreesToRadians(p.rotation);
        // The two half-diagonals of the turned square: right and up edges, scaled.
        const Vec2 right = Vec2{std::cos(radians), std::sin(radians)} * half;
        // `right` turned a quarter counter-clockwise, which saves a second sine and cosine.
        const Vec2 up{-right.y, right.x};
        const Vec2 c = p.position();
        const PremultipliedColor col = premultiply(p.color, look);
        auto corner = [&](Vec2 at, float u, float v) {
            Vec2 q = look.toTarget.apply(at);
            out.push_back({q.x, q.y, u, v, col.r, col.g, col.b, col.a});
        };
        corner(c - right - up, 0, 1);
        corner(c + right - up, 1, 1);
        corner(c - right + up, 0, 0);
        corner(c + right + up, 1, 0);
    }
}

}  // namespace engine
