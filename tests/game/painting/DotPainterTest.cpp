// A paint layer kept up to date one dot's box at a time must look like the layer cleared and
// drawn whole (every dot, then the picture with stencil blending), however the dot node is
// placed, whatever the picture's opacity, and after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "CatalogueFixture.h"
#include "engine/render/TileMask.h"
#include "game/painting/DotPainter.h"
#include "game/painting/PaintLayers.h"
#include "game/services/Art.h"

namespace catalogue_test {
namespace {

using engine::Image;
using engine::Ref;
using engine::Vec2;

constexpr int kWidth = 48, kHeight = 36;

// Gives the largest difference of any single colour or alpha byte, for example 3 for 200 against
// 197. The images must have the same size, because the loop runs over the first one's bytes and
// reads the second at the same index.
int largestDifference(const Image& a, const Image& b) {
    int worst = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
    return worst;
}

// The alpha at a layer point (y up) of a picture read top row first.
int coverageAt(const Image& image, Vec2 p) {
    int x = int(p.x), y = image.height - 1 - int(p.y);
    return image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3];
}

// Pixels are four bytes with alpha last, so the loop starts at 3 and steps by 4. A pixel counts as
// soon as its alpha is above zero, however faint it is.
int coveredPixels(const Image& image) {
    int n = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i] > 0;
    return n;
}

class DotPainterTest : public CatalogueFixture {
protected:
    DotPainterTest() {
        // Translucent and transparent parts too: the stencil keeps the picture's own alpha.
        writePicture("picture.png", quadrants(kWidth, kHeight, {200, 20, 60, 200},
                                              {10, 90, 30, 120}, kNone, {40, 40, 250, 255}));
        picture_ = Art::sprite("picture.png");
        picture_->setAnchorPoint({0, 0});
        picture_->setBlendFunc(engine::BlendFunc::stencil());
        paint_ = painting::makeLayer({kWidth, kHeight}, {0, 0});
    }

    Image wholeRedraw(engine::DotNode& dots) {
        auto reference = Art::renderTexture(kWidth, kHeight);
        reference->beginWithClear({0, 0, 0, 0});
        reference->drawNode(dots);
        reference->drawNode(*picture_);
        reference->end();
        return reference->readPixels();
    }

    // A wiggly stroke; a larger `step` spreads the dots apart.
    static std::vector<Vec2> stroke(int moves, float phase, float step = 0.23f) {
        std::vector<Vec2> points;
        for (int i = 0; i < moves; ++i) {
            float t = float(i) * step + phase;
            points.push_back({24 + 26 * std::sin(t * 0.7f), 18 + 20 * std::cos(t * 1.3f)});
        }
        return points;
    }

    Ref<engine::Sprite> picture_;
    Ref<engine::RenderTexture> paint_;
};

