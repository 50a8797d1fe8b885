/*
 * Drives the bridge of a full engine context and checks both directions of traffic: calls going
 * out through a replaceable transport, and named replies coming back to handlers registered by
 * group, name and target node. A queued reply waits until the director steps a frame, so the tests
 * pair queueReply() with frame() and then look at what the recorder handlers stored. The event log
 * is the second witness: its records pin down the JSON shape and the frame number of sends,
 * replies and handler changes. A reply reaches its handler as an action of the target, so the
 * target has to be in the running scene.
 */
#include "engine/bridge/Bridge.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/actions/Actions.h"
#include "engine/base/EventLog.h"
#include "engine/core/Context.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using engine::Node;
using engine::Value;

// Remembers what the game sent; answers nothing by itself.
class FakeTransport : public engine::BridgeTransport {
public:
    void send(const std::string& method, const Value& params) override {
        // Stores copies, because the caller's params may be a temporary that is gone by the time a
        // test looks at them.
        sent.emplace_back(method, params);
    }
    std::vector<std::pair<std::string, Value>> sent;
};

// A running scene with one node in it, and a log of handler calls.
class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() {
        // Switched on before anything is sent or registered, so that recordsOfKind() finds the
        // records from the first one on.
        context_.events().setKeepInMemory(true);
        scene_ = engine::Scene::create();
        node_ = Node::create();
        scene_->addChild(node_);
        // No frame has been stepped yet, which is why records made before the first frame() carry
        // "frame":0.
        context_.director().runWithScene(scene_);
    }

    engine::Bridge& bridge() { return context_.bridge(); }
    // One step advances the frame number by one; the expected "frame":1 records rely on that.
    void frame() { context_.director().step(1.0 / 60); }

    // The label is captured by value because the handler outlives this call. The fixture is
    // captured by pointer, so a handler may run only while the test object exists.
    engine::Bridge::Handler recorder(std::string label) {
        return [this, label](Node* target, const Value& value) {
            calls_.push_back({label, target, value});
        };
    }

    struct Call {
        std::string label;
        // Borrowed and compared for identity only; it does not keep the node alive.
        Node* target;
        Value value;
    };

    // Declared first and so destroyed last: the scene and node references are released while the
    // context still exists.
    engine::Context context_;
    engine::Ref<engine::Scene> scene_;
    engine::Ref<Node> node_;
    std::vector<Call> calls_;
};

TEST_F(BridgeTest, SendGoesToTheTransportAndTheLog) {
    auto transport = std::make_unique<FakeTransport>();
    // The bridge takes over ownership in the next line, so this plain pointer is the test's only
    // way back to the transport and is good only while the bridge keeps it.
    FakeTransport* fake = transport.get();
    bridge().setTransport(std::move(transport));
    Value params;
    params["Event Name"] = "MainMenu";
    bridge().send("logEvent", params);
    bridge().send("showBannerAd");

    ASSERT_EQ(fake->sent.size(), 2u);
    EXPECT_EQ(fake->sent[0].first, "logEvent");
    EXPECT_EQ(fake->sent[0].second.stringAt("Event Name"), "MainMenu");
    // Params left out arrive as an empty map, not as a null value; the record below shows the same
    // as "params":{}.
    EXPECT_TRUE(fake->sent[1].second.isMap());
    auto records = context_.events().recordsOfKind("bridge");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(
        records[0].dump(),
        R"({"frame":0,"kind":"bridge","method":"logEvent","params":{"Event Name":"MainMenu"}})");
    EXPECT_EQ(records[1].dump(),
              R"({"frame":0,"kind":"bridge","method":"showBannerAd","params":{}})");
}

TEST_F(BridgeTest, ReplyArrivesAtTheNextFrameAsAnActionOfItsTarget) {
    bridge().addHandler("MakeupSelector", "getNetworkStatus", node_.get(), recorder("status"));
    Value reply;
    reply["Value"] = true;
    // Queued from another thread. The join makes sure the reply is in the queue before the checks,
    // and keeps the captured locals alive for as long as the thread uses them.
    std::thread([&] { bridge().queueReply("getNetworkStatus", reply); }).join();
    EXPECT_TRUE(calls_.empty());  // nothing happens between frames

    frame();
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].target, node_.get());
    EXPECT_TRUE(calls_[0].value.boolAt("Value"));
    auto records = context_.events().recordsOfKind("reply");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].dump(),
              R"({"frame":1,"kind":"reply","name":"getNetworkStatus","value":{"Value":true}})");

    frame();
    EXPECT_EQ(calls_.size(), 1u);  // delivered once
}

