/*
 * Checks dot drawing by rendering into 64 x 64 textures and reading the pixels back. Two tests
 * combine dots with a picture, once as a stencil and once as an eraser, and sort each pixel by its
 * distance from the circles so that soft rims are left out. The other two exercise the dot cache:
 * one compares its pixels with an uncached node's, the other counts the draw calls as dots pile
 * up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/render/DotNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace engine::test {
namespace {

struct Circle {
    Vec2 centre;
    float radius;
};

// Where a pixel (x, y from the top of a `size`-high target) lies relative to the circles:
// 1 well inside one, -1 well outside all, 0 on a rim (antialiased, not checked exactly).
int placeOf(int x, int yFromTop, int size, const std::vector<Circle>& circles) {
    // Image rows run down while node coordinates run up, so y is flipped, and the half takes the
    // pixel's middle. At size 64, pixel (16, 47) becomes (16.5, 16.5), about 0.7 from the first
    // circle's centre, and gives 1.
    Vec2 centre{x + 0.5f, size - yFromTop - 0.5f};
    bool outside = true;
    for (const Circle& c : circles) {
        float d = centre.distance(c.centre);
        if (d < c.radius - 1) return 1;
        // No return here: a pixel on this circle's rim may still lie well inside a later one.
        if (d <= c.radius + 1) outside = false;
    }
    return outside ? -1 : 0;
}

// Walks a's bytes, alpha included, so b must be at least as large.
int maxChannelDifference(const Image& a, const Image& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) {
        worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    }
    return worst;
}

class DotNodeTest : public RenderFixture {
protected:
    DotNodeTest() : RenderFixture({64, 64}) {}

    // Centred on the target at its own size, so a pixel read back compares with the source image
    // at the same x and y.
    Ref<Sprite> picture() {
        auto sprite = Sprite::createWithTexture(Texture::create(device(), asymmetricImage(64, 64)));
        sprite->setPosition(32, 32);
        return sprite;
    }
    const std::vector<Circle> circles_{{{16, 16}, 8}, {{44, 40}, 10.5f}, {{50, 12}, 4}};
};

TEST_F(DotNodeTest, StencilledPictureShowsExactlyUnderTheDots) {
    auto dots = DotNode::create();
    for (const Circle& c : circles_) dots->addDot(c.centre, c.radius);
    auto masked = picture();
    masked->setBlendFunc(BlendFunc::stencil());
    auto rt = RenderTexture::create(device(), 64, 64);
    // The dots must be drawn before the picture, whose blend keeps it only where they have already
    // marked the cleared target.
    rt->beginWithClear({0, 0, 0, 0});
    rt->drawNode(*dots);
    rt->drawNode(*masked);
    rt->end();

    Image result = rt->readPixels();
    Image expected = asymmetricImage(64, 64);
    int inside = 0, outside = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            int place = placeOf(x, y, 64, circles_);
            if (place == 1) {
                ++inside;
                ASSERT_TRUE(near(pixelAt(result, x, y), pixelAt(expected, x, y))) << x << "," << y;
            } else if (place == -1) {
                ++outside;
                ASSERT_EQ(pixelAt(result, x, y), (Color4B{0, 0, 0, 0})) << x << "," << y;
            }
        }
    }
    // Guards against a pass with hardly any pixels checked: circles shrunk by 1 cover about 466
    // pixels, and grown by 1 they leave about 3350 outside.
    EXPECT_GT(inside, 400);
    EXPECT_GT(outside, 3000);
}

TEST_F(DotNodeTest, EraseDotsCutThePictureAway) {
    auto dots = DotNode::create();
    dots->setBlendFunc(BlendFunc::erase());
    for (const Circle& c : circles_) dots->addDot(c.centre, c.radius);
    auto rt = RenderTexture::create(device(), 64, 64);
    rt->beginWithClear({0, 0, 0, 0});
    // The reverse of the stencil order: the picture has to be there before the dots can cut it.
    rt->drawNode(*picture());
    rt->drawNode(*dots);
    rt->end();

    Image result = rt->readPixels();
    Image expected = asymmetricImage(64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            int place = placeOf(x, y, 64, circles_);
            if (place == 1) {
                ASSERT_EQ(pixelAt(result, x, y), (Color4B{0, 0, 0, 0})) << x << "," << y;
            } else if (place == -1) {
                ASSERT_EQ(pixelAt(result, x, y), pixelAt(expected, x, y)) << x << "," << y;
            }
        }
    }
}

// A stroke drawn move by move through the cache against the same dots drawn all at once.
TEST_F(DotNodeTest, CachedDrawingMatchesAFullRedraw) {
    struct Case {
        const char* what;
        BlendFunc blend;
        float rotation;
        bool pictureBelow;
    } cases[] = {
        {"over, on a clear target", BlendFunc::premultipliedOver(), 0, false},
        {"over, on a picture, rotated node", BlendFunc::premultipliedOver(), 30, true},
        {"erase, on a picture", BlendFunc::erase(), 0, true},
        {"additive (drawn without the cache)", BlendFunc::additive(), 0, true},
    };
    const Color4F colours[] = {{1, 1, 1, 1}, {1, 0, 0, 0.5f}, {0, 0.5f, 1, 0.8f}, {1, 1, 1, 0.3f}};
    for (const Case& c : cases) {
        auto cached = DotNode::create();
        auto reference = DotNode::create();
        reference->setCaching(false);
        for (auto* node : {cached.get(), reference.get()}) {
            node->setBlendFunc(c.blend);
            node->setRotation(c.rotation);
            node->setAnchorPoint({0, 0});
            node->setPosition(32, 32);
        }
        auto rt = RenderTexture::create(device(), 64, 64);
        auto paintInto = [&](DotNode& node) {
            rt->beginWithClear({0, 0, 0, 0});
            if (c.pictureBelow) rt->drawNode(*picture());
            rt->drawNode(node);
            rt->end();
        };
        for (int move = 0; move < 24; ++move) {
            // Steps of 2.5 across and at most about 6 up or down keep each dot overlapping the one
            // before, so the blending order of translucent colours shows in the result.
            Vec2 at{-28 + 2.5f * move, 12 * std::sin(move * 0.5f)};
            float radius = 3 + (move % 5) * 1.7f;
            cached->addDot(at, radius, colours[move % 4]);
            reference->addDot(at, radius, colours[move % 4]);
            paintInto(*cached);  // each move adds one dot to the cache
        }
        // Read before the reference is painted, because both nodes share one texture and painting
        // clears it.
        Image fromCache = rt->readPixels();
        paintInto(*reference);
        Image redrawn = rt->readPixels();
        EXPECT_LE(maxChannelDifference(fromCache, redrawn), 2) << c.what;
    }
}

TEST_F(DotNodeTest, DrawingCostsTheSameHoweverManyDotsItHolds) {
    auto dots = DotNode::create();
    auto rt = RenderTexture::create(device(), 64, 64);
    // Takes the difference of a running counter, so only this frame's calls count, and adding the
    // dots falls outside the measurement.
    auto callsForOneMove = [&](int dotsToAdd) {
        for (int i = 0; i < dotsToAdd; ++i) dots->addDot({float(i % 64), float(i % 50)}, 3);
        uint64_t before = renderer().drawCalls();
        rt->beginWithClear({0, 0, 0, 0});
        rt->drawNode(*dots);
        rt->end();
        return renderer().drawCalls() - before;
    };
    // A first frame left unmeasured, so that the cost of starting the cache does not enter the
    // comparison.
    callsForOneMove(10);
    uint64_t few = callsForOneMove(1);
    callsForOneMove(2000);
    uint64_t many = callsForOneMove(1);
    EXPECT_EQ(few, many);
    EXPECT_LE(many, 2u);                // the new dot into the cache, the cache into the target
    EXPECT_EQ(callsForOneMove(0), 1u);  // nothing new: only the cache is drawn
}

}  // namespace
}  // namespace engine::test
