#include "engine/input/InputDispatcher.h"

#include <algorithm>
#include <cassert>
#include <tuple>

#include "engine/input/DrawOrder.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

// A registered listener. Counted so that a dispatch in progress keeps the handlers it is
// calling alive even when a handler removes its own listener.
struct InputDispatcher::Listener : RefCounted {
    ListenerId id = 0;
    Node* node = nullptr;  // not owned; forgetNode() drops the listener before the node goes
    int priority = 0;      // 0: scene-graph priority
    TouchHandlers touch;
    KeyHandlers keys;
    bool removed = false;

    // Whether it may hear anything now.
    bool live() const { return !removed && (!node || node->isRunning()); }
};

namespace {

// Whether `node` is part of the tree under `root`. A node can run without being in the
// running scene's tree: the scenes a transition holds run while the transition is on screen.
bool isInTree(const Node& node, const Node* root) {
    const Node* top = &node;
    while (top->parent()) top = top->parent();
    return top == root;
}

// Calls a handler while holding its node, so that a handler that removes (and so may
// destroy) its own node finishes safely.
template <class Fn, class... Args>
auto callHolding(Node* node, const Fn& fn, Args&&... args) {
    Ref<Node> hold(node);
    Fn copy = fn;  // the handler may replace itself
    return copy(std::forward<Args>(args)...);
}

}  // namespace

InputDispatcher::InputDispatcher() = default;

InputDispatcher::~InputDispatcher() {
    for (auto& l : touchListeners_) l->removed = true;
    for (auto& l : keyListeners_) l->removed = true;
}

// --- queueing ---

void InputDispatcher::enqueue(const Event& event) {
    queue_.push_back(event);
    if (observer_) observer_(event);
}

void InputDispatcher::queueTouchBegan(int id, Vec2 viewPoint) {
    enqueue({EventKind::Began, id, viewPoint});
}
void InputDispatcher::queueTouchMoved(int id, Vec2 viewPoint) {
    enqueue({EventKind::Moved, id, viewPoint});
}
void InputDispatcher::queueTouchEnded(int id, Vec2 viewPoint) {
    enqueue({EventKind::Ended, id, viewPoint});
}
void InputDispatcher::queueTouchCancelled(int id, Vec2 viewPoint) {
    enqueue({EventKind::Cancelled, id, viewPoint});
}
void InputDispatcher::queueKey(KeyCode key, bool pressed) {
    enqueue({EventKind::Key, 0, {}, key, pressed});
}

// --- listeners ---

ListenerId InputDispatcher::addTouchListener(Node* node, TouchHandlers handlers) {
    assert(node &&
           "addTouchListener: scene-graph priority needs a node; pass a fixed priority "
           "for a listener without one");
    if (!node) return 0;
    auto l = makeRef<Listener>();
    l->node = node;
    l->touch = std::move(handlers);
    return addListener(touchListeners_, std::move(l));
}

ListenerId InputDispatcher::addTouchListener(int fixedPriority, TouchHandlers handlers,
                                             Node* node) {
    assert(fixedPriority != 0 && "fixed priority 0 is reserved for scene-graph listeners");
    auto l = makeRef<Listener>();
    l->node = node;
    l->priority = fixedPriority == 0 ? 1 : fixedPriority;
    l->touch = std::move(handlers);
    return addListener(touchListeners_, std::move(l));
}

ListenerId InputDispatcher::addKeyListener(KeyHandlers handlers, Node* node) {
    auto l = makeRef<Listener>();
    l->node = node;
    l->keys = std::move(handlers);
    return addListener(keyListeners_, std::move(l));
}

ListenerId InputDispatcher::addListener(std::vector<Ref<Listener>>& list, Ref<Listener> l) {
    l->id = nextId_++;
    if (l->node) l->node->markHasExternalState();
    list.push_back(l);
    return l->id;
}

void InputDispatcher::removeListener(ListenerId id) {
    auto drop = [id](const Ref<Listener>& l) {
        if (l->id != id) return false;
        l->removed = true;
        return true;
    };
    std::erase_if(touchListeners_, drop);
    std::erase_if(keyListeners_, drop);
}

void InputDispatcher::forgetNode(const Node* node) {
    if (!node) return;
    auto drop = [node](const Ref<Listener>& l) {
        if (l->node != node) return false;
        l->removed = true;
        return true;
    };
    std::erase_if(touchListeners_, drop);
    std::erase_if(keyListeners_, drop);
}

bool InputDispatcher::hasListener(ListenerId id) const {
    auto is = [id](const Ref<Listener>& l) { return l->id == id; };
    return std::any_of(touchListeners_.begin(), touchListeners_.end(), is) ||
           std::any_of(keyListeners_.begin(), keyListeners_.end(), is);
}

