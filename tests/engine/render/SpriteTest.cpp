/*
 * Draws sprites and colour rectangles into a 64 x 64 window and compares single pixels, or the
 * renderer's draw call count, with values worked out by hand. Most tests build nodes, pass them to
 * drawFrame(), which shows them in a new scene for one step, and sample the image that comes back.
 * Nodes are placed with y pointing up while the image's rows count from the top, so a point at
 * height y is looked up in row 64 - y. Samples sit a little inside or outside an edge, which makes
 * a wrong size, place or orientation show up as a wrong colour.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/ColorRect.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine::test {
namespace {

// kBlack and kClear differ only in alpha: the first is the opaque background an empty window
// shows, the second is what remains where a sprite has wiped the target.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kClear{0, 0, 0, 0};

class SpriteTest : public RenderFixture {
protected:
    // Shows `nodes` in a fresh scene and draws one frame of it.
    Image drawFrame(std::initializer_list<Ref<Node>> nodes) {
        Ref<Scene> scene = Scene::create();
        // Children are added in the order given, and a later one is drawn over an earlier one
        // where they overlap.
        for (const auto& node : nodes) scene->addChild(node);
        context().director().runWithScene(scene);
        // readPixels() returns what the last step drew, so the step has to come between showing
        // the scene and reading.
        step();
        return surface_->readPixels();
    }
};

TEST_F(SpriteTest, ShowsAPictureUprightWherePlaced) {
    auto sprite = Sprite::createWithTexture(Texture::create(device(), asymmetricImage(16, 16)));
    sprite->setPosition(20, 40);  // centre; the window is 64 x 64, y up
    Image frame = drawFrame({sprite});
    // The sprite covers x 12..27 and, from the top, rows 64-48 = 16 .. 31.
    EXPECT_TRUE(near(pixelAt(frame, 12, 16), kBlack));
    // The test picture has a different colour in each quarter: red and green on top, blue and
    // white below. A mirrored or upside-down drawing therefore cannot pass.
    EXPECT_TRUE(near(pixelAt(frame, 14, 18), kRed));
    EXPECT_TRUE(near(pixelAt(frame, 25, 18), kGreen));
    EXPECT_TRUE(near(pixelAt(frame, 14, 29), kBlue));
    EXPECT_TRUE(near(pixelAt(frame, 25, 29), kWhite));
    EXPECT_TRUE(near(pixelAt(frame, 11, 20), kBlack));  // just outside: the clear colour
    EXPECT_TRUE(near(pixelAt(frame, 28, 20), kBlack));
    EXPECT_TRUE(near(pixelAt(frame, 20, 15), kBlack));
}

TEST_F(SpriteTest, FlipsAndTextureRectsPickTheRightPixels) {
    // Two opposite corners are enough to tell the four cases apart, since each case gives a
    // different pair of colours.
    struct Case {
        const char* what;
        bool flipX, flipY;
        Color4B topLeft, bottomRight;
    } cases[] = {
        {"plain", false, false, kRed, kWhite},
        {"flip x", true, false, kGreen, kBlue},
        {"flip y", false, true, kBlue, kGreen},
        {"flip both", true, true, kWhite, kRed},
    };
    Ref<Texture> texture = Texture::create(device(), asymmetricImage(16, 16));
    for (const Case& c : cases) {
        auto sprite = Sprite::createWithTexture(texture);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setPosition(32, 32);  // covers 24..39 both ways
        Image frame = drawFrame({sprite});
        // Both samples lie two pixels inside the corners of the covered square, at 24 + 2 and 39 -
        // 2.
        EXPECT_TRUE(near(pixelAt(frame, 26, 26), c.topLeft)) << c.what;
        EXPECT_TRUE(near(pixelAt(frame, 37, 37), c.bottomRight)) << c.what;
    }
    // The right half of the picture: green above white.
    auto half = Sprite::createWithTexture(texture, Rect(8, 0, 8, 16));
    // The sprite takes its size from the rectangle, not from the 16 x 16 texture. The rectangle is
    // measured from the picture's top left, so x 8..15 is the green and white half.
    EXPECT_EQ(half->contentSize(), Size(8, 16));
    half->setPosition(32, 32);  // covers x 28..35, rows 24..39
    Image frame = drawFrame({half});
    EXPECT_TRUE(near(pixelAt(frame, 30, 26), kGreen));
    EXPECT_TRUE(near(pixelAt(frame, 30, 37), kWhite));
    EXPECT_TRUE(near(pixelAt(frame, 27, 30), kBlack));
}

TEST_F(SpriteTest, RotatedScaledAnchoredTintedSpriteCoversTheExpectedPixels) {
    // A white 10 x 20 bar, anchored at its bottom-left corner, scaled 2x, turned 90 degrees
    // clockwise and tinted half-transparent red: it lies along +x from its anchor, 40 long
    // and 20 high, extending downwards.
    auto sprite = Sprite::createWithTexture(Texture::create(device(), solidImage(10, 20, kWhite)));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(10, 50);
    sprite->setScale(2);
    sprite->setRotation(90);
    sprite->setColor({255, 0, 0});
    sprite->setOpacity(128);
    Image frame = drawFrame({sprite});
    // World x 10..50, y 30..50 -> rows from the top 14..34.
    Color4B halfRed{128, 0, 0, 255};  // over opaque black
    // The first four points are one pixel inside the bar's corners, the last is near its middle.
    for (auto [x, y] : {std::pair{11, 15}, {49, 15}, {11, 33}, {49, 33}, {30, 24}}) {
        EXPECT_TRUE(near(pixelAt(frame, x, y), halfRed)) << x << "," << y;
    }
    // The first four points are just beyond each side. The last, (15, 40), would be covered if the
    // 40-long side hung down from the anchor instead of lying along x.
    for (auto [x, y] : {std::pair{9, 24}, {51, 24}, {30, 13}, {30, 35}, {15, 40}}) {
        EXPECT_TRUE(near(pixelAt(frame, x, y), kBlack)) << x << "," << y;
    }
}

TEST_F(SpriteTest, ConsecutiveSpritesSharingTextureAndBlendAreOneDrawCall) {
    Ref<Texture> a = Texture::create(device(), solidImage(4, 4, kRed));
    Ref<Texture> b = Texture::create(device(), solidImage(4, 4, kBlue));
    // Shows one sprite per texture and blend pair, in list order, and returns the draw calls of
    // that frame alone.
    auto frameCalls = [&](std::vector<std::pair<Ref<Texture>, BlendFunc>> looks) {
        Ref<Scene> scene = Scene::create();
        float x = 4;
        for (auto& [texture, blend] : looks) {
            auto sprite = Sprite::createWithTexture(texture);
            sprite->setBlendFunc(blend);
            sprite->setPosition(x, 10);
            // The sprites are 4 wide and 5 apart, so they never overlap, and all lie inside the
            // window, so none is left out of the count for being off screen.
            x += 5;
            scene->addChild(sprite);
        }
        context().director().runWithScene(scene);
        step();
        return renderer().lastFrameDrawCalls();
    };
    BlendFunc over = BlendFunc::premultipliedOver(), add = BlendFunc::additive();
    EXPECT_EQ(frameCalls({{a, over}, {a, over}, {a, over}, {a, over}}), 1u);
    EXPECT_EQ(frameCalls({{a, over}, {a, over}, {b, over}, {b, over}}), 2u);
    // Only neighbours in drawing order are merged. Alternating textures cost four calls even
    // though these sprites do not overlap and could be regrouped without changing the picture.
    EXPECT_EQ(frameCalls({{a, over}, {b, over}, {a, over}, {b, over}}), 4u);
    // One texture throughout, but the blend changes twice: over, then two additive sprites in one
    // call, then over again.
    EXPECT_EQ(frameCalls({{a, over}, {a, add}, {a, add}, {a, over}}), 3u);
}

TEST_F(SpriteTest, DrawsOnlyWhatCanChangeAPixel) {
    Ref<Texture> texture = Texture::create(device(), solidImage(8, 8, kWhite));
    auto outside = Sprite::createWithTexture(texture);
    // Eight wide and centred at x -20, it covers -24..-16, wholly left of the window.
    outside->setPosition(-20, 30);
    auto hidden = Sprite::createWithTexture(texture);
    hidden->setPosition(30, 30);
    // With the default blend and with the additive one below, a source of zero opacity leaves the
    // target as it was, so skipping the sprite cannot be seen.
    hidden->setOpacity(0);
    auto hiddenAdd = Sprite::createWithTexture(texture);
    hiddenAdd->setPosition(30, 30);
    hiddenAdd->setOpacity(0);
    hiddenAdd->setBlendFunc(BlendFunc::additive());
    drawFrame({outside, hidden, hiddenAdd});
    EXPECT_EQ(renderer().lastFrameDrawCalls(), 0u);

    // With DST_ALPHA / ZERO a transparent picture is real work: it clears what it covers.
    auto clearer = Sprite::createWithTexture(texture);
    clearer->setPosition(30, 30);  // covers 26..33
    clearer->setOpacity(0);
    clearer->setBlendFunc(BlendFunc::stencil());
    Image frame = drawFrame({clearer});
    EXPECT_EQ(renderer().lastFrameDrawCalls(), 1u);
    // The transparent source times the target's alpha gives zero, and the ZERO factor drops the
    // old colour, so even the alpha of the black background is gone here.
    EXPECT_TRUE(near(pixelAt(frame, 30, 64 - 30), kClear));
    EXPECT_TRUE(near(pixelAt(frame, 20, 64 - 30), kBlack));
}

TEST_F(SpriteTest, ColorRectFillsTheWindowAndDims) {
    auto dim = ColorRect::create({255, 255, 255, 128}, context().director().windowSize());
    EXPECT_EQ(dim->contentSize(), Size(64, 64));
    auto small = ColorRect::create({0, 0, 255, 255}, {10, 10});
    // Unlike a sprite, the rectangle is placed by its corner: it covers 5..14 both ways, so the
    // samples at 6 and 14 are inside and the one at 16 is outside.
    small->setPosition(5, 5);  // bottom-left corner
    Image frame = drawFrame({dim, small});
    // White at opacity 128 over opaque black gives 128 in each colour channel.
    EXPECT_TRUE(near(pixelAt(frame, 40, 10), {128, 128, 128, 255}));
    EXPECT_TRUE(near(pixelAt(frame, 6, 64 - 6), kBlue));
    EXPECT_TRUE(near(pixelAt(frame, 14, 64 - 14), kBlue));
    EXPECT_TRUE(near(pixelAt(frame, 16, 64 - 16), {128, 128, 128, 255}));
}

TEST_F(SpriteTest, MissingPicturesGiveNoSpriteAndAreLogged) {
    std::vector<std::string> lines;
    context().log().addSink(
        [&](LogLevel, std::string_view, std::string_view text) { lines.emplace_back(text); });
    EXPECT_FALSE(Sprite::create(context().textures(), "nowhere.png"));
    EXPECT_FALSE(Sprite::createWithTexture(nullptr));
    // A failed load leaves no entry behind.
    EXPECT_EQ(context().textures().size(), 0u);
    ASSERT_GE(lines.size(), 1u);
    EXPECT_NE(lines[0].find("nowhere.png"), std::string::npos);
}

}  // namespace
}  // namespace engine::test
