#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderFixture.h"
#include "engine/render/CoverageHull.h"
#include "engine/render/GlDevice.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {
namespace {

// A soft disc touching the picture's edges, as round game art is.
Image discImage(int size) {
    Image image = solidImage(size, size, {0, 0, 0, 0});
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            // Alpha falls from full to none over the last pixel before the radius. At size 40 the
            // texel (0, 20) has its centre 19.51 from the middle, so cover is 0.49 and alpha 126;
            // the corner texel lies 27.6 away and clamps to 0.
            float cover = std::clamp(size / 2.0f - std::hypot(dx, dy), 0.0f, 1.0f);
            auto a = uint8_t(std::lround(cover * 255));
            uint8_t* p = &image.pixels[(size_t(y) * size_t(size) + size_t(x)) * 4];
            // The colour changes with x and y, so a shifted or mirrored sample shows up, and it is
            // scaled by alpha to stay premultiplied: no channel exceeds a.
            p[0] = uint8_t(a * (x * 4 % 256) / 255), p[1] = uint8_t(a * (y * 4 % 256) / 255);
            p[2] = a / 2, p[3] = a;
        }
    }
    return image;
}

// The cross product of each edge with the vector to p must not be negative, so the corners have to
// wind from +x towards +y: for the edge (0,0)-(1,0), the point (0,1) gives +1 and passes. The
// small tolerance counts points on an edge as inside despite rounding.
bool inside(const std::array<Vec2, 8>& octagon, Vec2 p) {
    for (size_t i = 0; i < 8; ++i) {
        Vec2 a = octagon[i], b = octagon[(i + 1) % 8];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-4f) return false;
    }
    return true;
}

TEST(CoverageOctagonTest, HoldsEveryCoveredTexelAndSkipsWhatSavesLittle) {
    Image disc = discImage(40);
    auto octagon = coverageOctagon(disc);
    ASSERT_TRUE(octagon);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            if (pixelAt(disc, x, y).a == 0) continue;
            // A texel is a unit square, so all four corners are tested; a centre alone would pass
            // even if an edge cut through the texel.
            for (Vec2 corner : {Vec2(x, y), Vec2(x + 1, y), Vec2(x, y + 1), Vec2(x + 1, y + 1)}) {
                ASSERT_TRUE(inside(*octagon, corner)) << x << "," << y;
            }
        }
    }
    EXPECT_FALSE(inside(*octagon, {0.5f, 0.5f}));  // the transparent corners are left out
    // A full picture leaves nothing to trim and a blank one has nothing to enclose, so both yield
    // no octagon.
    EXPECT_FALSE(coverageOctagon(solidImage(16, 16, {255, 255, 255, 255})));
    EXPECT_FALSE(coverageOctagon(solidImage(16, 16, {0, 0, 0, 0})));
    // Premultiplied light with no alpha (additive glow) counts as covered.
    Image glow = solidImage(16, 16, {0, 0, 0, 0});
    // Only the red byte of the top-left texel is set; its alpha stays 0.
    glow.pixels[0] = 200;
    auto glowing = coverageOctagon(glow);
    ASSERT_TRUE(glowing);
    EXPECT_TRUE(inside(*glowing, {0.5f, 0.5f}));
    EXPECT_FALSE(inside(*glowing, {8, 8}));
}

class CoverageDrawTest : public RenderFixture {
protected:
    CoverageDrawTest() : RenderFixture({96, 96}) {}
};

// Large enough for sprites that draw their octagon (256 x 256 screen pixels and more).
class LargeCoverageDrawTest : public RenderFixture {
protected:
    LargeCoverageDrawTest() : RenderFixture({400, 400}) {}
};

