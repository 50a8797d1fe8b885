/*
 * Checks how the scaling helpers fit a 640 x 960 layout to other windows. Each test sets a window
 * size on a context's director, then calls a helper and compares the node's scale or the returned
 * position with hand-worked numbers. The helpers are handed no window, so the size must be set
 * before the call.
 */
#include <gtest/gtest.h>

#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "game/services/MultiRes.h"

namespace {

using engine::Context;
using engine::Node;

// The start scale matters because a mode multiplies the scale a node already has instead of
// replacing it.
struct ScaleCase {
    float width, height;
    float startX, startY;
    void (*mode)(Node*);
    float expectX, expectY;
};

// Screens of the phones and tablets the game targets; values worked out by hand.
TEST(MultiResTest, NodeModesAcrossScreens) {
    // At 1080 x 1920 the factors are 1080/640 = 1.6875 and 1920/960 = 2; max and min pick one for
    // both axes. The 540 mode divides the width by 540 instead. In the last row the average of
    // 1.125 and 1.3333 is 1.22917, halved by the start scale to 0.6145833.
    const ScaleCase cases[] = {
        {640, 960, 1, 1, MultiRes::doMultiResStretch, 1, 1},
        {640, 960, 1, 1, MultiRes::doMultiResAverage, 1, 1},
        {640, 960, 1, 1, MultiRes::doMultiResMax, 1, 1},
        {640, 960, 1, 1, MultiRes::doMultiResMin, 1, 1},
        {640, 960, 1, 1, MultiRes::doMultiResStretch540, 640.0f / 540, 1},
        {1080, 1920, 1, 1, MultiRes::doMultiResMax, 2, 2},
        {1080, 1920, 1, 1, MultiRes::doMultiResMin, 1.6875f, 1.6875f},
        {1080, 1920, 1, 1, MultiRes::doMultiResStretch540, 2, 2},
        {1080, 1920, 1, 1, MultiRes::doMultiResStretch, 1.6875f, 2},
        {1536, 2048, 1, 1, MultiRes::doMultiResMax, 2.4f, 2.4f},
        {1536, 2048, 1, 1, MultiRes::doMultiResMin, 2048.0f / 960, 2048.0f / 960},
        {720, 1280, 0.5f, 0.5f, MultiRes::doMultiResAverage, 0.6145833f, 0.6145833f},
    };
    for (const ScaleCase& c : cases) {
        Context ctx;
        ctx.director().setWindowSize({c.width, c.height});
        auto node = Node::create();
        node->setScale(c.startX, c.startY);
        c.mode(node.get());
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        EXPECT_NEAR(node->scaleX(), c.expectX, 1e-5);
        EXPECT_NEAR(node->scaleY(), c.expectY, 1e-5);
    }
}

TEST(MultiResTest, PositionsFollowTheCurrentWindow) {
    Context ctx;
    ctx.director().setWindowSize({640, 960});
    EXPECT_EQ(MultiRes::getMultiResX(123.5f), 123.5f);
    EXPECT_EQ(MultiRes::getMultiResY(77), 77);
    ctx.director().setWindowSize({1080, 1920});  // read anew on every call
    EXPECT_FLOAT_EQ(MultiRes::getMultiResAvg(1), 1.84375f);
    // 320 x 1.6875 = 540 and 960 x 2 = 1920: each coordinate uses its own axis's factor.
    EXPECT_EQ(MultiRes::getMultiResStretch(320, 960), engine::Vec2(540, 1920));
    ctx.director().setWindowSize({1536, 2048});
    EXPECT_EQ(MultiRes::getMultiResStretch(320, 960), engine::Vec2(768, 2048));
}

TEST(MultiResTest, ModesByNameAreExact) {
    Context ctx;
    ctx.director().setWindowSize({1080, 1920});
    auto node = Node::create();
    // An unmatched name leaves the scale at 1, so the exact name below starts from an untouched
    // node.
    MultiRes::applyMode(node.get(), "stretch");
    EXPECT_EQ(node->scaleX(), 1);
    MultiRes::applyMode(node.get(), "Stretch");
    EXPECT_FLOAT_EQ(node->scaleX(), 1.6875f);
    EXPECT_FLOAT_EQ(node->scaleY(), 2);
}

}  // namespace
