#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/base/RefCounted.h"

namespace engine {

class Action;
class Node;

// The one clock of the main thread. Each frame, update(dt) steps, in this order: running
// actions, per-frame update callbacks, then timers. Everything is keyed by its target node;
// the scheduler does not keep nodes alive (a node removes its entries when it is cleaned up
// or destroyed) but holds a node for as long as one of its callbacks runs, so a callback may
// remove or destroy its own node safely. Entries added during a frame first run in the next.
//
// Entries run in the order they were asked for, across every node: each carries its place in
// that order (engine/scene/Arrival.h), so entries a node kept before it joined a scene and
// handed over when it did (takeOver) step where they would have stepped had the scheduler held
// them from the start, even when they arrive in the middle of a frame.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void update(double dt);
    // Drops every entry (used when the engine shuts down).
    void clear();

    // Actions.
    void addAction(Ref<Action> action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFor(const Node* target);
    Action* actionByTag(int tag, const Node* target) const;
    size_t actionCountFor(const Node* target) const;

    // Per-frame callbacks and timers.
    void scheduleUpdate(Node* target, std::function<void(float)> fn, bool paused);
    void unscheduleUpdate(const Node* target);
    void scheduleTimer(Node* target, std::string key, std::function<void(float)> fn, float interval,
                       int repeat, float delay, bool paused);
    void unscheduleTimer(const Node* target, std::string_view key);
    void unscheduleAllTimers(const Node* target);

    // Everything of one target.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    void removeAllFor(const Node* target);

    // Moves `target`'s entries out of `from` (what a node kept before it joined a scene, or
    // another scheduler) into this one, paused or not as they were, each to its place in the
    // order they were asked for. One that belongs before the entry this frame is stepping now
    // waits for the next frame; one after it still steps in this frame, as it would have had
    // it been here all along.
    void takeOver(Scheduler& from, Node* target);

    // The nodes that keep their entries here: told when the scheduler goes, so that none
    // reaches it afterwards.
    void serve(Node* node) { served_.insert(node); }
    void stopServing(Node* node) { served_.erase(node); }

    // Seconds of scheduled time so far (the sum of every update's dt).
    double time() const { return time_; }

private:
    static constexpr size_t kNotWalking = static_cast<size_t>(-1);

    struct ActionEntry {
        Ref<Action> action;
        Node* target;
        bool paused;
        bool removed = false;
        uint64_t order = 0;  // place in the order asked for
    };
    struct TimerEntry {
        uint64_t order;  // place in the order asked for
        Node* target;
        std::string key;  // empty for the per-frame update callback
        std::function<void(float)> fn;
        double interval;
        int repeatsLeft;  // -1 for ever
        double wait;      // time until the next call
        double sinceLast = 0;
        bool paused;
        bool isUpdate;
        bool removed = false;
    };

    void stepActions(double dt);
    void stepTimers(double dt);
    // Moves `target`'s live entries of `from` (another scheduler's list, marked there, not
    // erased: it may be walking it) to their places in `to`, kept in the order asked for;
    // `toAt`, the entry of `to` being stepped, moves along when one lands before it.
    template <class Entry>
    static void takeEntries(std::vector<Entry>& from, bool& fromDirty, const Node* target,
                            std::vector<Entry>& to, size_t& toAt);
    void reap();

    // Both lists are kept in the order asked for.
    std::vector<ActionEntry> actions_;
    std::vector<TimerEntry> timers_;
    // The entry being stepped in each list while it is walked; an entry taken over before it
    // moves it along.
    size_t actionAt_ = kNotWalking;
    size_t timerAt_ = kNotWalking;
    int walking_ = 0;  // > 0 while a list is being walked; removals then only mark
    bool dirty_ = false;
    double time_ = 0;
    std::unordered_set<Node*> served_;
};

}  // namespace engine
