/*
 * Checks the timing and end values of actions by driving the scheduler with fixed steps of 1/60 s
 * and counting frames. Each test puts actions on a node of a Stage, often with a callFunc at the
 * end of a sequence that sets a flag, and steps until the flag is set or for a known number of
 * frames. The expected counts are exact, so time left over when one action ends has to reach the
 * next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// Not exact in binary, so 60 steps need not add up to exactly 1.0; an action of one second must
// end on frame 60 all the same.
constexpr double kFrame = 1.0 / 60.0;

// A running scene with one node, stepped frame by frame as the fixed clock would.
struct Stage {
    // Declared first, so the context exists before the nodes are made and is destroyed after them.
    Context ctx;
    Ref<Scene> scene = Scene::create();
    Ref<Node> node = Node::create();
    int frames = 0;

    Stage() {
        scene->addChild(node);
        ctx.director().runWithScene(scene);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i, ++frames) ctx.scheduler().update(kFrame);
    }
    // Frames until `done` turns true (at most `limit`).
    int framesUntil(const bool& done, int limit = 10000) {
        // `done` is a reference, so the loop sees the callback change it. If that does not happen,
        // the result is `limit`, which fails the caller's comparison.
        int start = frames;
        while (!done && frames - start < limit) step();
        return frames - start;
    }
};

TEST(ActionTest, FiniteActionsEndOnTheFrameTheirTimeIsUpAndLandExactly) {
    struct Case {
        const char* name;
        std::function<Ref<Action>()> make;
        std::function<void(Node&)> check;
    };
    // A sum that floats cannot hold exactly. The checks compare for equality, so an action must
    // set its target at the end and not rely on interpolation to arrive there.
    const Vec2 odd(0.1f + 100.3f, 77.7f);
    const Case cases[] = {
        {"moveTo", [&] { return Ref<Action>(moveTo(1.0, odd)); },
         [&](Node& n) { EXPECT_EQ(n.position(), odd); }},
        {"moveBy",
         [] {
             return Ref<Action>(moveBy(1.0, {0.3f, -0.7f}));
         },
         [](Node& n) { EXPECT_EQ(n.position(), Vec2(5, 5) + Vec2(0.3f, -0.7f)); }},
        {"scaleTo", [] { return Ref<Action>(scaleTo(1.0, 1.3f, 0.7f)); },
         [](Node& n) {
             EXPECT_EQ(n.scaleX(), 1.3f);
             EXPECT_EQ(n.scaleY(), 0.7f);
         }},
        {"rotateTo short way", [] { return Ref<Action>(rotateTo(1.0, 350)); },
         [](Node& n) { EXPECT_EQ(n.rotation(), 350); }},
        {"fadeTo", [] { return Ref<Action>(fadeTo(1.0, 77)); },
         [](Node& n) { EXPECT_EQ(n.opacity(), 77); }},
        {"jumpBy",
         [] {
             return Ref<Action>(jumpBy(1.0, {10, 0}, 30, 2));
         },
         [](Node& n) { EXPECT_EQ(n.position(), Vec2(15, 5)); }},
        {"blink restores", [] { return Ref<Action>(blink(1.0, 3)); },
         [](Node& n) { EXPECT_TRUE(n.isVisible()); }},
        {"elastic eased move",
         [] {
             return Ref<Action>(easeElasticOut(moveTo(1.0, {300, 1}), 0.3f));
         },
         [](Node& n) { EXPECT_EQ(n.position(), Vec2(300, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        s.node->setPosition(5, 5);
        s.node->setRotation(10);
        bool done = false;
        // The call runs in the same frame in which the action ends, so one second gives 60 and not
        // 61.
        s.node->runAction(sequence({c.make(), callFunc([&] { done = true; })}));
        EXPECT_EQ(s.framesUntil(done), 60);
        c.check(*s.node);
    }
}

TEST(ActionTest, RotateToTurnsTheShortWayRound) {
    Stage s;
    s.node->setRotation(10);
    s.node->runAction(rotateTo(1.0, 350));
    s.step(30);
    EXPECT_NEAR(s.node->rotation(), -0, 1e-3) << "halfway from 10 to -10 (350) is 0";
}

TEST(ActionTest, ManyShortWaitsDoNotDrift) {
    Stage s;
    // 300 waits of 1/120 s: 2.5 s, 150 frames, however the frames cut the waits.
    std::vector<Ref<Action>> waits;
    // Each wait is half a frame, so two must finish in one step. If a wait took at least a whole
    // frame, the count would be 300.
    for (int i = 0; i < 300; ++i) waits.push_back(delay(1.0 / 120));
    bool done = false;
    waits.push_back(callFunc([&] { done = true; }));
    s.node->runAction(sequence(waits));
    EXPECT_EQ(s.framesUntil(done), 150);

    // 7 waits of 0.1 s repeated 10 times: 7 s, 420 frames.
    Stage t;
    bool done2 = false;
    t.node->runAction(sequence({repeat(delay(0.1), 70), callFunc([&] { done2 = true; })}));
    EXPECT_EQ(t.framesUntil(done2), 420);
}

TEST(ActionTest, SpawnEndsWithItsLongestChildAndHandsOnTheRest) {
    Stage s;
    bool done = false;
    // The move ends at frame 30 and the fade at frame 60. The call must wait for the later one.
    s.node->runAction(
        sequence({spawn({moveTo(0.5, {10, 0}), fadeOut(1.0)}), callFunc([&] { done = true; })}));
    s.step(30);
    EXPECT_EQ(s.node->position(), Vec2(10, 0));
    EXPECT_FALSE(done);
    EXPECT_EQ(s.framesUntil(done), 30);
    EXPECT_EQ(s.node->opacity(), 0);
}

TEST(ActionTest, RepeatForeverKeepsItsRhythm) {
    Stage s;
    int calls = 0;
    // 0.25 s is 15 frames, and 600 / 15 = 40. Losing one frame a round would make it 16 and give
    // 37 calls.
    s.node->runAction(repeatForever(sequence({delay(0.25), callFunc([&] { ++calls; })})));
    s.step(600);  // 10 s
    EXPECT_EQ(calls, 40);
}

TEST(ActionTest, InstantActionsRunInTheFrameTheyStart) {
    Stage s;
    s.node->runAction(sequence({hide(), place({3, 4})}));
    s.step();
    EXPECT_FALSE(s.node->isVisible());
    EXPECT_EQ(s.node->position(), Vec2(3, 4));
}

TEST(ActionTest, CallFuncMayRemoveItsNodeOrItsParent) {
    Stage s;
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    s.scene->addChild(parent);
    Node* raw = child.get();
    // Leaves the parent as the child's owner. `raw` is a borrowed pointer, not to be used once the
    // step below has run.
    child.reset();
    int after = 0;
    // The call removes the parent (and with it the node that runs the call); the rest of
    // the sequence must not run on the departed node.
    raw->runAction(sequence({callFunc([&] {
                                 parent->removeFromParent();
                                 // Drops the last reference held here, so the nodes can go while
                                 // the action is still running its callback.
                                 parent.reset();
                             }),
                             callFunc([&] { ++after; })}));
    s.step(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(s.scene->childCount(), 1u);  // only the stage's own node is left

    bool ran = false;
    auto doomed = Node::create();
    s.scene->addChild(doomed);
    // 0.1 s is 6 frames, so the 10 steps below go past the removal and would reach the call if the
    // sequence went on.
    doomed->runAction(sequence({delay(0.1), removeSelf(), callFunc([&] { ran = true; })}));
    doomed.reset();
    s.step(10);
    EXPECT_EQ(s.scene->childCount(), 1u);
    EXPECT_FALSE(ran);
}

TEST(ActionTest, ActionsWaitWhileTheirNodeIsOffStage) {
    Stage s;
    auto loose = Node::create();
    loose->runAction(moveTo(1.0, {60, 0}));
    s.step(30);
    EXPECT_EQ(loose->position(), Vec2()) << "not in a running scene yet";
    s.scene->addChild(loose);
    // The full 60 frames are still needed: the 30 before the node joined the scene did not count.
    s.step(60);
    EXPECT_EQ(loose->position(), Vec2(60, 0));
}

TEST(ActionTest, ClonesRunIndependently) {
    Stage s;
    Ref<Action> original = sequence({moveBy(0.5, {10, 0}), moveBy(0.5, {0, 10})});
    auto other = Node::create();
    s.scene->addChild(other);
    s.node->runAction(original);
    // Cloned after the original was started but before any frame has passed. Each copy must then
    // go through both halves, 30 frames each, on its own node.
    other->runAction(original->clone());
    s.step(60);
    EXPECT_EQ(s.node->position(), Vec2(10, 10));
    EXPECT_EQ(other->position(), Vec2(10, 10));
}

}  // namespace
}  // namespace engine
