#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/input/Touch.h"

namespace engine {

class Director;
class Node;

enum class KeyCode { Unknown, Back, Escape, Enter, Space, Left, Right, Up, Down };

// What a key listener does with presses and releases (either may be left empty).
struct KeyHandlers {
    std::function<void(KeyCode)> pressed;
    std::function<void(KeyCode)> released;
};

// Identifies a listener for removal; 0 is never a listener.
using ListenerId = uint64_t;

// Hands the hosts' raw input to touch and key listeners. Hosts queue events as they arrive;
// the dispatcher delivers them, in the order queued, at the start of the next frame (a
// director frame-start hook), so no listener runs in the middle of a tree walk.
//
// Touch order. A touch that begins is offered to listeners one by one until one that claims
// it swallows it (always, or for that touch, as its handlers say): first those of negative fixed
// priority (lower first), then those attached to a node by scene-graph priority (the node drawn on
// top first; several listeners of one node in the order they were added), then those of positive
// fixed priority (lower first). A listener attached to a node hears nothing while that node is not
// in the running scene (nor while a screen transition runs: the scenes it holds are not the running
// scene). Each finger is followed on its own; a finger's later events go only to the listeners that
// claimed it, in the order they claimed it.
//
// Lifetime. Listeners may be added or removed from inside any handler: one added hears the
// next event, one removed hears nothing more. A node's listeners are dropped when the node is
// cleaned up or destroyed (the context's node-cleanup hook calls forgetNode()); the handlers
// themselves are owned by the dispatcher. Main thread only.
class InputDispatcher {
public:
    InputDispatcher();
    ~InputDispatcher();
    InputDispatcher(const InputDispatcher&) = delete;
    InputDispatcher& operator=(const InputDispatcher&) = delete;

    // One queued input: a finger's event (id, view point) or a key's (key, pressed).
    enum class EventKind { Began, Moved, Ended, Cancelled, Key };
    struct Event {
        EventKind kind;
        int id = 0;
        Vec2 viewPoint;
        KeyCode key = KeyCode::Unknown;
        bool pressed = false;
    };
    // Told of every event as it is queued, before it is delivered: what a host hands the game,
    // for recording a play. One observer; an empty function removes it.
    using QueueObserver = std::function<void(const Event&)>;
    void setQueueObserver(QueueObserver observer) { observer_ = std::move(observer); }

    // Touches in view coordinates (pixels, origin top-left, y down), each finger its own id.
    void queueTouchBegan(int id, Vec2 viewPoint);
    void queueTouchMoved(int id, Vec2 viewPoint);
    void queueTouchEnded(int id, Vec2 viewPoint);
    void queueTouchCancelled(int id, Vec2 viewPoint);
    void queueKey(KeyCode key, bool pressed);

    // A listener with scene-graph priority, attached to `node` (required).
    ListenerId addTouchListener(Node* node, TouchHandlers handlers);
    // A listener with a fixed priority (not 0, which is the scene graph's place). With a
    // node it hears only while that node runs; without one, always.
    ListenerId addTouchListener(int fixedPriority, TouchHandlers handlers, Node* node = nullptr);
    // Every key listener hears every key, in the order added; with a node, only while that
    // node is in the running scene.
    ListenerId addKeyListener(KeyHandlers handlers, Node* node = nullptr);
    // Removes a touch or key listener; unknown ids are ignored.
    void removeListener(ListenerId id);
    // Drops every listener attached to `node`.
    void forgetNode(const Node* node);
    bool hasListener(ListenerId id) const;
    size_t touchListenerCount() const { return touchListeners_.size(); }
    size_t keyListenerCount() const { return keyListeners_.size(); }

    // While off, touches that begin are dropped and every touch in progress is cancelled at
    // once, so widgets let go of a finger they were following. Screen transitions turn touches
    // off for their length and on again at their end; game code keeps its own flags instead.
    void setTouchesEnabled(bool enabled);
    bool touchesEnabled() const { return touchesEnabled_; }

    // Delivers everything queued so far; events queued meanwhile wait for the next call.
    void dispatchQueued(const Director& director);
    size_t queuedCount() const { return queue_.size(); }
    // Fingers currently down and claimed by at least one listener.
    size_t activeTouchCount() const { return touches_.size(); }

private:
    struct Listener;
    struct ActiveTouch {
        Touch touch;
        std::vector<Ref<Listener>> claimants;
    };

    ListenerId addListener(std::vector<Ref<Listener>>& list, Ref<Listener> listener);
    void dispatch(const Event& event, const Director& director);
    void touchBegan(int id, Vec2 location, Node* scene);
    void touchFollowUp(EventKind kind, int id, Vec2 location);
    void cancelTouch(ActiveTouch& active);
    void key(KeyCode key, bool pressed, Node* scene);
    // The live touch listeners in the order a new touch is offered to them.
    std::vector<Ref<Listener>> touchOrder(Node* scene);
    static void sortByDrawOrder(std::vector<Ref<Listener>>& graph, Node* scene);

    void enqueue(const Event& event);

    std::vector<Event> queue_;
    QueueObserver observer_;
    std::vector<Ref<Listener>> touchListeners_;
    std::vector<Ref<Listener>> keyListeners_;
    std::map<int, ActiveTouch> touches_;
    ListenerId nextId_ = 1;
    bool touchesEnabled_ = true;
};

}  // namespace engine
