/*
 * Checks how queued touches and keys reach listeners: who is asked first, who may claim or swallow
 * a touch, and what becomes of listeners when they, their nodes or touch input as a whole go away.
 * The fixture owns a Context with a running scene. Tests register handlers, queue events and call
 * frame(), which steps the director and so delivers the queue in order; then they compare the
 * strings the handlers appended to heard. OrderTest adds a four-node tree for the cases that
 * depend on drawing order.
 */
#include "engine/input/InputDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// A running scene and a log of what each listener heard, in order.
class InputTest : public ::testing::Test {
protected:
    // The scene has to be running before a test starts, because listeners tied to nodes outside
    // the running scene are not asked.
    InputTest() {
        scene = Scene::create();
        director().runWithScene(scene);
    }

    Director& director() { return ctx.director(); }
    InputDispatcher& input() { return ctx.input(); }
    void frame() { director().step(1.0 / 60); }

    // Queues in view coordinates, the way hosts do, from a scene point.
    void began(int id, Vec2 p) { input().queueTouchBegan(id, director().sceneToView(p)); }
    // sceneToView is undone again on delivery, so a handler sees the scene point p that the test
    // passed in.
    void moved(int id, Vec2 p) { input().queueTouchMoved(id, director().sceneToView(p)); }
    void ended(int id, Vec2 p) { input().queueTouchEnded(id, director().sceneToView(p)); }

