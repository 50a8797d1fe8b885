#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(SchedulerTest, TimersFireOnTimeAndRepeatAsAsked) {
    Context ctx;
    auto scene = Scene::create();
    ctx.director().runWithScene(scene);
    std::vector<int> fired;
    int frame = 0;
    scene->schedule([&](float) { fired.push_back(frame); }, 0.5f, "tick", 2, 1.0f);
    for (frame = 1; frame <= 200; ++frame) ctx.scheduler().update(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{60, 90, 120}));
}

TEST(SchedulerTest, UpdateCallbacksAndTimersStopWithTheirNode) {
    Context ctx;
    auto scene = Scene::create();
    ctx.director().runWithScene(scene);
    struct Counter : Node {
        int* n;
        explicit Counter(int* count) : n(count) {}
        void update(float) override { ++*n; }
    };
    int updates = 0;
    auto counter = makeRef<Counter>(&updates);
    scene->addChild(counter);
    counter->scheduleUpdate();
    ctx.scheduler().update(kFrame);
    ctx.scheduler().update(kFrame);
    counter->removeFromParent();
    counter.reset();  // destroyed: its entries must be gone
    ctx.scheduler().update(kFrame);
    EXPECT_EQ(updates, 2);
}

TEST(SchedulerTest, ATreeOfActionsStepsDeterministically) {
    auto run = [] {
        Context ctx({".", "", 7});
        auto scene = Scene::create();
        ctx.director().runWithScene(scene);
        std::vector<Ref<Node>> nodes;
        for (int i = 0; i < 20; ++i) {
            auto n = Node::create();
            scene->addChild(n, i % 3);
            float r = ctx.random().signedUnit();
            n->runAction(repeatForever(
                sequence({easeBounceOut(moveBy(0.3 + i * 0.01, {r * 50, 10})), rotateBy(0.2, 45),
                          fadeTo(0.1, static_cast<uint8_t>(i * 10))})));
            nodes.push_back(n);
        }
        for (int f = 0; f < 1000; ++f) ctx.scheduler().update(kFrame);
        std::vector<float> state;
        for (auto& n : nodes) {
            state.push_back(n->position().x);
            state.push_back(n->position().y);
            state.push_back(n->rotation());
            state.push_back(n->opacity());
        }
        return state;
    };
    EXPECT_EQ(run(), run());
}

// Notes `what` each frame it steps, for ever.
struct Noting : Action {
    Noting(std::vector<std::string>* into, std::string note) : log(into), what(std::move(note)) {}
    double step(double) override {
        log->push_back(what);
        return kRunning;
    }
    Ref<Action> clone() const override { return makeRef<Noting>(log, what); }
    std::vector<std::string>* log;
    std::string what;
};

// What a node asked for before it joined a scene runs there in the order asked, among what
// other nodes asked for meanwhile: the order in which a frame updates the tree.
struct Handover : ::testing::Test {
    Context ctx;
    Ref<Scene> scene = Scene::create();
    Ref<Node> onStage = Node::create();
    std::vector<std::string> log;

    Handover() {
        scene->addChild(onStage);
        ctx.director().runWithScene(scene);
    }
    Ref<Action> noting(std::string what) { return makeRef<Noting>(&log, std::move(what)); }
    void frame() {
        log.clear();
        ctx.scheduler().update(kFrame);
    }
};

TEST_F(Handover, WorkAskedBeforeJoiningRunsInTheOrderAsked) {
    auto built = Node::create();
    built->runAction(noting("built first"));
    onStage->runAction(noting("on stage"));
    built->schedule([this](float) { log.push_back("built's timer"); }, 0, "tick");
    built->runAction(noting("built second"));
    frame();
    EXPECT_TRUE(log == std::vector<std::string>{"on stage"}) << "a node in no scene waits";
    EXPECT_EQ(built->runningActionCount(), 2u) << "it keeps what it was asked for";

    scene->addChild(built);
    onStage->runAction(noting("on stage, after"));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"built first", "on stage", "built second",
                                             "on stage, after", "built's timer"}));
}

TEST_F(Handover, ANodeJoiningMidFrameStepsWhatComesAfterTheStepThatAddedIt) {
    auto built = Node::create();
    built->runAction(noting("built before"));
    onStage->runAction(sequence({callFunc([this, built] { scene->addChild(built); }), delay(10)}));
    built->runAction(noting("built after"));
    frame();
    // As if the scheduler had held them all along: the one before the step that added the
    // node has been passed in this frame, the one after it has not.
    EXPECT_EQ(log, (std::vector<std::string>{"built after"}));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"built before", "built after"}));
}

TEST_F(Handover, ANodeThatDiesBeforeJoiningLeaksNothing) {
    const int64_t nodes = ctx.liveNodes();
    {
        auto held = Node::create();
        auto built = Node::create();
        built->runAction(sequence({delay(5), callFunc([held] { held->setVisible(false); })}));
        built->scheduleUpdate();
        built->schedule([held](float) {}, 1, "tick");
        built->addChild(Node::create());
    }
    EXPECT_EQ(ctx.liveNodes(), nodes) << "its actions and timers went with it, and what they held";
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{}));

    auto removed = Node::create();
    removed->runAction(noting("removed"));
    auto parent = Node::create();
    parent->addChild(removed);
    removed->removeFromParent();  // cleaned up: what it kept is dropped
    EXPECT_EQ(removed->runningActionCount(), 0u);
    scene->addChild(removed);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{}));
}

TEST_F(Handover, ANodeMovesBetweenScenesAndEngines) {
    auto mover = Node::create();
    scene->addChild(mover);
    mover->runAction(noting("mover"));
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"mover"}));

    // To the next scene of the same director, kept (not cleaned up) on the way.
    mover->removeFromParent(false);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{})) << "off stage, its actions wait";
    auto next = Scene::create();
    next->addChild(mover);
    ctx.director().replaceScene(next);
    ctx.director().step(kFrame);
    EXPECT_EQ(mover->runningActionCount(), 1u);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"mover"}));

    // To a scene another engine runs: the action goes along, and steps there only.
    {
        Context other;
        auto elsewhere = Scene::create();
        other.director().runWithScene(elsewhere);
        mover->removeFromParent(false);
        elsewhere->addChild(mover);
        frame();
        EXPECT_EQ(log, (std::vector<std::string>{}));
        other.scheduler().update(kFrame);
        EXPECT_EQ(log, (std::vector<std::string>{"mover"}));
        elsewhere->removeChild(mover.get(), false);
    }
    // That engine has gone: the node keeps what it is asked for again, and joins anew.
    EXPECT_EQ(mover->runningActionCount(), 0u);
    mover->runAction(noting("mover again"));
    next->addChild(mover);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"mover again"}));
}

}  // namespace
}  // namespace engine