// Drawing only the octagon must give the pixels of drawing the whole rectangle.
TEST_F(LargeCoverageDrawTest, OctagonSpritesDrawTheSamePixelsAsWholeRectangles) {
    Image art = discImage(160);
    Ref<Texture> trimmed = Texture::create(device(), art);
    ASSERT_TRUE(trimmed->coverage());
    Ref<Texture> whole = Texture::createOn(renderer().device(), 160, 160, art.pixels.data());
    ASSERT_FALSE(whole->coverage());
    struct Case {
        float rotation, scale;
        bool flipX, flipY;
        Filter filter;
        uint8_t opacity;
    } cases[] = {
        {0, 1, false, false, Filter::Linear, 255},
        {33, 1.7f, false, true, Filter::Linear, 255},
        {-71, 0.45f, true, false, Filter::Linear, 200},
        {12, 2.3f, true, true, Filter::Nearest, 255},
    };
    auto frameWith = [&](Ref<Texture> texture, const Case& c) {
        Ref<Scene> scene = Scene::create();
        for (int i = 0; i < 2; ++i) {  // two, overlapping, to show blending is unchanged
            auto sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(190.0f + 13 * i, 194.0f + 7 * i);
            sprite->setRotation(c.rotation + 20 * i);
            sprite->setScale(c.scale);
            sprite->setFlippedX(c.flipX);
            sprite->setFlippedY(c.flipY);
            sprite->setFiltering(c.filter);
            sprite->setOpacity(c.opacity);
            scene->addChild(sprite);
        }
        context().director().runWithScene(scene);
        step();
        return surface_->readPixels();
    };
    for (const Case& c : cases) {
        Image a = frameWith(trimmed, c), b = frameWith(whole, c);
        // The octagon's six triangles interpolate the texture coordinates from other corners
        // than the rectangle's two, so a sample can round the other way: a level in a linear
        // sample, or the neighbouring texel under nearest filtering, in a handful of pixels.
        int worst = 0, differing = 0;
        for (size_t k = 0; k < a.pixels.size(); ++k) {
            int d = std::abs(int(a.pixels[k]) - int(b.pixels[k]));
            worst = std::max(worst, d), differing += d != 0;
        }
        const char* what = c.filter == Filter::Nearest ? "nearest" : "linear";
        EXPECT_LE(worst, c.filter == Filter::Nearest ? 8 : 1) << what << " rotation " << c.rotation;
        EXPECT_LE(differing, 40) << what << " rotation " << c.rotation << " scale " << c.scale;
        EXPECT_EQ(renderer().lastFrameDrawCalls(), 1u);
    }
}

// Two soft discs in opposite corners, as a pair of earrings may be: an octagon around both
// saves little, its tiles much.
Image pairImage() {
    Image pair = solidImage(160, 60, {0, 0, 0, 0});
    Image disc = discImage(24);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const uint8_t* from = &disc.pixels[(size_t(y) * 24 + size_t(x)) * 4];
            // The discs fill x 4 to 27, y 4 to 27 and x 132 to 155, y 32 to 55, leaving a clear
            // margin of 4 at the nearest picture edges.
            for (auto [left, top] : {std::pair{4, 4}, std::pair{132, 32}}) {
                size_t at = (size_t(y + top) * 160 + size_t(x + left)) * 4;
                std::copy(from, from + 4, &pair.pixels[at]);
            }
        }
    }
    return pair;
}

// Sparse pictures drawn by their tiles, blank ones skipped and opaque ones drawn without
// blending give the pixels of drawing the whole rectangle with blending.
TEST_F(CoverageDrawTest, BoxesBlankAndOpaquePicturesDrawTheSamePixelsAsWholeBlendedOnes) {
    struct Case {
        const char* name;
        Image art;
    } cases[] = {{"pair", pairImage()},
                 {"blank", solidImage(40, 40, {0, 0, 0, 0})},
                 {"opaque", asymmetricImage(40, 40)}};
    auto frameWith = [&](Ref<Texture> texture, bool flip) {
        Ref<Scene> scene = Scene::create();
        auto under = Sprite::createWithTexture(Texture::create(device(), discImage(60)));
        under->setPosition(48, 48);
        scene->addChild(under);
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setPosition(46, 50);
        sprite->setRotation(27);
        sprite->setScale(0.8f);
        sprite->setFlippedX(flip);
        scene->addChild(sprite);
        context().director().runWithScene(scene);
        step();
        return surface_->readPixels();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<Texture> measured = Texture::create(device(), c.art);
        Ref<Texture> whole =
            Texture::createOn(renderer().device(), c.art.width, c.art.height, c.art.pixels.data());
        for (bool flip : {false, true}) {
            Image a = frameWith(measured, flip), b = frameWith(whole, flip);
            EXPECT_EQ(a.pixels, b.pixels) << "flipped " << flip;
        }
    }
}

}  // namespace
}  // namespace engine::test
