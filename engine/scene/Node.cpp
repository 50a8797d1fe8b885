/*
 * Keeps a tree of nodes in which parents hold counted references to children and children hold
 * plain pointers back. Adding to a running node enters the child at once; detaching makes it exit,
 * cleans it up if asked, then unlinks it. Drawing descends through visit(), which combines the
 * parent's state with the node's own and walks the sorted children around draw(). Actions and
 * timers go to a Scheduler: a private one until a director can be reached, then that director's,
 * with joinScheduler() carrying pending entries across. Work added while a node is not running
 * starts paused, and onEnter() thaws it.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/Action.h"
#include "engine/scene/Arrival.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// A function-local static is built on first use, so this works however early it is called. There
// is one slot for the whole process: setting a listener replaces the previous one, and an empty
// function switches the calls off.
std::function<void(Node*)>& cleanupListener() {
    static std::function<void(Node*)> listener;
    return listener;
}

}  // namespace

void setNodeCleanupListener(std::function<void(Node*)> listener) {
    cleanupListener() = std::move(listener);
}

Node::Node() = default;

Node::~Node() {
    // Children may outlive this node through other references, so their back pointers must not be
    // left dangling.
    for (auto& child : children_) child->parent_ = nullptr;
    if (externalState_) notifyServicesOfCleanup();
    if (scheduler_) {
        scheduler_->removeAllFor(this);
        scheduler_->stopServing(this);
    }
    // Done here rather than left to member destruction, so that actions stopped by it still find
    // all of this node's fields alive.
    ownWork_.reset();
}

// --- tree ---

void Node::addChild(Ref<Node> child) {
    // Read before the move: the order in which arguments are evaluated is unspecified.
    const int z = child ? child->z_ : 0;
    addChild(std::move(child), z);
}

void Node::addChild(Ref<Node> child, int z) {
    assert(child && "addChild: null child");
    const int tag = child ? child->tag_ : 0;
    addChild(std::move(child), z, tag);
}

void Node::addChild(Ref<Node> child, int z, int tag) {
    assert(child && "addChild: null child");
    assert(!child->parent_ && "addChild: the node already has a parent; remove it first");
    assert(child.get() != this && !child->isAncestorOf(this) && "addChild: would make a cycle");
    // With asserts compiled out, a null child or one that already has a parent is ignored.
    if (!child || child->parent_) return;
    child->parent_ = this;
    child->z_ = z;
    child->tag_ = tag;
    child->arrival_ = nextArrival();
    // Copied, not moved: the local reference keeps the child alive below even if its onEnter()
    // removes it from the tree.
    children_.push_back(child);
    sortDirty_ = true;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// A pointer that is not among the children, null included, changes nothing.
void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const Ref<Node>& c) { return c.get() == child; });
    if (it != children_.end()) detachChild(static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

// Takes the last child each time and tests again, so a child added by an onExit() on the way is
// removed too.
void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

// If the parent held the last reference, this node is destroyed before the call returns; do not
// touch it afterwards.
void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    Ref<Node> child = children_[index];  // keeps it alive through onExit and cleanup
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Runs while the child is still linked to its parent. Without cleanup its actions and timers
    // stay, paused by onExit(), and continue if it is added to a running node again.
    if (cleanup) child->cleanup();
    // onExit may have changed the children; find the child again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    sortDirty_ = true;
    // The sorted list holds references as well; a stale copy would keep the removed child alive
    // until the next sort.
    sorted_.clear();
}

void Node::reorderChild(Node* child, int z) {
    assert(child && child->parent_ == this && "reorderChild: not a child of this node");
    child->z_ = z;
    // A fresh arrival number puts the child last among equals: with A and B both at z 0,
    // reordering A to 0 draws it after B.
    child->arrival_ = nextArrival();
    sortDirty_ = true;
}

void Node::setZOrder(int z) {
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        // Without a parent there is nothing to sort; the one-argument addChild() picks this value
        // up later.
        z_ = z;
    }
}

// Returns the earliest added match. Tags start at -1, so looking for -1 finds the first untagged
// child.
Node* Node::childByTag(int tag) const {
    for (const auto& c : children_) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

Node* Node::childByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

const std::vector<Ref<Node>>& Node::sortedChildren() {
    if (sortDirty_ || sorted_.size() != children_.size()) {
        sorted_ = children_;
        // std::sort does not keep equal elements in order, so the arrival number settles ties.
        std::sort(sorted_.begin(), sorted_.end(), [](const Ref<Node>& a, const Ref<Node>& b) {
            return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
        });
        sortDirty_ = false;
    }
    return sorted_;
}

// The walk starts at the node's parent, so a node is not its own ancestor and null gives false.
// That is why addChild() checks for adding a node to itself separately.
bool Node::isAncestorOf(const Node* node) const {
    for (const Node* p = node ? node->parent_ : nullptr; p; p = p->parent_) {
        if (p == this) return true;
    }
    return false;
}

// --- geometry ---

void Node::setPosition(Vec2 p) {
    position_ = p;
}

// The factors apply from right to left: anchor to the origin, scale, turn, then move into place.
// With size 100x50, anchor (0.5, 0.5), position (200, 100), scale 2 and no rotation, the corner
// (0, 0) goes to (-50, -25), (-100, -50) and finally (100, 50). The minus sign is needed because
// rotation_ counts clockwise.
Affine Node::nodeToParentTransform() const {
    Vec2 anchor = anchorPointInPoints();
    Vec2 at = ignoreAnchor_ ? position_ + anchor : position_;
    return Affine::translation(at.x, at.y) * Affine::rotation(-degreesToRadians(rotation_)) *
           Affine::scaling(scaleX_, scaleY_) * Affine::translation(-anchor.x, -anchor.y);
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each ancestor multiplies on the left because its transform applies after those below it. The
    // root's own transform is included.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}
Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}
// For a 100x50 node anchored at its centre, the node-space point (60, 30) comes out as (10, 5).
Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - anchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(Vec2 local) const {
    return convertToWorldSpace(local + anchorPointInPoints());
}

// Covers this node's content size only; children that reach outside it are not counted.
Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect(Rect({0, 0}, size_));
}

// --- look ---

uint8_t Node::displayedOpacity() const {
    // Widened because the product of two bytes does not fit in one. Division truncates: 128 under
    // a cascading 128 gives 16384 / 255 = 64.
    unsigned o = opacity_;
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_)
        o = o * p->opacity_ / 255;
    return static_cast<uint8_t>(o);
}

Color3B Node::displayedColor() const {
    unsigned r = color_.r, g = color_.g, b = color_.b;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_) {
        r = r * p->color_.r / 255, g = g * p->color_.g / 255, b = b * p->color_.b / 255;
    }
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->parent_) {
        if (!n->visible_) return false;
    }
    return true;
}

// --- lifecycle ---

void Node::onEnter() {
    // Set before the children are entered, so a child added from one of their callbacks is entered
    // by addChild() itself.
    running_ = true;
    if (heldWork()) {
        // Entries must move before they are resumed, which is why heldWork() is asked again on the
        // next line.
        if (Director* director = directorOf(*this)) joinScheduler(director->scheduler());
        heldWork()->resumeTarget(this);
    }
    // Copy: a child's onEnter may add or remove siblings.
    auto children = children_;
    for (auto& c : children) {
        // Skips a child that a sibling has removed meanwhile, or removed and added back, since
        // addChild() has already entered that one.
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    auto children = children_;
    for (auto& c : children) {
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    auto children = children_;
    for (auto& c : children) {
        if (c->parent_ == this) c->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    auto children = children_;
    for (auto& c : children) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
    running_ = false;
    // Paused rather than removed, so that a node taken out without cleanup can carry on when it
    // enters again.
    if (Scheduler* held = heldWork()) held->pauseTarget(this);
}

void Node::cleanup() {
    if (Scheduler* held = heldWork()) held->removeAllFor(this);
    if (externalState_) notifyServicesOfCleanup();
    auto children = children_;
    for (auto& c : children) c->cleanup();
}

void Node::notifyServicesOfCleanup() {
    // Cleared before the call, so destruction after a cleanup does not notify twice, while a mark
    // set by the listener itself survives.
    externalState_ = false;
    if (auto& listener = cleanupListener()) listener(this);
}

// --- actions and timers ---

Scheduler* Node::heldWork() const {
    return scheduler_ ? scheduler_ : ownWork_.get();
}

// Joins the director's scheduler as soon as the root scene has one, even before this node runs.
// Otherwise the private scheduler is created on first need, so nodes without actions or timers
// never pay for one.
Scheduler& Node::work() {
    if (!scheduler_) {
        if (Director* director = directorOf(*this)) joinScheduler(director->scheduler());
    }
    if (scheduler_) return *scheduler_;
    if (!ownWork_) ownWork_ = std::make_unique<Scheduler>();
    return *ownWork_;
}

void Node::joinScheduler(Scheduler& scheduler) {
    if (scheduler_ == &scheduler) return;
    if (scheduler_) {
        // The entries are taken before the old scheduler lets go of the node. They move without
        // being stopped, so actions keep their progress.
        scheduler.takeOver(*scheduler_, this);
        scheduler_->stopServing(this);
    } else if (ownWork_) {
        scheduler.takeOver(*ownWork_, this);
        ownWork_.reset();
    }
    scheduler.serve(this);
    scheduler_ = &scheduler;
}

void Node::schedulerGone(Scheduler& scheduler) {
    // A node that has since joined another scheduler must keep that pointer.
    if (scheduler_ == &scheduler) scheduler_ = nullptr;
}

// The returned pointer does not own the action; it is good only while the scheduler or someone
// else holds a reference.
Action* Node::runAction(Ref<Action> action) {
    assert(action && "runAction: null action");
    Action* raw = action.get();
    work().addAction(std::move(action), this, !running_);
    return raw;
}

void Node::stopAllActions() {
    if (Scheduler* held = heldWork()) held->removeAllActionsFor(this);
}
void Node::stopAction(Action* action) {
    if (Scheduler* held = heldWork()) held->removeAction(action);
}
void Node::stopActionByTag(int tag) {
    if (Scheduler* held = heldWork()) held->removeActionByTag(tag, this);
}
Action* Node::actionByTag(int tag) const {
    const Scheduler* held = heldWork();
    return held ? held->actionByTag(tag, this) : nullptr;
}
size_t Node::runningActionCount() const {
    const Scheduler* held = heldWork();
    return held ? held->actionCountFor(this) : 0;
}

void Node::scheduleUpdate() {
    // Capturing the bare pointer works because the destructor removes this node's entries before
    // the object goes away.
    work().scheduleUpdate(
        this, [this](float dt) { update(dt); }, !running_);
}
void Node::unscheduleUpdate() {
    if (Scheduler* held = heldWork()) held->unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> fn, float interval, std::string key, int repeat,
                    float delay) {
    work().scheduleTimer(this, std::move(key), std::move(fn), interval, repeat, delay, !running_);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, std::string key) {
    // Zero repeats means a single call, after which the scheduler drops the timer. With no delay
    // it comes on the next timer pass that steps it.
    schedule(std::move(fn), 0, std::move(key), 0, delay);
}

void Node::unschedule(std::string_view key) {
    if (Scheduler* held = heldWork()) held->unscheduleTimer(this, key);
}
// Leaves the per-frame update() in place; that one ends with unscheduleUpdate().
void Node::unscheduleAll() {
    if (Scheduler* held = heldWork()) held->unscheduleAllTimers(this);
}

// Uses the same flag as onEnter() and onExit(), so entering a scene also thaws what was paused
// here. Work added later to a running node is not paused.
void Node::pause() {
    if (Scheduler* held = heldWork()) held->pauseTarget(this);
}
void Node::resume() {
    if (Scheduler* held = heldWork()) held->resumeTarget(this);
}

// --- drawing ---

VisitState Node::stateFor(const VisitState& parent) const {
    VisitState s;
    s.transform = parent.transform * nodeToParentTransform();
    s.opacity = static_cast<uint8_t>(unsigned(opacity_) * parent.opacity / 255);
    s.color = {static_cast<uint8_t>(unsigned(color_.r) * parent.color.r / 255),
               static_cast<uint8_t>(unsigned(color_.g) * parent.color.g / 255),
               static_cast<uint8_t>(unsigned(color_.b) * parent.color.b / 255)};
    return s;
}

void Node::setSubtreeDrawer(std::unique_ptr<SubtreeDrawer> drawer) {
    subtreeDrawer_ = std::move(drawer);
}

void Node::visit(Renderer& renderer, const VisitState& parent) {
    if (!visible_) return;
    // The drawer receives the parent's state, not this node's, so it has to derive the node's own
    // through stateFor().
    if (subtreeDrawer_ && subtreeDrawer_->drawInstead(*this, renderer, parent)) return;
    VisitState self = stateFor(parent);
    // What children inherit: only what this node cascades.
    VisitState passed = self;
    if (!cascadeOpacity_) passed.opacity = parent.opacity;
    if (!cascadeColor_) passed.color = parent.color;
    // Drawing must not change the tree (input and replies are queued until the frame's
    // update), so the sorted list can be walked in place.
    const auto& order = sortedChildren();
    size_t i = 0;
    // Children below zero go behind this node's content: with z values -1, 0 and 2, the first is
    // drawn, then the node itself, then the other two.
    for (; i < order.size() && order[i]->z_ < 0; ++i) order[i]->visit(renderer, passed);
    draw(renderer, self);
    for (; i < order.size(); ++i) order[i]->visit(renderer, passed);
}

}  // namespace engine
