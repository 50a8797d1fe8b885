/*
 * Checks how the director swaps scenes, pauses, ends and converts coordinates. Frames are driven
 * either by calling step directly or through a FrameLoop on a fixed clock, so results depend on
 * frame counts and not on real time.
 */
#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/app/FrameLoop.h"
#include "engine/core/Context.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

TEST(DirectorTest, ReplacingReleasesTheOldSceneBetweenFrames) {
    Context ctx;
    Director& director = ctx.director();
    auto first = Scene::create();
    Scene* firstRaw = first.get();
    director.runWithScene(first);
    EXPECT_TRUE(first->isRunning());

    auto second = Scene::create();
    // The replacement is asked for from inside the old scene's own action.
    firstRaw->runAction(callFunc([&] { director.replaceScene(second); }));
    first.reset();  // only the director holds it now
    // The action fires within this step, and the swap is complete by the time it returns.
    director.step(1.0 / 60);
    EXPECT_EQ(director.runningScene(), second.get());
    EXPECT_TRUE(second->isRunning());
    // The lambda captures second by reference, so it adds nothing to the count.
    EXPECT_EQ(second->referenceCount(), 2)
        << "the old scene let go; only we and the director hold the new one";
}

TEST(DirectorTest, StoppedAnimationFreezesTimeAndFrames) {
    Context ctx;
    Director& director = ctx.director();
    auto scene = Scene::create();
    auto node = Node::create();
    scene->addChild(node);
    director.runWithScene(scene);
    node->runAction(moveTo(1.0, {60, 0}));

    FixedClock clock;
    FrameLoop loop(director, clock);
    loop.runFrames(30);
    director.stopAnimation();
    // The move covers 60 units in one second, so the first 30 frames reach x 30; these 100 change
    // neither the position nor the frame count.
    loop.runFrames(100);
    EXPECT_EQ(director.frame(), 30u);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    director.startAnimation();
    loop.runFrames(30);
    EXPECT_EQ(node->position(), Vec2(60, 0));
}

TEST(DirectorTest, EndRunsItsHooksOnceAndStopsTheLoop) {
    Context ctx;
    int ended = 0;
    ctx.director().addEndHook([&] { ++ended; });
    FixedClock clock;
    FrameLoop loop(ctx.director(), clock);
    EXPECT_TRUE(loop.runFrame());
    ctx.director().end();
    ctx.director().end();
    EXPECT_FALSE(loop.runFrame());
    EXPECT_EQ(ended, 1);
}

TEST(DirectorTest, ViewAndSceneCoordinatesFlipY) {
    Context ctx;
    ctx.director().setWindowSize({1080, 1920});
    // The flip is y' = 1920 - y with x untouched, so 0 and 1920 trade places in both directions.
    EXPECT_EQ(ctx.director().viewToScene({10, 0}), Vec2(10, 1920));
    EXPECT_EQ(ctx.director().sceneToView({10, 1920}), Vec2(10, 0));
}

}  // namespace
}  // namespace engine