TEST_F(BridgeTest, ReplyQueuedDuringAFrameWaitsForTheNextOne) {
    // The transport of a desktop answers from inside send(), which the game calls mid-frame.
    bridge().addHandler("G", "answer", node_.get(), recorder("answer"));
    // The action runs inside the first step and queues the reply there. That step must not deliver
    // it, so the first frame() leaves no call and the second brings exactly one.
    node_->runAction(engine::callFunc([this] { bridge().queueReply("answer", Value()); }));
    frame();
    EXPECT_TRUE(calls_.empty());
    frame();
    EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(BridgeTest, AddingUnderTheSameNameReplacesAndGroupsAreRemovedWhole) {
    auto other = Node::create();
    scene_->addChild(other);
    bridge().addHandler("MakeupSelector", "unlockItem", node_.get(), recorder("first"));
    // Group and name together form the key and the target is not part of it, so this replaces the
    // handler aimed at node_. Four adds therefore leave three handlers.
    bridge().addHandler("MakeupSelector", "unlockItem", other.get(), recorder("second"));
    bridge().addHandler("MakeupSelector", "getNetworkStatus", node_.get(), recorder("status"));
    bridge().addHandler("Other", "unlockItem", node_.get(), recorder("other group"));
    EXPECT_EQ(bridge().handlerCount(), 3u);

    bridge().queueReply("unlockItem", Value());
    frame();
    ASSERT_EQ(calls_.size(), 2u);  // one per group holding the name, in the order added
    EXPECT_EQ(calls_[0].label, "second");
    EXPECT_EQ(calls_[0].target, other.get());
    EXPECT_EQ(calls_[1].label, "other group");

    calls_.clear();
    bridge().removeGroup("MakeupSelector");
    EXPECT_FALSE(bridge().hasHandler("MakeupSelector", "unlockItem"));
    EXPECT_TRUE(bridge().hasHandler("Other", "unlockItem"));
    // Of these three replies only "unlockItem" still has a handler, the one in "Other". The first
    // lost its handler with the group and the last never had one; both are dropped quietly.
    bridge().queueReply("getNetworkStatus", Value());
    bridge().queueReply("unlockItem", Value());
    bridge().queueReply("nobodyListens", Value());
    frame();
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].label, "other group");

    auto handlerRecords = context_.events().recordsOfKind("handler");
    // Four adds, the replacing one included, and one group removal. The removal is the last record
    // and carries frame 1 because one frame had been stepped before it.
    ASSERT_EQ(handlerRecords.size(), 5u);
    EXPECT_EQ(
        handlerRecords[0].dump(),
        R"({"frame":0,"kind":"handler","action":"add","group":"MakeupSelector","name":"unlockItem"})");
    EXPECT_EQ(handlerRecords[4].dump(),
              R"({"frame":1,"kind":"handler","action":"remove-group","group":"MakeupSelector"})");
}

TEST_F(BridgeTest, RemovingAGroupForOneTargetKeepsTheOthersHandlers) {
    auto newer = Node::create();
    scene_->addChild(newer);
    bridge().addHandler("MakeupSelector", "unlockItem", node_.get(), recorder("old"));
    bridge().addHandler("MakeupSelector", "getNetworkStatus", newer.get(), recorder("new"));
    bridge().addHandler("Other", "unlockItem", node_.get(), recorder("other group"));
    // Drops the three "add" records, so that the counts below see removals alone.
    context_.events().clear();

    bridge().removeGroup("MakeupSelector", node_.get());
    EXPECT_FALSE(bridge().hasHandler("MakeupSelector", "unlockItem"));
    EXPECT_TRUE(bridge().hasHandler("MakeupSelector", "getNetworkStatus"));
    EXPECT_TRUE(bridge().hasHandler("Other", "unlockItem"));
    EXPECT_EQ(context_.events().recordsOfKind("handler").size(), 1u);

    // Nothing of the group aims at it any more: nothing to remove, nothing logged.
    bridge().removeGroup("MakeupSelector", node_.get());
    EXPECT_EQ(context_.events().recordsOfKind("handler").size(), 1u);
    EXPECT_EQ(bridge().handlerCount(), 2u);
}

TEST_F(BridgeTest, ReplyToADepartedTargetDoesNothing) {
    auto cleaned = Node::create();
    auto detached = Node::create();
    auto destroyed = Node::create();
    // The braced list holds references of its own only for the length of the loop. Otherwise
    // destroyed.reset() below would not let go of the last one.
    for (auto& n : {cleaned, detached, destroyed}) scene_->addChild(n);
    bridge().addHandler("G", "cleaned", cleaned.get(), recorder("cleaned"));
    bridge().addHandler("G", "detached", detached.get(), recorder("detached"));
    bridge().addHandler("G", "destroyed", destroyed.get(), recorder("destroyed"));

    cleaned->removeFromParent(true);    // left with cleanup: the bridge forgets it
    detached->removeFromParent(false);  // left without cleanup: kept, but not running
    destroyed->removeFromParent(true);
    destroyed.reset();  // gone altogether
    EXPECT_EQ(bridge().handlerCount(), 1u);

    for (const char* name : {"cleaned", "detached", "destroyed"})
        bridge().queueReply(name, Value());
    frame();
    EXPECT_TRUE(calls_.empty());

    // Back in the scene, the detached node hears replies again.
    scene_->addChild(detached);
    // A single call afterwards also shows that the earlier reply, handed out while the node was
    // detached, was dropped and not saved up for its return.
    bridge().queueReply("detached", Value());
    frame();
    EXPECT_EQ(calls_.size(), 1u);
}

TEST_F(BridgeTest, HandlerRemovedByInputOfTheSameFrameHearsNothing) {
    // The reply is handed out at the start of the frame; a tap handled right after it starts
    // a new request, which removes the group. The stale reply must not reach the old handler.
    bridge().addHandler("MakeupSelector", "unlockItem", node_.get(), recorder("stale"));
    bridge().queueReply("unlockItem", Value());
    engine::TouchHandlers touch;
    touch.began = [this](const engine::Touch&) {
        bridge().removeGroup("MakeupSelector");
        return true;
    };
    context_.input().addTouchListener(node_.get(), std::move(touch));
    // Reply and touch both wait in queues until frame(), so a single step meets them in its own
    // order: the reply is handed out, the tap removes the group, and only then would the target's
    // action have run.
    context_.input().queueTouchBegan(0, {10, 10});
    frame();
    EXPECT_TRUE(calls_.empty());
}

TEST_F(BridgeTest, TargetLeavingAfterTheReplyWasQueuedHearsNothing) {
    bridge().addHandler("G", "late", node_.get(), recorder("late"));
    bridge().queueReply("late", Value());
    // The order matters: the reply is already queued when the target leaves with cleanup. What
    // counts is the state at delivery, not the state when the reply was queued.
    node_->removeFromParent(true);
    frame();
    EXPECT_TRUE(calls_.empty());
}

}  // namespace
