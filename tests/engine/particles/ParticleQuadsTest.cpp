/*
 * Turns single particles into vertices with appendParticleQuads and checks the four corners, the
 * texture coordinates and the final byte colours. Position tests use full opacity and a white
 * tint, and colour tests use the identity transform, so a failure points at one half of the work.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/ParticleQuads.h"

namespace engine {
namespace {

Particle particleAt(Vec2 at, float size, float rotation, Color4F color) {
    Particle p;
    p.origin = at;
    p.size = size;
    p.rotation = rotation;
    p.color = color;
    return p;
}

TEST(ParticleQuadsTest, CornersFollowSizeRotationAndTheTargetTransform) {
    struct Case {
        float rotation;
        Affine toTarget;
        Vec2 corners[4];  // bottom-left, bottom-right, top-left, top-right of the picture
    };
    // A particle of size 4 at (10, 20) reaches 2 to each side, hence 8 to 12 and 18 to 22. In the
    // last case the scaling applies before the translation: x = 8 * 2 + 100 = 116 and y = 18 * 2 =
    // 36.
    const Case cases[] = {
        {0, Affine::identity(), {{8, 18}, {12, 18}, {8, 22}, {12, 22}}},
        // A quarter turn counter-clockwise takes the picture's bottom-left to the lower right.
        {90, Affine::identity(), {{12, 18}, {12, 22}, {8, 18}, {8, 22}}},
        {0,
         Affine::translation(100, 0) * Affine::scaling(2, 2),
         {{116, 36}, {124, 36}, {116, 44}, {124, 44}}},
    };
    for (const Case& k : cases) {
        std::vector<Vertex> out;
        Particle p = particleAt({10, 20}, 4, k.rotation, {1, 1, 1, 1});
        appendParticleQuads(std::span(&p, 1), {k.toTarget, 255, Color3B::white()}, out);
        ASSERT_EQ(out.size(), 4u);
        // The v coordinate runs downwards, so the bottom corners have v = 1. The pairs stay with
        // their corners when the quad turns.
        const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(testing::Message() << "rotation " << k.rotation << " corner " << i);
            EXPECT_NEAR(out[i].x, k.corners[i].x, 1e-4);
            EXPECT_NEAR(out[i].y, k.corners[i].y, 1e-4);
            EXPECT_EQ(out[i].u, uv[i][0]);
            EXPECT_EQ(out[i].v, uv[i][1]);
        }
    }
}

TEST(ParticleQuadsTest, ColoursArePremultipliedAfterOpacityAndTint) {
    struct Case {
        Color4F color;
        uint8_t opacity;
        Color3B tint;
        uint8_t r, g, b, a;
    };
    // In the third case the opacity is 51 / 255 = 0.2, so alpha is 0.5 * 0.2 = 0.1, or 25.5,
    // rounded to 26. Red is multiplied by that same alpha and also gives 26, while the tint takes
    // green to 0.
    const Case cases[] = {
        {{1, 0.5f, 0, 1}, 255, Color3B::white(), 255, 128, 0, 255},
        {{1, 0.5f, 0, 0.5f}, 255, Color3B::white(), 128, 64, 0, 128},
        {{1, 0.5f, 1, 0.5f}, 51, {255, 0, 255}, 26, 0, 26, 26},
        {{1, 1, 1, 0}, 255, Color3B::white(), 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        std::vector<Vertex> out{{}};  // appends after what is there
        Particle p = particleAt({}, 2, 0, k.color);
        appendParticleQuads(std::span(&p, 1), {Affine::identity(), k.opacity, k.tint}, out);
        ASSERT_EQ(out.size(), 5u);
        // Starts at 1 because index 0 is the vertex that was there before the call.
        for (size_t i = 1; i < 5; ++i) {
            EXPECT_EQ(out[i].r, k.r);
            EXPECT_EQ(out[i].g, k.g);
            EXPECT_EQ(out[i].b, k.b);
            EXPECT_EQ(out[i].a, k.a);
        }
    }
}

}  // namespace
}  // namespace engine