void InputDispatcher::setTouchesEnabled(bool enabled) {
    touchesEnabled_ = enabled;
    if (enabled) return;
    auto touches = std::move(touches_);
    touches_.clear();
    for (auto& [id, active] : touches) cancelTouch(active);
}

// --- dispatch ---

void InputDispatcher::dispatchQueued(const Director& director) {
    auto events = std::move(queue_);
    queue_.clear();
    for (const Event& e : events) dispatch(e, director);
}

void InputDispatcher::dispatch(const Event& e, const Director& director) {
    if (e.kind == EventKind::Key) return key(e.key, e.pressed, director.runningScene());
    Vec2 location = director.viewToScene(e.viewPoint);
    if (e.kind == EventKind::Began) {
        touchBegan(e.id, location, director.runningScene());
    } else {
        touchFollowUp(e.kind, e.id, location);
    }
}

void InputDispatcher::touchBegan(int id, Vec2 location, Node* scene) {
    if (auto it = touches_.find(id); it != touches_.end()) {
        // The host lost this finger's end; let its listeners go before it starts again.
        ActiveTouch stale = std::move(it->second);
        touches_.erase(it);
        cancelTouch(stale);
    }
    if (!touchesEnabled_) return;
    ActiveTouch active;
    active.touch = {id, location, location, location};
    for (const Ref<Listener>& l : touchOrder(scene)) {
        if (!l->live() || !l->touch.began) continue;
        if (!callHolding(l->node, l->touch.began, active.touch)) continue;
        active.claimants.push_back(l);
        if (l->touch.swallows) break;
        if (l->touch.swallowsClaimed &&
            callHolding(l->node, l->touch.swallowsClaimed, active.touch))
            break;
    }
    if (!active.claimants.empty()) touches_[id] = std::move(active);
}

void InputDispatcher::touchFollowUp(EventKind kind, int id, Vec2 location) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;  // never claimed, or dropped while touches were off
    it->second.touch.previousLocation = it->second.touch.location;
    it->second.touch.location = location;
    // Handlers may add or end touches, so work on a copy and erase before calling out.
    ActiveTouch active = it->second;
    if (kind != EventKind::Moved) touches_.erase(it);
    for (const Ref<Listener>& l : active.claimants) {
        if (!l->live()) continue;
        const auto& fn = kind == EventKind::Moved   ? l->touch.moved
                         : kind == EventKind::Ended ? l->touch.ended
                                                    : l->touch.cancelled;
        if (fn) callHolding(l->node, fn, active.touch);
    }
}

void InputDispatcher::cancelTouch(ActiveTouch& active) {
    for (const Ref<Listener>& l : active.claimants) {
        if (l->live() && l->touch.cancelled) callHolding(l->node, l->touch.cancelled, active.touch);
    }
}

void InputDispatcher::key(KeyCode code, bool pressed, Node* scene) {
    auto listeners = keyListeners_;  // handlers may add or remove listeners
    for (const Ref<Listener>& l : listeners) {
        if (!l->live() || (l->node && !isInTree(*l->node, scene))) continue;
        const auto& fn = pressed ? l->keys.pressed : l->keys.released;
        if (fn) callHolding(l->node, fn, code);
    }
}

std::vector<Ref<InputDispatcher::Listener>> InputDispatcher::touchOrder(Node* scene) {
    std::vector<Ref<Listener>> before, graph, after;
    for (const Ref<Listener>& l : touchListeners_) {
        if (!l->live()) continue;
        (l->priority < 0 ? before : l->priority > 0 ? after : graph).push_back(l);
    }
    auto byPriority = [](const Ref<Listener>& a, const Ref<Listener>& b) {
        return std::tie(a->priority, a->id) < std::tie(b->priority, b->id);
    };
    std::sort(before.begin(), before.end(), byPriority);
    std::sort(after.begin(), after.end(), byPriority);
    if (!graph.empty()) sortByDrawOrder(graph, scene);
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void InputDispatcher::sortByDrawOrder(std::vector<Ref<Listener>>& graph, Node* scene) {
    if (!scene) return graph.clear();
    auto ranks = drawRanks(*scene);
    // A node can run without being in the running scene's tree (the outgoing scene of a
    // transition); such listeners are left out.
    std::erase_if(graph, [&](const Ref<Listener>& l) { return !ranks.contains(l->node); });
    std::sort(graph.begin(), graph.end(), [&](const Ref<Listener>& a, const Ref<Listener>& b) {
        size_t ra = ranks.at(a->node), rb = ranks.at(b->node);
        return ra != rb ? ra > rb : a->id < b->id;
    });
}

}  // namespace engine
