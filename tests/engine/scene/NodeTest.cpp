/*
 * Exercises nodes without a window or a running director: child ordering, bounding boxes, space
 * conversions, lifecycle calls, and inherited opacity and visibility. Trees are built by hand and
 * queried directly, and the lifecycle test calls onEnter on its root itself. A recording subclass
 * writes each lifecycle call to a shared log, so the order across the tree can be compared as one
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Compares the lower corner and the size with a tolerance, since rotated boxes go through
// trigonometry and do not come out exact.
void expectRectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.minX(), b.minX(), 1e-3);
    EXPECT_NEAR(a.minY(), b.minY(), 1e-3);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-3);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-3);
}

// The anchor stays at its default, which the conversion test relies on being the bottom-left
// corner for its parent node.
Ref<Node> box(float w, float h) {
    auto n = Node::create();
    n->setContentSize({w, h});
    return n;
}

TEST(NodeTest, ChildrenDrawInZOrderWithTiesInInsertionOrder) {
    Context ctx;
    auto parent = Node::create();
    std::vector<Ref<Node>> kids;
    // Each tag is the insertion index, so the expected order reads by z: tag 2 at -1, tags 1, 3
    // and 5 at 0, then tags 0 and 4 at 2.
    const int zs[] = {2, 0, -1, 0, 2, 0};
    for (int i = 0; i < 6; ++i) {
        auto c = Node::create();
        c->setTag(i);
        parent->addChild(c, zs[i]);
    }
    std::vector<int> order;
    for (auto& c : parent->sortedChildren()) order.push_back(c->tag());
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3, 5, 0, 4}));

    // Reordering to an equal z places the node after its peers.
    parent->reorderChild(parent->childByTag(1), 0);
    order.clear();
    for (auto& c : parent->sortedChildren()) order.push_back(c->tag());
    EXPECT_EQ(order, (std::vector<int>{2, 3, 5, 1, 0, 4}));
}

TEST(NodeTest, AddingKeepsTheZOrderAndTagSetBeforehand) {
    Context ctx;
    auto parent = Node::create();
    auto front = Node::create();
    front->setZOrder(5);
    front->setTag(7);
    parent->addChild(front);
    // Added later with z 1, this child would sort last if adding front without a z had reset its 5
    // to 0.
    parent->addChild(Node::create(), 1);
    EXPECT_EQ(front->zOrder(), 5);
    EXPECT_EQ(front->tag(), 7);
    EXPECT_EQ(parent->sortedChildren().back().get(), front.get());
}

TEST(NodeTest, BoundingBoxesFollowAnchorScaleAndRotation) {
    Context ctx;
    struct Case {
        Vec2 anchor;
        float sx, sy, rotation;
        Rect expected;
    };
    // A 40 x 20 node placed at (100, 50).
    const Case cases[] = {
        {{0, 0}, 1, 1, 0, {100, 50, 40, 20}},
        {{0.5f, 0.5f}, 1, 1, 0, {80, 40, 40, 20}},
        {{0.5f, 0.5f}, 2, 0.5f, 0, {60, 45, 80, 10}},
        {{0.5f, 0.5f}, 1, 1, 90, {90, 30, 20, 40}},
        {{0, 0}, 1, 1, 90, {100, 10, 20, 40}},  // clockwise about the bottom-left corner
        {{1, 1}, -1, 1, 0, {100, 30, 40, 20}},  // mirrored about the anchor
        {{0.5f, 0.5f}, 1, 1, 45, {100 - 21.2132f, 50 - 21.2132f, 42.4264f, 42.4264f}},
    };
    // For scale (2, 0.5) the box is 80 x 10, and a centred anchor puts its corner at (100 - 40, 50
    // - 5) = (60, 45). At 45 degrees each half extent is (20 + 10) * 0.7071 = 21.2132, which makes
    // the box square.
    for (const Case& c : cases) {
        auto n = box(40, 20);
        n->setPosition(100, 50);
        n->setAnchorPoint(c.anchor);
        n->setScale(c.sx, c.sy);
        n->setRotation(c.rotation);
        SCOPED_TRACE(c.rotation);
        expectRectNear(n->boundingBox(), c.expected);
    }
}

TEST(NodeTest, ConversionsBetweenNodeAndWorldSpace) {
    Context ctx;
    auto root = box(640, 960);
    auto parent = box(100, 100);
    parent->setPosition(200, 300);
    parent->setScale(2);
    root->addChild(parent);
    auto child = box(10, 10);
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 20);
    child->setRotation(90);
    parent->addChild(child);

    Vec2 world = child->convertToWorldSpace({10, 5});
    // (10, 5) from the child's corner is (5, 0) from its anchor; turned clockwise that is
    // (0, -5); at (10, 20) in the parent; the parent doubles and sits at (200, 300).
    EXPECT_NEAR(world.x, 200 + 2 * 10, 1e-4);
    EXPECT_NEAR(world.y, 300 + 2 * (20 - 5), 1e-4);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 10, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);
    // The AR variant measures from the anchor instead of the corner: (10, 5) minus the anchor at
    // (5, 5) gives (5, 0).
    Vec2 ar = child->convertToNodeSpaceAR(world);
    EXPECT_NEAR(ar.x, 5, 1e-4);
    EXPECT_NEAR(ar.y, 0, 1e-4);
}

// Logs each lifecycle call under its own id. The log is not owned, so it must outlive the node;
// the test declares it before the nodes for that reason.
struct Recorder : Node {
    explicit Recorder(std::vector<std::string>* log, std::string id)
        : log_(log), id_(std::move(id)) {}
    // Parents hear of entering before their children, children of exiting before theirs.
    void onEnter() override {
        // Logged before the base call, because that call passes the event on to the children.
        log_->push_back("enter " + id_);
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        log_->push_back("finished " + id_);
        Node::onEnterTransitionDidFinish();
    }
    void onExit() override {
        // The base call comes first, so descendants have already logged their exit when this node
        // adds its own.
        Node::onExit();
        log_->push_back("exit " + id_);
    }
    std::vector<std::string>* log_;
    std::string id_;
};

TEST(NodeTest, LifecycleReachesDescendantsAndRemovalCleansUp) {
    Context ctx;
    std::vector<std::string> log;
    auto root = makeRef<Recorder>(&log, "root");
    auto child = makeRef<Recorder>(&log, "child");
    root->addChild(child);
    // No director is involved, so the root has to be entered by hand; the children follow from it.
    root->onEnter();
    root->onEnterTransitionDidFinish();
    EXPECT_EQ(log, (std::vector<std::string>{"enter root", "enter child", "finished root",
                                             "finished child"}));
    EXPECT_TRUE(child->isRunning());

    // A node added to a running parent enters at once.
    log.clear();
    auto late = makeRef<Recorder>(&log, "late");
    child->addChild(late);
    // Both calls arrive inside addChild, with no frame in between, and the nodes already running
    // hear nothing again.
    EXPECT_EQ(log, (std::vector<std::string>{"enter late", "finished late"}));

    log.clear();
    // The local references keep child and late alive after removal, so their state can still be
    // examined.
    child->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"exit late", "exit child"}));
    EXPECT_FALSE(late->isRunning());
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(root->childCount(), 0u);
}

TEST(NodeTest, CascadedOpacityAndVisibility) {
    Context ctx;
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(128);
    EXPECT_EQ(child->displayedOpacity(), 128) << "opacity does not cascade unless asked";
    parent->setCascadesOpacity(true);
    // 128 * 128 / 255 is about 64.25, which is stored as 64.
    EXPECT_EQ(child->displayedOpacity(), 64);
    parent->setVisible(false);
    // isVisible reports only the node's own flag, while isVisibleInTree also takes ancestors into
    // account.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

}  // namespace
}  // namespace engine
