#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/LiveCounts.h"
#include "engine/base/RefCounted.h"

namespace engine {

class Action;
class Renderer;
class Scheduler;

// What a parent hands down while the tree is drawn: the node-to-world transform of the
// parent and the opacity and tint it passes on (only when it cascades them).
struct VisitState {
    Affine transform;
    uint8_t opacity = 255;
    Color3B color = Color3B::white();
};

class Node;

// Draws a node's subtree in place of the plain walk (the composition cache of
// engine/render/CompositionCache.h is one); the node owns it.
class SubtreeDrawer {
public:
    virtual ~SubtreeDrawer() = default;
    // Draws `node` (visible) and its children, or returns false to have them walked as usual
    // (as the drawer's own walk of them does).
    virtual bool drawInstead(Node& node, Renderer& renderer, const VisitState& parent) = 0;
};

// A node of the scene tree. Owns its children through counted references; a node lives as
// long as its parent or any other holder keeps a Ref to it.
//
// Geometry: `position` is where the anchor point sits in the parent's space; the anchor is
// given in fractions of the content size; rotation is in degrees, clockwise; scale applies
// around the anchor. Children are drawn in ascending z-order, ties in order of insertion.
//
// Lifecycle: onEnter when the node joins the running scene, onEnterTransitionDidFinish when
// the screen transition that brought it has ended, onExit when it leaves. Removing a node with
// cleanup stops its actions, timers and input listeners.
class Node : public RefCounted {
public:
    static Ref<Node> create() { return makeRef<Node>(); }
    Node();
    ~Node() override;

    // --- tree ---
    void addChild(Ref<Node> child);
    void addChild(Ref<Node> child, int z);
    void addChild(Ref<Node> child, int z, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void reorderChild(Node* child, int z);

    Node* parent() const { return parent_; }
    const std::vector<Ref<Node>>& children() const { return children_; }
    size_t childCount() const { return children_.size(); }
    Node* childByTag(int tag) const;
    Node* childByName(std::string_view name) const;
    // Children in drawing order (ascending z, ties by insertion).
    const std::vector<Ref<Node>>& sortedChildren();
    bool isAncestorOf(const Node* node) const;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int zOrder() const { return z_; }
    void setZOrder(int z);

    // --- geometry ---
    Vec2 position() const { return position_; }
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    Size contentSize() const { return size_; }
    virtual void setContentSize(Size s) { size_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }  // meaningful when both scales agree
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float rotation() const { return rotation_; }
    void setRotation(float degreesClockwise) { rotation_ = degreesClockwise; }
    // When set, `position` names the bottom-left corner of the content even though scale and
    // rotation still turn around the anchor (how layers and scenes are placed).
    bool ignoresAnchorForPosition() const { return ignoreAnchor_; }
    void setIgnoresAnchorForPosition(bool ignore) { ignoreAnchor_ = ignore; }

    Affine nodeToParentTransform() const;
    Affine parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // The same, with local coordinates measured from the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpaceAR(Vec2 local) const;
    // The axis-aligned box of the content rectangle under this node's transform, in the
    // parent's space.
    Rect boundingBox() const;

    // --- look ---
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }
    uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    Color3B color() const { return color_; }
    virtual void setColor(Color3B c) { color_ = c; }
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setCascadesOpacity(bool on) { cascadeOpacity_ = on; }
    bool cascadesColor() const { return cascadeColor_; }
    void setCascadesColor(bool on) { cascadeColor_ = on; }
    // Opacity and tint after what cascading ancestors pass on.
    uint8_t displayedOpacity() const;
    Color3B displayedColor() const;
    // Whether this node and every ancestor is visible.
    bool isVisibleInTree() const;

    // --- lifecycle ---
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops this node's and its descendants' actions, timers and listeners.
    virtual void cleanup();

    // --- actions and timers (see Scheduler) ---
    // They run on the scheduler of the scene the node is in (its director's). A node in no
    // scene yet keeps what it is asked for, in the order asked, and hands it over when it
    // joins one (then as if the scheduler had held it from the start); it keeps using that
    // scheduler when it leaves the scene, until it enters one another director runs.
    Action* runAction(Ref<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    size_t runningActionCount() const;

    // Calls update(dt) every frame while running.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) {}
    // Calls `fn` every `interval` seconds (every frame for 0), `repeat` extra times after the
    // first (-1 for ever), first after `delay`. A timer with the same key is replaced.
    void schedule(std::function<void(float)> fn, float interval, std::string key, int repeat = -1,
                  float delay = 0);
    void scheduleOnce(std::function<void(float)> fn, float delay, std::string key);
    void unschedule(std::string_view key);
    void unscheduleAll();

    // Freezes and thaws this node's actions and timers.
    void pause();
    void resume();

    // --- drawing ---
    // Draws this node and its children. Override draw() for content; override visit() only to
    // change how the subtree is walked (clipping, render targets).
    virtual void visit(Renderer& renderer, const VisitState& parent);
    virtual void draw(Renderer& renderer, const VisitState& state) {}
    // The state this node passes to draw() and to its children, given its parent's.
    VisitState stateFor(const VisitState& parent) const;
    // Hands the drawing of this subtree to `drawer` (null: the plain walk again). Nodes that
    // override visit() without calling Node::visit are always walked their own way.
    void setSubtreeDrawer(std::unique_ptr<SubtreeDrawer> drawer);
    SubtreeDrawer* subtreeDrawer() const { return subtreeDrawer_.get(); }

    // Marks that some service keeps per-node state (listeners, bridge targets) that must be
    // dropped when this node is cleaned up or destroyed.
    void markHasExternalState() { externalState_ = true; }

protected:
    void setRunningFlag(bool running) { running_ = running; }

private:
    friend class Scheduler;

    void detachChild(size_t index, bool cleanup);
    void notifyServicesOfCleanup();
    // Where this node's actions and timers are now, if anywhere.
    Scheduler* heldWork() const;
    // Where a new one goes: the scheduler of the scene the node is in, else its own.
    Scheduler& work();
    // Hands what the node keeps (or another scheduler holds) to `scheduler`.
    void joinScheduler(Scheduler& scheduler);
    void schedulerGone(Scheduler& scheduler);

    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    std::vector<Ref<Node>> sorted_;
    bool sortDirty_ = false;
    uint64_t arrival_ = 0;

    int tag_ = -1;
    std::string name_;
    int z_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool ignoreAnchor_ = false;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    std::unique_ptr<SubtreeDrawer> subtreeDrawer_;
    // The scheduler this node's actions and timers went to when it joined a scene, or what it
    // keeps itself until then (nothing steps that).
    Scheduler* scheduler_ = nullptr;
    std::unique_ptr<Scheduler> ownWork_;
    bool running_ = false;
    bool externalState_ = false;
    LiveToken live_{&LiveCounts::nodes};
};

// Told of every node that services keep state for (markHasExternalState) as it is cleaned up
// or destroyed, so that they drop that state. The engine's context installs the one that
// reaches its services while it is current; with none installed nobody is told.
void setNodeCleanupListener(std::function<void(Node*)> listener);

}  // namespace engine
