// Painting, rubbing and baking, read back from the overlay's layers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "SpaFixture.h"
#include "game/services/Art.h"
#include "tests/game/support/Strokes.h"

namespace spa_test {
namespace {

using catalogue_test::kBlue;
using catalogue_test::kGreen;
using catalogue_test::kNone;
using catalogue_test::kRed;
using catalogue_test::kYellow;
using engine::Color4B;
using engine::Image;
using engine::Ref;
using engine::Vec2;

constexpr float kRadius = 4;  // the fixture's "Mask Size"

// The fixture's painted picture at a layer point: red, green / blue, yellow quadrants.
Color4B paintAt(Vec2 p) {
    bool left = p.x < kSide / 2, top = p.y >= kSide / 2;
    return top ? (left ? kRed : kGreen) : (left ? kBlue : kYellow);
}

// Every pixel well inside the line the finger drew through `dots` (one touch) shows the
// picture, every pixel well outside it is empty; the antialiased rim in between may be
// either.
void expectPaintedExactlyAt(const Image& layer, const std::vector<Vec2>& dots) {
    int wrong = 0;
    for (int y = 0; y < layer.height; ++y) {
        for (int x = 0; x < layer.width; ++x) {
            Vec2 pixel{x + 0.5f, y + 0.5f};
            float nearest = test::distanceToStroke(pixel, dots);
            Color4B got = layerPixel(layer, {float(x), float(y)});
            if (nearest <= kRadius - 1.5f && !near(got, paintAt(pixel), 3)) ++wrong;
            if (nearest >= kRadius + 1.5f && got.a != 0) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

// Whether `p` lies under the fixture brush stamped at `at` (an opaque square 30 wide).
bool underBrush(Vec2 p, Vec2 at) {
    return std::abs(p.x - at.x) < kBrushReach - 1 && std::abs(p.y - at.y) < kBrushReach - 1;
}
bool clearOfBrush(Vec2 p, Vec2 at) {
    return std::abs(p.x - at.x) > kBrushReach + 1 || std::abs(p.y - at.y) > kBrushReach + 1;
}

// One stamp keeps 155 / 255 of what it covers (opacity 100 erases 100 / 255).
Color4B keptAfter(int stamps, Color4B c) {
    double keep = std::pow(155.0 / 255.0, stamps);
    auto k = [keep](uint8_t v) { return uint8_t(std::lround(v * keep)); };
    return {k(c.r), k(c.g), k(c.b), k(c.a)};
}

std::vector<Vec2> wigglyStroke() {
    std::vector<Vec2> points;
    for (int i = 0; i < 120; ++i) {
        float t = float(i) * 0.21f;
        points.push_back({20 + 15 * std::sin(t * 0.7f), 20 + 14 * std::cos(t * 1.3f)});
    }
    return points;
}

class SpaPaintingTest : public SpaFixture {
protected:
    void paint(SpaItem& item, const std::vector<Vec2>& layerPoints) {
        for (Vec2 p : layerPoints) item.applyMask(world(p));
    }
    // What the paint layer must show: cleared, every dot since the last bake drawn, then the
    // picture with its stencil blend.
    Image wholeRedraw(SpaItem& item) {
        auto reference = Art::renderTexture(kSide, kSide);
        reference->beginWithClear({0, 0, 0, 0});
        reference->drawNode(*item.getDotNode());
        reference->drawNode(*item.getMaskSprite());
        reference->end();
        return reference->readPixels();
    }
};

TEST_F(SpaPaintingTest, AMaskableItemStartsEmptyAndShowsThePictureExactlyWhereTheFingerPassed) {
    Ref<SpaItem> item = make(maskable());
    ASSERT_TRUE(item);
    EXPECT_TRUE(isEmpty(item->getPaintTexture()->readPixels()));
    EXPECT_TRUE(isEmpty(item->getBaseTexture()->readPixels()));
    // A stroke through two quadrants, the last move a fast one across the layer: a flipped or
    // shifted picture shows the wrong colour, beads leave gaps along the line.
    std::vector<Vec2> dots{{10, 30}, {12, 31}, {30, 10}};
    paint(*item, dots);
    expectPaintedExactlyAt(item->getPaintTexture()->readPixels(), dots);
    EXPECT_TRUE(isEmpty(item->getBaseTexture()->readPixels()));

    // A new touch is a line of its own: nothing joins it to the last one's end.
    item->endStroke();
    paint(*item, {{34, 34}});
    Image after = item->getPaintTexture()->readPixels();
    EXPECT_TRUE(near(layerPixel(after, {34, 34}), paintAt({34, 34}), 3));
    EXPECT_EQ(layerPixel(after, {32, 22}).a, 0) << "the new touch joined the last one";
}

TEST_F(SpaPaintingTest, TheOffsetShiftsTheDotLeftByItsXAndUpByItsY) {
    const struct {
        Vec2 offset;
        Vec2 touch, dot;
    } cases[] = {
        {{0, 0}, {20, 20}, {20, 20}},
        {{10, 10}, {25, 15}, {15, 25}},
        {{-4, 6}, {10, 10}, {14, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
        body_->removeAllChildren();
        Ref<SpaItem> item = make(maskable());
        item->setMaskPositionOffset(c.offset);
        item->applyMask(world(c.touch));
        expectPaintedExactlyAt(item->getPaintTexture()->readPixels(), {c.dot});
    }
}

TEST_F(SpaPaintingTest, MoveByMovePaintingMatchesTheWholeRedraw) {
    writePicture("Over/paint.png",
                 catalogue_test::quadrants(kSide, kSide, {200, 20, 60, 200}, {10, 90, 30, 120},
                                           kNone, {40, 40, 250, 255}));
    context().textures().removeAll();
    Ref<SpaItem> item = make(maskable());
    paint(*item, wigglyStroke());
    EXPECT_LE(largestDifference(item->getPaintTexture()->readPixels(), wholeRedraw(*item)), 2);

    // After a rub and its bake the stroke starts again, and again matches.
    item->eraseMask(world({5, 5}));
    std::vector<Vec2> again = wigglyStroke();
    std::reverse(again.begin(), again.end());
    again.resize(40);
    paint(*item, again);
    EXPECT_LE(largestDifference(item->getPaintTexture()->readPixels(), wholeRedraw(*item)), 2);

    // A picture fading while the player paints: the whole layer shows it at its opacity.
    item->getMaskSprite()->setOpacity(150);
    item->applyMask(world({20, 20}));
    EXPECT_LE(largestDifference(item->getPaintTexture()->readPixels(), wholeRedraw(*item)), 2);
}

TEST_F(SpaPaintingTest, RubbingARemovableItemTakesAboutAThirdUnderTheBrushAndNothingElsewhere) {
    Ref<SpaItem> item = make(removable());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getPaintTexture(), nullptr);
    Image base = item->getBaseTexture()->readPixels();
    for (Vec2 p : {Vec2{0, 0}, Vec2{39, 39}, Vec2{20, 20}})
        EXPECT_TRUE(near(layerPixel(base, p), kRed));

    Vec2 at{20, 20};
    for (int stamps = 1; stamps <= 3; ++stamps) {
        SCOPED_TRACE(testing::Message() << stamps << " stamps");
        item->eraseMask(world(at));
        EXPECT_TRUE(item->isBakePending());
        base = item->getBaseTexture()->readPixels();
        int wrong = 0;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                Vec2 p{x + 0.5f, y + 0.5f};
                Color4B got = layerPixel(base, {float(x), float(y)});
                if (underBrush(p, at) && !near(got, keptAfter(stamps, kRed), 2 * stamps)) ++wrong;
                if (clearOfBrush(p, at) && !near(got, kRed)) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
    // The brush follows the offset like a dot: 20 to the left of and 20 above the touch.
    item->setMaskPositionOffset({20, 20});
    item->eraseMask(world({35, 5}));
    base = item->getBaseTexture()->readPixels();
    EXPECT_TRUE(near(layerPixel(base, {37, 5}), kRed)) << "under the touch, clear of the brush";
    EXPECT_TRUE(near(layerPixel(base, {15, 25}), keptAfter(4, kRed), 8));
}

TEST_F(SpaPaintingTest, RubbingAMaskableItemCutsBothLayersAndPaintingAgainKeepsTheHole) {
    Ref<SpaItem> item = make(maskable());
    std::vector<Vec2> row;
    for (float x = 4; x <= 36; x += 2) row.push_back({x, 30});
    paint(*item, row);
    Vec2 hole{30, 30};
    for (int i = 0; i < 12; ++i) item->eraseMask(world(hole));  // 0.61^12: nearly nothing left
    EXPECT_TRUE(item->isBakePending());
    EXPECT_LE(layerPixel(item->getPaintTexture()->readPixels(), hole).a, 1);
    EXPECT_TRUE(near(layerPixel(item->getPaintTexture()->readPixels(), {6, 30}), kRed));

    // The next stroke bakes first: the paint with its hole moves into the base layer.
    item->applyMask(world({10, 10}));
    EXPECT_FALSE(item->isBakePending());
    EXPECT_EQ(item->getDotNode()->dotCount(), 1u);
    Image base = item->getBaseTexture()->readPixels();
    EXPECT_LE(layerPixel(base, hole).a, 1) << "the hole stays";
    EXPECT_LE(layerPixel(base, {24, 30}).a, 1);
    EXPECT_TRUE(near(layerPixel(base, {6, 30}), kRed)) << "the rest of the stroke stays";
    expectPaintedExactlyAt(item->getPaintTexture()->readPixels(), {{10, 10}});

    // Painting over the hole fills it again, in the paint layer.
    item->applyMask(world(hole));
    EXPECT_TRUE(near(layerPixel(item->getPaintTexture()->readPixels(), hole), kGreen));
}

TEST_F(SpaPaintingTest, ResetMaskSpriteBakesIntoTheBaseAndStartsAFreshStroke) {
    Ref<SpaItem> item = make(maskable());
    std::vector<Vec2> dots{{10, 10}, {30, 30}};
    paint(*item, dots);
    Image painted = item->getPaintTexture()->readPixels();
    engine::Sprite* oldPicture = item->getMaskSprite();
    oldPicture->setOpacity(40);

    item->resetMaskSprite();
    EXPECT_LE(largestDifference(item->getBaseTexture()->readPixels(), painted), 2);
    EXPECT_TRUE(isEmpty(item->getPaintTexture()->readPixels()));
    EXPECT_EQ(item->getDotNode()->dotCount(), 0u);
    EXPECT_EQ(item->getDotNode()->blendFunc(), engine::BlendFunc::premultipliedOver());
    EXPECT_NE(item->getMaskSprite(), oldPicture);
    EXPECT_EQ(item->getMaskSprite()->opacity(), 255);
    EXPECT_EQ(item->getMaskSprite()->blendFunc(), engine::BlendFunc::stencil());
    EXPECT_EQ(item->getMaskSprite()->anchorPoint(), Vec2(0, 0));

    paint(*item, {{10, 30}});
    expectPaintedExactlyAt(item->getPaintTexture()->readPixels(), {{10, 30}});
    EXPECT_TRUE(near(layerPixel(item->getBaseTexture()->readPixels(), {30, 30}), kGreen));
}

// What a player cannot see costs no fill: a maskable item's layers are drawn only once they
// hold paint, and no longer once they are emptied.
TEST_F(SpaPaintingTest, AMaskableLayerIsDrawnOnlyWhileItHoldsPaint) {
    Ref<SpaItem> item = make(maskable());
    engine::Sprite& paintShown = item->getPaintTexture()->sprite();
    engine::Sprite& baseShown = item->getBaseTexture()->sprite();
    auto shown = [&] { return std::pair{baseShown.isVisible(), paintShown.isVisible()}; };
    EXPECT_EQ(shown(), std::pair(false, false)) << "fresh";
    item->eraseMask(world({20, 20}));
    item->applyMask(world({20, 20}));  // a bake of nothing, then one dot
    EXPECT_EQ(shown(), std::pair(false, true)) << "painted";
    item->eraseMask(world({20, 20}));
    item->applyMask(world({10, 10}));
    EXPECT_EQ(shown(), std::pair(true, true)) << "baked, then painted";
    item->resetMaskSprite();
    EXPECT_EQ(shown(), std::pair(true, false)) << "baked";
    item->removeMask();
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(shown(), std::pair(false, false)) << "faded";
    item->applyMask(world({30, 30}));
    EXPECT_EQ(shown(), std::pair(false, true)) << "painted again";
    EXPECT_TRUE(near(layerPixel(item->getPaintTexture()->readPixels(), {30, 30}), kGreen));

    Ref<SpaItem> rub = make(removable());
    EXPECT_TRUE(rub->getBaseTexture()->sprite().isVisible()) << "a removable item starts whole";
}

TEST_F(SpaPaintingTest, PaintingOutsideTheLayerOrOnTheEdgeDrawsOnlyWhatFallsInside) {
    Ref<SpaItem> item = make(maskable());
    item->applyMask(world({-50, -50}));
    EXPECT_TRUE(isEmpty(item->getPaintTexture()->readPixels()));
    item->applyMask(world({0, 39}));
    Image layer = item->getPaintTexture()->readPixels();
    EXPECT_TRUE(near(layerPixel(layer, {0, 39}), kRed));
    EXPECT_EQ(layerPixel(layer, {10, 39}).a, 0);
}

}  // namespace
}  // namespace spa_test