TEST_F(DotPainterTest, MoveByMoveMatchesTheWholeRedrawHoweverTheDotsArePlaced) {
    const struct {
        const char* what;
        float rotation, scaleX, scaleY;
        Vec2 position;
        float radius;
        int moves;
        float step;
    } cases[] = {
        {"as they are", 0, 1, 1, {0, 0}, 4, 80, 0.23f},
        {"turned", 30, 1, 1, {0, 0}, 5, 80, 0.23f},
        {"scaled", 0, 2.5f, 0.75f, {0, 0}, 4, 80, 0.23f},
        {"scaled, dots far apart", 0, 2.5f, 1.5f, {0, 0}, 3, 6, 2.1f},
        {"moved and turned", -50, 1, 1, {6, -4}, 6, 80, 0.23f},
        {"dots larger than the layer", 0, 1, 1, {0, 0}, 40, 10, 0.23f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        painting::DotPainter painter(paint_);
        // The layer is shared by all cases, so the pixels of the case before must go. The painter
        // is new for each case for the same reason.
        paint_->clear({0, 0, 0, 0});
        auto dots = engine::DotNode::create();
        dots->setRotation(c.rotation);
        dots->setScale(c.scaleX, c.scaleY);
        dots->setPosition(c.position);
        for (Vec2 p : stroke(c.moves, 0, c.step)) painter.paintDot(*dots, p, c.radius, *picture_);
        Image painted = paint_->readPixels();
        // Without this check two blank images would pass the comparison below. The difference of 2
        // allowed there leaves room for rounding in the blending.
        EXPECT_GT(coveredPixels(painted), 0);
        EXPECT_LE(largestDifference(painted, wholeRedraw(*dots)), 2);
    }
}

// Setting the opacity does not touch the layer; the next paintDot() has to notice it and renew the
// old dots too, not just the new dot's box. The repeated 120 covers a dot without a change, and 0
// the case where the picture vanishes.
TEST_F(DotPainterTest, APictureOpacityChangeRedrawsTheWholeLayerAtTheNewOpacity) {
    painting::DotPainter painter(paint_);
    auto dots = engine::DotNode::create();
    for (Vec2 p : stroke(40, 0)) painter.paintDot(*dots, p, 4, *picture_);
    for (uint8_t opacity : {uint8_t(120), uint8_t(120), uint8_t(255), uint8_t(0)}) {
        SCOPED_TRACE(int(opacity));
        picture_->setOpacity(opacity);
        painter.paintDot(*dots, {10, 10}, 4, *picture_);
        EXPECT_LE(largestDifference(paint_->readPixels(), wholeRedraw(*dots)), 2);
    }
}

// restart() empties the painter's coverage but leaves the paint layer to its owner. A fresh node
// is needed as well, since the old one still holds its 40 dots and the whole redraw would show
// them.
TEST_F(DotPainterTest, AfterARestartOnlyTheNewDotsShow) {
    painting::DotPainter painter(paint_);
    auto dots = engine::DotNode::create();
    for (Vec2 p : stroke(40, 0)) painter.paintDot(*dots, p, 4, *picture_);
    painter.restart();
    EXPECT_EQ(coveredPixels(painter.coverage().readPixels()), 0);
    paint_->clear({0, 0, 0, 0});  // the owner's part: the layer was baked away
    auto fresh = engine::DotNode::create();
    for (Vec2 p : stroke(30, 2)) painter.paintDot(*fresh, p, 4, *picture_);
    EXPECT_LE(largestDifference(paint_->readPixels(), wholeRedraw(*fresh)), 2);
}

// A finger sampled once a frame moves far between two moves: the line between them is
// painted whole, at any brush size, where single dots would leave beads.
TEST_F(DotPainterTest, AFastStrokeLeavesNoGapAlongItsLine) {
    for (float radius : {1.5f, 3.0f, 8.0f}) {
        SCOPED_TRACE(radius);
        painting::DotPainter painter(paint_);
        auto dots = engine::DotNode::create();
        for (Vec2 p : {Vec2{4, 18}, Vec2{44, 18}, Vec2{44, 30}})
            painter.paintLineTo(*dots, p, radius, *picture_);
        Image coverage = painter.coverage().readPixels();
        int gaps = 0;
        for (int x = 4; x < 44; ++x) gaps += coverageAt(coverage, {x + 0.5f, 18.5f}) < 250;
        for (int y = 18; y < 30; ++y) gaps += coverageAt(coverage, {44.5f, y + 0.5f}) < 250;
        EXPECT_EQ(gaps, 0);
        EXPECT_LE(largestDifference(paint_->readPixels(), wholeRedraw(*dots)), 2);
    }
    // What the fixture catches: the same three points as lone dots leave the line bare.
    painting::DotPainter painter(paint_);
    paint_->clear({0, 0, 0, 0});
    auto dots = engine::DotNode::create();
    for (Vec2 p : {Vec2{4, 18}, Vec2{44, 18}}) painter.paintDot(*dots, p, 3, *picture_);
    EXPECT_EQ(coverageAt(painter.coverage().readPixels(), {24.5f, 18.5f}), 0);
}

TEST_F(DotPainterTest, LinesMatchTheWholeRedrawHoweverTheDotsArePlacedAndAStrokeEndsAtItsEnd) {
    const struct {
        const char* what;
        float rotation, scaleX, scaleY;
        Vec2 position;
        float radius;
    } cases[] = {
        {"as they are", 0, 1, 1, {0, 0}, 3},
        {"turned and moved", 35, 1, 1, {5, -3}, 4},
        {"scaled", 0, 2.0f, 0.75f, {0, 0}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        painting::DotPainter painter(paint_);
        paint_->clear({0, 0, 0, 0});
        auto dots = engine::DotNode::create();
        dots->setRotation(c.rotation);
        dots->setScale(c.scaleX, c.scaleY);
        dots->setPosition(c.position);
        for (Vec2 p : stroke(12, 0, 1.7f)) painter.paintLineTo(*dots, p, c.radius, *picture_);
        size_t firstStroke = dots->dotCount();
        EXPECT_GT(firstStroke, 12u);
        EXPECT_LE(largestDifference(paint_->readPixels(), wholeRedraw(*dots)), 2);
        // A new touch starts with a lone dot.
        painter.endStroke();
        painter.paintLineTo(*dots, {6, 6}, c.radius, *picture_);
        EXPECT_EQ(dots->dotCount(), firstStroke + 1);
    }
}

TEST_F(DotPainterTest, ALinesDotsAreEvenlySpacedAtMostHalfTheRadiusApart) {
    const struct {
        Vec2 from, to;
        float radius;
        size_t count;
    } cases[] = {
        {{0, 0}, {0, 0}, 4, 1},       // no move: the point again
        {{0, 0}, {1, 0}, 4, 1},       // a slow move: one dot, as before
        {{0, 0}, {2, 0}, 4, 1},       // exactly half the radius
        {{0, 0}, {40, 0}, 4, 20},     // fast
        {{0, 0}, {30, 40}, 10, 10},   // diagonal, 50 long
        {{0, 0}, {10, 0}, 0.5f, 10},  // a tiny brush: a pixel apart at least
        {{0, 0}, {1e6f, 0}, 4, 512},  // a jump: the dots are bounded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y << " r " << c.radius);
        std::vector<Vec2> dots = painting::DotPainter::lineDots(c.from, c.to, c.radius);
        ASSERT_EQ(dots.size(), c.count);
        EXPECT_NEAR(dots.back().distance(c.to), 0, 1e-3);
        float spacing = std::max(1.0f, c.radius / 2);
        Vec2 previous = c.from;
        for (Vec2 d : dots) {
            if (c.count < 512) {
                EXPECT_LE(d.distance(previous), spacing + 1e-3f);
            }
            previous = d;
        }
    }
}

// A layer whose picture shows only in a corner holds, however it is painted over, only the
// tiles of that corner: it costs what it shows when drawn, not its whole box.
TEST_F(DotPainterTest, ALayerPaintedAllOverKeepsOnlyThePicturesTiles) {
    constexpr int w = 100, h = 90;
    Image art = solid(w, h, kNone);
    for (int y = 4; y < 20; ++y) {
        for (int x = 70; x < 90; ++x) {
            uint8_t* p = &art.pixels[(size_t(y) * w + size_t(x)) * 4];
            p[0] = 180, p[1] = 40, p[2] = 90, p[3] = 220;
        }
    }
    writePicture("corner.png", art);
    auto picture = Art::sprite("corner.png");
    ASSERT_TRUE(picture && picture->texture()->tiles());
    picture->setAnchorPoint({0, 0});
    picture->setBlendFunc(engine::BlendFunc::stencil());
    auto layer = painting::makeLayer({w, h}, {0, 0});
    painting::DotPainter painter(layer);
    auto dots = engine::DotNode::create();
    for (float y = 3; y < h; y += 7) {
        for (float x = 3; x < w; x += 7) painter.paintDot(*dots, {x, y}, 6, *picture);
    }
    const engine::TileMask* tiles = layer->texture()->tiles();
    ASSERT_TRUE(tiles);
    EXPECT_LE(tiles->drawnArea(), picture->texture()->tiles()->drawnArea());
    auto reference = Art::renderTexture(w, h);
    reference->beginWithClear({0, 0, 0, 0});
    reference->drawNode(*dots);
    reference->drawNode(*picture);
    reference->end();
    EXPECT_LE(largestDifference(layer->readPixels(), reference->readPixels()), 2);
}

// The quarters of the picture differ in colour and alpha, so a copy turned upside down would fail.
// The base starts as a new layer, so it must end up equal to the paint layer, to within 1 per
// byte.
TEST_F(DotPainterTest, BakingCopiesThePaintLayerUprightIntoTheBase) {
    painting::DotPainter painter(paint_);
    auto dots = engine::DotNode::create();
    for (Vec2 p : stroke(60, 1)) painter.paintDot(*dots, p, 5, *picture_);
    auto base = painting::makeLayer({kWidth, kHeight}, {0, 0});
    painting::bake(*base, *paint_);
    EXPECT_LE(largestDifference(base->readPixels(), paint_->readPixels()), 1);
}

}  // namespace
}  // namespace catalogue_test