    // Siblings with equal z are ranked by the order of these calls, the later one on top. The
    // returned Ref also keeps the node alive after it has left its parent.
    Ref<Node> child(Node* parent, int z) {
        auto n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    // A listener that logs "<name>:<event>" and claims when `claims` says so.
    TouchHandlers logging(std::string name, bool claims = false, bool swallows = false) {
        // The name is captured by value because the handlers outlive this call. The result of
        // began decides whether the same listener hears the rest of that touch, so a listener made
        // with claims false logs only its began.
        TouchHandlers h;
        h.began = [this, name, claims](const Touch&) {
            heard.push_back(name + ":began");
            return claims;
        };
        h.moved = [this, name](const Touch&) { heard.push_back(name + ":moved"); };
        h.ended = [this, name](const Touch&) { heard.push_back(name + ":ended"); };
        h.cancelled = [this, name](const Touch&) { heard.push_back(name + ":cancelled"); };
        h.swallows = swallows;
        return h;
    }

    // Declared first, so it is built before the scene reference and the log and destroyed after
    // them.
    Context ctx;
    Ref<Scene> scene;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

// scene ─┬─ a (z 0) ─┬─ b (z 1)
//        │           └─ c (z -1)
//        └─ d (z 0, added after a)
// drawn: c, a, b, d; so on top first: d, b, a, c.
class OrderTest : public InputTest {
protected:
    // d must be added last: it shares z 0 with a, and only the later place puts it above a's whole
    // subtree. b has z 1 but still lies below d, since z ranks a node among its siblings only.
    OrderTest() {
        a = child(scene.get(), 0);
        b = child(a.get(), 1);
        c = child(a.get(), -1);
        d = child(scene.get(), 0);
    }
    // Any letter other than a, b or c gives d, so callers must keep to these four.
    Node* node(char name) {
        switch (name) {
            case 'a':
                return a.get();
            case 'b':
                return b.get();
            case 'c':
                return c.get();
            default:
                return d.get();
        }
    }
    Ref<Node> a, b, c, d;
};

// Negative priorities come before the nodes and positive ones after them, lower numbers first in
// both groups. Nobody claims the touch, so all eight listeners are asked. The nodes are given no
// place or size here: judging by location is left to the handler.
TEST_F(OrderTest, NewTouchIsOfferedByFixedPriorityThenTopmostNodeFirst) {
    // Added in a scrambled order on purpose: the order heard must not depend on it.
    input().addTouchListener(7, logging("+7"));
    input().addTouchListener(c.get(), logging("c"));
    input().addTouchListener(-1, logging("-1"));
    input().addTouchListener(a.get(), logging("a"));
    input().addTouchListener(d.get(), logging("d"));
    input().addTouchListener(2, logging("+2"));
    input().addTouchListener(b.get(), logging("b"));
    input().addTouchListener(-5, logging("-5"));
    began(1, {10, 10});
    frame();
    EXPECT_EQ(heard, (Heard{"-5:began", "-1:began", "d:began", "b:began", "a:began", "c:began",
                            "+2:began", "+7:began"}));
}

TEST_F(OrderTest, ReorderingNodesChangesWhoIsAskedFirst) {
    input().addTouchListener(a.get(), logging("a"));
    input().addTouchListener(d.get(), logging("d"));
    // Both listeners are registered before this change, so the order cannot be fixed at
    // registration; it has to follow the tree as it stands when the touch is delivered.
    a->setZOrder(5);  // a's subtree now draws over d
    began(1, {0, 0});
    frame();
    EXPECT_EQ(heard, (Heard{"a:began", "d:began"}));
}

// With claims "da" and swallows "a", d claims but lets the touch through, b declines, and a claims
// and swallows, so c is never asked. The move and the end then go to d and a only, each event
// passing through the claimers in the order they were asked.
TEST_F(OrderTest, ClaimingAndSwallowing) {
    struct Case {
        const char* claims;    // nodes whose listener claims the touch
        const char* swallows;  // ... and of those, which swallow it
        Heard expected;
    };
    const Case cases[] = {
        {"", "", {"d:began", "b:began", "a:began", "c:began"}},
        {"b", "", {"d:began", "b:began", "a:began", "c:began", "b:moved", "b:ended"}},
        {"b", "b", {"d:began", "b:began", "b:moved", "b:ended"}},
        {"db", "b", {"d:began", "b:began", "d:moved", "b:moved", "d:ended", "b:ended"}},
        {"da", "a", {"d:began", "b:began", "a:began", "d:moved", "a:moved", "d:ended", "a:ended"}},
        // Swallowing only hides a touch the listener claimed.
        {"c", "b", {"d:began", "b:began", "a:began", "c:began", "c:moved", "c:ended"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string("claims ") + k.claims + ", swallows " + k.swallows);
        heard.clear();
        std::vector<ListenerId> ids;
        // Registered bottom-up by letter rather than in drawing order, so the expected order can
        // come only from the tree.
        for (char n : std::string("abcd")) {
            std::string name(1, n);
            bool claims = std::string(k.claims).find(n) != std::string::npos;
            bool swallows = std::string(k.swallows).find(n) != std::string::npos;
            ids.push_back(input().addTouchListener(node(n), logging(name, claims, swallows)));
        }
        // The same finger id serves every case, which works because each case also ends the touch.
        began(1, {0, 0});
        moved(1, {5, 5});
        ended(1, {5, 5});
        frame();
        EXPECT_EQ(heard, k.expected);
        // Without this the listeners of one case would still be heard in the next.
        for (ListenerId id : ids) input().removeListener(id);
    }
}

// A listener may swallow some of the touches it claims: those go no further, the others
// reach the listeners under it.
TEST_F(OrderTest, AListenerSwallowsTheTouchesItSaysItTook) {
    // The plain swallows flag stays false, so the predicate alone decides. Touch 1 stops at d;
    // touch 2 goes on to b, which therefore hears the begin and end of touch 2 only.
    TouchHandlers top = logging("d", true);
    top.swallowsClaimed = [](const Touch& t) { return t.id == 1; };
    input().addTouchListener(d.get(), top);
    input().addTouchListener(b.get(), logging("b", true));
    began(1, {0, 0});
    began(2, {0, 0});
    ended(1, {0, 0});
    ended(2, {0, 0});
    frame();
    EXPECT_EQ(heard, (Heard{"d:began", "d:began", "b:began", "d:ended", "d:ended", "b:ended"}));

    // Asked only of a touch it claimed.
    heard.clear();
    TouchHandlers declining = logging("a", false);
    declining.swallowsClaimed = [](const Touch&) { return true; };
    input().addTouchListener(a.get(), declining);
    // Id 3 fails d's predicate, so d and b both claim the touch and it still travels down to a.
    began(3, {0, 0});
    frame();
    EXPECT_EQ(heard, (Heard{"d:began", "b:began", "a:began"}));
}

TEST_F(InputTest, ListenersOfNodesOutsideTheRunningSceneHearNothing) {
    auto inside = child(scene.get(), 0);
    auto detached = Node::create();
    auto otherScene = Scene::create();
    auto inOtherScene = child(otherScene.get(), 0);
    // Added after inside with the same z, so it lies on top and is asked first.
    auto leaving = child(scene.get(), 0);
    input().addTouchListener(inside.get(), logging("inside", true));
    input().addTouchListener(detached.get(), logging("detached", true));
    input().addTouchListener(inOtherScene.get(), logging("other", true));
    ListenerId leavingId = input().addTouchListener(leaving.get(), logging("leaving", true));
    began(1, {0, 0});
    frame();
    EXPECT_EQ(heard, (Heard{"leaving:began", "inside:began"}));

    // Taken out of the scene (kept, not cleaned up) while it follows the finger.
    heard.clear();
    // Passing false skips the cleanup that would drop the listener. The touch stays claimed, but
    // its move and end are withheld from this node while it is out of the scene; inside goes on
    // hearing them.
    leaving->removeFromParent(false);
    moved(1, {1, 1});
    ended(1, {1, 1});
    frame();
    EXPECT_EQ(heard, (Heard{"inside:moved", "inside:ended"}));
    EXPECT_TRUE(input().hasListener(leavingId));  // kept: the node may come back
}

// Queues raw view points instead of using the helpers, so the conversion is checked against fixed
// numbers: 960 - 100 = 860 and 960 - 90 = 870. The delta is (50 - 30, 870 - 860) = (20, 10), with
// y growing upwards.
TEST_F(InputTest, TouchLocationsArriveInSceneSpace) {
    auto n = child(scene.get(), 0);
    std::vector<Touch> seen;
    TouchHandlers h;
    h.began = [&](const Touch& t) {
        seen.push_back(t);
        return true;
    };
    h.moved = [&](const Touch& t) { seen.push_back(t); };
    input().addTouchListener(n.get(), h);
    // The window is 640 x 960: a view point 100 px from the top is 860 up in the scene.
    input().queueTouchBegan(4, {30, 100});
    input().queueTouchMoved(4, {50, 90});
    frame();
    // Stops the test here if an event is lost, before seen is indexed.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].id, 4);
    EXPECT_EQ(seen[0].location, Vec2(30, 860));
    EXPECT_EQ(seen[1].location, Vec2(50, 870));
    EXPECT_EQ(seen[1].previousLocation, Vec2(30, 860));
    EXPECT_EQ(seen[1].startLocation, Vec2(30, 860));
    EXPECT_EQ(seen[1].delta(), Vec2(20, 10));
}

TEST_F(InputTest, NothingIsDeliveredBeforeTheNextFrameStarts) {
    auto n = child(scene.get(), 0);
    input().addTouchListener(n.get(), logging("n", true));
    began(1, {0, 0});
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(input().queuedCount(), 1u);
    frame();
    EXPECT_EQ(heard, (Heard{"n:began"}));
    EXPECT_EQ(input().queuedCount(), 0u);
}

TEST_F(InputTest, ListenersAddedOrRemovedInsideAHandler) {
    auto top = child(scene.get(), 2);
    auto middle = child(scene.get(), 1);
    auto bottom = child(scene.get(), 0);
    ListenerId middleId = input().addTouchListener(middle.get(), logging("middle", true));
    input().addTouchListener(bottom.get(), logging("bottom", true));
    TouchHandlers h = logging("top");
    // Changes the listener list while a touch is being offered round. middle is next in line and
    // must be skipped at once, while the new listener must not join a touch already under way,
    // although its priority of -1 ranks before every node.
    h.began = [&](const Touch&) {
        heard.push_back("top:began");
        input().removeListener(middleId);
        input().addTouchListener(-1, logging("late", true));
        return false;
    };
    input().addTouchListener(top.get(), h);
    began(1, {0, 0});
    ended(1, {0, 0});
    frame();
    // The one removed is not asked; the one added waits for the next touch.
    EXPECT_EQ(heard, (Heard{"top:began", "bottom:began", "bottom:ended"}));
    heard.clear();
    // top's handler runs again here: it removes an id that is already gone and adds a second late
    // listener. That one waits for the following touch, so late is heard once. The first late
    // claims without swallowing, which is why top and bottom are still asked.
    began(2, {0, 0});
    frame();
    EXPECT_EQ(heard, (Heard{"late:began", "top:began", "bottom:began"}));
}

TEST_F(InputTest, AHandlerMayRemoveItsOwnListenerAndDestroyItsNode) {
    Ref<Node> n = child(scene.get(), 0);
    Node* raw = n.get();
    n.reset();  // only the scene holds it now
    // Captured by reference, since the id is known only after the handlers have been handed over.
    ListenerId id = 0;
    TouchHandlers h;
    h.began = [](const Touch&) { return true; };
    // The closure goes on using its captures after its listener and its node are gone, so the
    // dispatcher has to keep the handler alive until the call returns.
    h.ended = [&, raw](const Touch&) {
        input().removeListener(id);
        raw->removeFromParent();  // destroys the node while its handler runs
        heard.push_back("ended");
    };
    id = input().addTouchListener(raw, h);
    began(1, {0, 0});
    ended(1, {0, 0});
    frame();
    EXPECT_EQ(heard, (Heard{"ended"}));
    EXPECT_EQ(scene->childCount(), 0u);
    EXPECT_EQ(input().touchListenerCount(), 0u);
}

TEST_F(InputTest, CleanedUpOrDestroyedNodesDropTheirListeners) {
    auto cleaned = child(scene.get(), 0);
    auto grandchild = child(cleaned.get(), 0);
    auto destroyed = Node::create();
    input().addTouchListener(cleaned.get(), logging("cleaned"));
    // The handlers are empty because only the listener count matters here.
    input().addKeyListener({}, grandchild.get());
    input().addTouchListener(destroyed.get(), logging("destroyed"));
    EXPECT_EQ(input().touchListenerCount(), 2u);
    cleaned->removeFromParent();  // with cleanup, which reaches the grandchild too
    EXPECT_EQ(input().touchListenerCount(), 1u);
    EXPECT_EQ(input().keyListenerCount(), 0u);
    // This node was never in a scene, so no cleanup on removal could reach it; giving up the last
    // reference is what drops the listener.
    destroyed.reset();
    EXPECT_EQ(input().touchListenerCount(), 0u);
}

TEST_F(InputTest, EachFingerIsFollowedOnItsOwn) {
    auto left = child(scene.get(), 0);
    auto right = child(scene.get(), 0);
    auto claimIf = [&](std::string name, bool leftSide) {
        TouchHandlers h = logging(name);
        // Replaces only began; the moved, ended and cancelled handlers from logging() stay and log
        // no finger id.
        h.began = [this, name, leftSide](const Touch& t) {
            // Splits the 640 wide window in half. For touch 2, x = 500 makes the comparison false,
            // which equals leftSide of the right listener, so that one claims it. A listener that
            // declines logs nothing.
            bool mine = (t.location.x < 320) == leftSide;
            if (mine) heard.push_back(name + ":began " + std::to_string(t.id));
            return mine;
        };
        return h;
    };
    input().addTouchListener(left.get(), claimIf("left", true));
    input().addTouchListener(right.get(), claimIf("right", false));
    began(1, {100, 100});
    began(2, {500, 100});
    moved(2, {510, 100});
    ended(1, {100, 100});
    moved(2, {520, 100});
    input().queueTouchCancelled(2, {});
    frame();
    EXPECT_EQ(heard, (Heard{"left:began 1", "right:began 2", "right:moved", "left:ended",
                            "right:moved", "right:cancelled"}));
    // An end and a cancel both release their finger.
    EXPECT_EQ(input().activeTouchCount(), 0u);
}

TEST_F(InputTest, TurningTouchesOffCancelsFingersDownAndDropsNewOnes) {
    auto n = child(scene.get(), 0);
    input().addTouchListener(n.get(), logging("n", true));
    began(1, {0, 0});
    frame();
    // The cancel arrives inside this call, without waiting for a frame.
    input().setTouchesEnabled(false);
    EXPECT_EQ(heard, (Heard{"n:began", "n:cancelled"}));
    // Neither the rest of finger 1 nor the whole of finger 2 may be heard while touches are off,
    // so the log stays at two entries.
    moved(1, {1, 1});
    began(2, {0, 0});
    ended(2, {0, 0});
    frame();
    EXPECT_EQ(heard.size(), 2u);
    input().setTouchesEnabled(true);
    began(3, {0, 0});
    frame();
    EXPECT_EQ(heard.back(), "n:began");
}

TEST_F(InputTest, KeyListenersHearPressesAndReleases) {
    auto n = child(scene.get(), 0);
    auto detached = Node::create();
    std::vector<std::pair<KeyCode, bool>> keys;
    KeyHandlers h;
    h.pressed = [&](KeyCode k) { keys.emplace_back(k, true); };
    h.released = [&](KeyCode k) { keys.emplace_back(k, false); };
    input().addKeyListener(h, n.get());
    // Shares the handlers of the running node, so if this listener were heard each key would show
    // up twice.
    input().addKeyListener(h, detached.get());  // not running: hears nothing
    input().queueKey(KeyCode::Back, true);
    input().queueKey(KeyCode::Back, false);
    input().queueKey(KeyCode::Enter, true);
    frame();
    using Keys = std::vector<std::pair<KeyCode, bool>>;
    EXPECT_EQ(keys, (Keys{{KeyCode::Back, true}, {KeyCode::Back, false}, {KeyCode::Enter, true}}));
}

}  // namespace
}  // namespace engine
