// The bar gesture alone: which finger owns it, what a pick on the bar and off it leads to,
// the spring-back once a held tool has left the bar, a second finger, cancel.
#include <gtest/gtest.h>

#include "tests/game/ui/ToolBarFixture.h"

namespace ui_test {
namespace {

using ui::Gesture;

class ToolBarGestureTest : public ToolBarFixture {
protected:
    void SetUp() override { build(layout(3)); }
};

TEST_F(ToolBarGestureTest, WhatAPressBeginsAndWhoOwnsIt) {
    struct Case {
        const char* what;
        float x, y;
        bool claimed;
        Gesture state;
    };
    const Case cases[] = {
        {"on the bar: a swipe", 400, kBarY, true, Gesture::Swiping},
        {"on a tool on the bar: a swipe that carries it", 140, 100, true, Gesture::Swiping},
        {"on the tool above the bar's box: picked, no swipe", 140, 140, true, Gesture::Picked},
        {"off the bar on nothing: claimed, owns nothing", 400, kAboveBar, true, Gesture::Idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(down(c.x, c.y), c.claimed);
        EXPECT_EQ(gesture().state(), c.state);
        EXPECT_EQ(gesture().inProgress(), c.state != Gesture::Idle);
        up(c.x, c.y);
        EXPECT_EQ(gesture().state(), Gesture::Idle);
        EXPECT_FALSE(gesture().inProgress());
    }
    refuse = true;
    EXPECT_FALSE(down(400, kBarY)) << "a press the scene refuses is not claimed";
    EXPECT_EQ(gesture().state(), Gesture::Idle);
}

// A tool carried by a swipe rides the strip while the finger stays on the bar; once it
// leaves the bar it works, and the strip goes back to its page, once, in its own time.
TEST_F(ToolBarGestureTest, AHeldToolLeavesTheSwipeAndTheStripSpringsBackOnce) {
    down(140, 100);
    move(120, 100);
    EXPECT_FLOAT_EQ(stripX(), -20) << "dragged by the start of the gesture";
    EXPECT_EQ(moves, 0);

    move(120, kAboveBar);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(gesture().state(), Gesture::SpringingBack);
    EXPECT_TRUE(gesture().hasToolMoved());
    wait(0.15);
    // Further moves work the tool and do not start the spring-back again.
    move(200, kAboveBar);
    move(200, kBarY);
    EXPECT_EQ(moves, 3);
    wait(0.17);
    EXPECT_FLOAT_EQ(stripX(), 0);

    // Lifted over the bar after a swipe has ended: no turn, the scene puts the tool back.
    up(200, kBarY);
    EXPECT_EQ(releases, 1);
    wait(0.4);
    EXPECT_EQ(bar().currentPage(), 1);
}

TEST_F(ToolBarGestureTest, APickedToolWorksFromItsFirstMoveAndStaysOnTheBarUntilItLeaves) {
    down(140, 140);
    EXPECT_FALSE(gesture().hasToolMoved());
    move(150, 120);  // on the bar's box
    EXPECT_EQ(gesture().state(), Gesture::Holding);
    EXPECT_FLOAT_EQ(stripX(), 0);
    move(150, kAboveBar);
    EXPECT_EQ(gesture().state(), Gesture::SpringingBack);
    up(150, kAboveBar);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(releases, 1);
}

// A second finger while one owns the gesture is claimed (so nothing under the bar takes it)
// and does nothing: its moves drag nothing and its end ends nothing, whichever lifts first.
TEST_F(ToolBarGestureTest, ASecondFingerIsTakenAndDoesNothing) {
    for (bool ownerLiftsFirst : {false, true}) {
        SCOPED_TRACE(ownerLiftsFirst ? "the owner lifts first" : "the second lifts first");
        build(layout(3));
        down(400, kBarY, 1);
        move(380, kBarY, 1);
        EXPECT_TRUE(down(300, kBarY, 2));
        move(100, kBarY, 2);
        EXPECT_FLOAT_EQ(stripX(), -20);
        if (ownerLiftsFirst) {
            up(380, kBarY, 1);
            EXPECT_EQ(gesture().state(), Gesture::Idle);
            up(100, kBarY, 2);
        } else {
            up(100, kBarY, 2);
            EXPECT_EQ(gesture().state(), Gesture::Swiping);
            EXPECT_EQ(releases, 0);
            up(380, kBarY, 1);
        }
        EXPECT_EQ(releases, 1);
        wait(0.4);
        EXPECT_EQ(bar().currentPage(), 1) << "20 points is no turn, however far finger 2 went";
        EXPECT_FLOAT_EQ(stripX(), 0);
        // Free again: the next finger owns a gesture of its own.
        EXPECT_TRUE(down(400, kBarY, 2));
        EXPECT_EQ(gesture().state(), Gesture::Swiping);
        up(400, kBarY, 2);
    }
}

// A cancelled touch ends as a lifted one would: the swipe turns or springs back and the
// scene puts back what it held, so nothing stays held.
TEST_F(ToolBarGestureTest, ACancelledTouchEndsTheGesture) {
    down(400, kBarY);
    move(300, kBarY);
    cancel(300, kBarY);
    EXPECT_EQ(gesture().state(), Gesture::Idle);
    EXPECT_EQ(releases, 1);
    wait(0.4);
    EXPECT_EQ(bar().currentPage(), 2);

    cancel(300, kBarY, 3);
    EXPECT_EQ(releases, 1) << "a finger that owns nothing cancels nothing";
}

}  // namespace
}  // namespace ui_test
