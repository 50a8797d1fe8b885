/*
 * Drives an application through launch, frames, background, foreground and end by way of the
 * lifecycle object, and checks what the engine's state has come to. A small application supplies a
 * moving node and a ticking timer, whose progress is compared along with the director's frame
 * count and the scheduler's time. Each test makes the context first, then the application and a
 * clock, then the lifecycle built from all three, and launches before it runs a frame.
 */
#include "engine/app/Lifecycle.h"

#include <gtest/gtest.h>

#include "engine/actions/Actions.h"
#include "engine/app/Application.h"
#include "engine/core/Context.h"
#include "engine/core/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace {

using engine::Vec2;

// Behaves as the game's application object does: makes the view, runs a scene in which a
// node moves and a timer ticks, and stops and starts the animation.
class TestApplication : public engine::Application {
public:
    bool onLaunched() override {
        auto& ctx = engine::Context::current();
        if (!ctx.platform().hasView()) ctx.platform().createView("Test");
        ctx.director().setAnimationInterval(1.0 / 60);
        auto scene = engine::Scene::create();
        mover = engine::Node::create();
        scene->addChild(mover);
        // 120 units in 2 s is one unit a frame at 1/60 s. The 60 frames compared below end halfway
        // through the move, so a frame lost or added still shows in the position.
        mover->runAction(engine::moveBy(2.0, {120, 0}));
        mover->schedule([this](float) { ++ticks; }, 0.25f, "tick");
        ctx.director().runWithScene(scene);
        return true;
    }
    void onBackground() override { engine::Context::current().director().stopAnimation(); }
    void onForeground() override { engine::Context::current().director().startAnimation(); }

    engine::Ref<engine::Node> mover;
    int ticks = 0;
};

// A clock that owes a long delta until it is restarted, as a wall clock does after a pause.
class OwingClock : public engine::Clock {
public:
    double nextDelta() override {
        // The debt is handed out once: 5 s, longer than the whole move, then 1/60 s again.
        double dt = owed ? 5.0 : 1.0 / 60;
        owed = false;
        return dt;
    }
    void restart() override {
        owed = false;
        ++restarts;
    }
    bool owed = false;
    int restarts = 0;
};

struct Snapshot {
    Vec2 position;
    int ticks;
    uint64_t frame;
    double time;
};

Snapshot snap(TestApplication& app, engine::Context& ctx) {
    return {app.mover->position(), app.ticks, ctx.director().frame(), ctx.scheduler().time()};
}

TEST(Lifecycle, LaunchMakesTheViewAndRunsTheFirstScene) {
    engine::Context ctx;
    TestApplication app;
    engine::FixedClock clock;
    engine::Lifecycle life(app, ctx, clock);
    ASSERT_TRUE(life.launch());
    EXPECT_TRUE(ctx.platform().hasView());
    EXPECT_EQ(ctx.platform().viewName(), "Test");
    EXPECT_TRUE(life.runFrame());
    EXPECT_EQ(ctx.director().frame(), 1u);
}

// Splits the reference's 60 frames into 25 before the background and 35 after it. The deltas are
// the same, so both runs must end in the same state.
TEST(Lifecycle, BackgroundFreezesEverythingAndForegroundResumesExactly) {
    // Reference: 60 frames straight through.
    Snapshot straight;
    {
        engine::Context ctx;
        TestApplication app;
        engine::FixedClock clock;
        engine::Lifecycle life(app, ctx, clock);
        ASSERT_TRUE(life.launch());
        for (int i = 0; i < 60; ++i) life.runFrame();
        straight = snap(app, ctx);
    }

    engine::Context ctx;
    TestApplication app;
    OwingClock clock;
    engine::Lifecycle life(app, ctx, clock);
    ASSERT_TRUE(life.launch());
    for (int i = 0; i < 25; ++i) life.runFrame();
    Snapshot before = snap(app, ctx);

    life.enterBackground();
    EXPECT_TRUE(life.inBackground());
    for (int i = 0; i < 200; ++i) {
        clock.owed = true;  // wall time passes while away
        EXPECT_TRUE(life.runFrame());
    }
    Snapshot away = snap(app, ctx);
    EXPECT_EQ(away.position, before.position);
    EXPECT_EQ(away.ticks, before.ticks);
    EXPECT_EQ(away.frame, before.frame);
    EXPECT_EQ(away.time, before.time);

    // Set again just before the return, so the debt stands whatever the frames away did with it.
    // Unless the clock is restarted on the way back, the next frame is handed 5 s.
    clock.owed = true;
    life.enterForeground();
    for (int i = 0; i < 35; ++i) life.runFrame();
    Snapshot after = snap(app, ctx);
    EXPECT_FLOAT_EQ(after.position.x, straight.position.x);
    EXPECT_EQ(after.ticks, straight.ticks);
    EXPECT_EQ(after.frame, straight.frame);
    EXPECT_NEAR(after.time, straight.time, 1e-9);
}

TEST(Lifecycle, EndingRunsTheEndHooksAndStopsTheLoop) {
    engine::Context ctx;
    TestApplication app;
    engine::FixedClock clock;
    engine::Lifecycle life(app, ctx, clock);
    ASSERT_TRUE(life.launch());
    int ended = 0;
    ctx.director().addEndHook([&] { ++ended; });
    // The end comes from inside a frame, 0.1 s in: about six frames at 1/60 s, with the limit of
    // 10 below leaving room for rounding.
    app.mover->runAction(
        engine::sequence({engine::delay(0.1), engine::callFunc([&] { ctx.director().end(); })}));
    // The cap turns a loop that fails to end into a failed check instead of a hang.
    int frames = 0;
    while (life.runFrame() && frames < 1000) ++frames;
    EXPECT_TRUE(life.hasEnded());
    EXPECT_EQ(ended, 1);
    EXPECT_LT(frames, 10);
    EXPECT_FALSE(life.runFrame());
}

}  // namespace
