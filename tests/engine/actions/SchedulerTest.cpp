#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/core/Context.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 60.0;

TEST(SchedulerTest, TimersFireOnTimeAndRepeatAsAsked) {
    Context ctx;
    auto scene = Scene::create();
    scene->onEnter();
    std::vector<int> fired;
    int frame = 0;
    scene->schedule([&](float) { fired.push_back(frame); }, 0.5f, "tick", 2, 1.0f);
    for (frame = 1; frame <= 200; ++frame) ctx.scheduler().update(kFrame);
    EXPECT_EQ(fired, (std::vector<int>{60, 90, 120}));
}

TEST(SchedulerTest, UpdateCallbacksAndTimersStopWithTheirNode) {
    Context ctx;
    auto scene = Scene::create();
    scene->onEnter();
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
        scene->onEnter();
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

}  // namespace
}  // namespace engine
