/*
 * Steps actions and timers once per update() and reports to the nodes it serves when it is
 * destroyed. Both lists stay sorted by arrival number, which decides the running order and lets a
 * pass stop at entries added during it. Removal only marks an entry; reap() erases the marked ones
 * once no pass is walking the lists, so callbacks may add or remove freely. takeOver() moves one
 * node's entries in from another scheduler, keeping their order and progress.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Arrival.h"
#include "engine/scene/Node.h"

namespace engine {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    // The nodes that still point here first: one that the entries released below destroy, or
    // that outlives the engine, must not reach back into a scheduler that is gone.
    for (Node* node : served_) node->schedulerGone(*this);
    served_.clear();
    clear();
}

void Scheduler::clear() {
    // Move everything out first: releasing an action may destroy a node, whose destructor
    // calls back into removeAllFor().
    auto actions = std::move(actions_);
    auto timers = std::move(timers_);
    actions_.clear();
    timers_.clear();
    for (auto& e : actions) {
        // A removed entry was stopped as it was removed (or runs on elsewhere, taken over).
        if (e.action && !e.removed) e.action->stop();
    }
}

// Actions go first, so timer callbacks see this frame's action results. Entries removed in either
// pass are erased only at the end.
void Scheduler::update(double dt) {
    time_ += dt;
    stepActions(dt);
    stepTimers(dt);
    reap();
}

void Scheduler::stepActions(double dt) {
    // A counter and a saved position rather than a flag, so an update() called from within a
    // callback leaves the outer walk intact.
    ++walking_;
    const size_t outer = actionAt_;
    const uint64_t asked = lastArrival();  // entries asked for meanwhile wait for the next frame
    for (actionAt_ = 0; actionAt_ < actions_.size() && actions_[actionAt_].order <= asked;
         ++actionAt_) {
        if (actions_[actionAt_].removed || actions_[actionAt_].paused) continue;
        Ref<Action> action = actions_[actionAt_].action;
        Ref<Node> target(actions_[actionAt_].target);  // alive while its action runs
        double left = action->step(dt);
        // Looked up again through the index: step() may have added entries and moved the storage,
        // or shifted this one through takeOver().
        ActionEntry& entry = actions_[actionAt_];  // nothing is erased while walking
        // A negative result means the action goes on; zero or more ends it. If step() removed its
        // own entry, that removal has already stopped it, so it must not be stopped again.
        if (left >= 0 && entry.action == action && !entry.removed) {
            entry.removed = true;
            dirty_ = true;
            action->stop();
        }
    }
    actionAt_ = outer;
    --walking_;
}

void Scheduler::stepTimers(double dt) {
    ++walking_;
    const size_t outer = timerAt_;
    const uint64_t asked = lastArrival();
    for (timerAt_ = 0; timerAt_ < timers_.size() && timers_[timerAt_].order <= asked; ++timerAt_) {
        TimerEntry& t = timers_[timerAt_];
        if (t.removed || t.paused) continue;
        Ref<Node> target(t.target);
        if (t.isUpdate) {
            // Called through a copy, because adding a timer inside the call may move the list and
            // destroy the stored function while it runs.
            auto fn = t.fn;
            fn(static_cast<float>(dt));
            continue;
        }
        t.wait -= dt;
        t.sinceLast += dt;
        // The tolerance absorbs rounding: taking 0.1 from 1.0 ten times leaves about 1e-16, which
        // would otherwise delay the call by a frame.
        if (t.wait > 1e-7) continue;
        // One call a frame at most; the overshoot counts towards the next interval.
        double elapsed = t.sinceLast;
        t.sinceLast = 0;
        // With an interval of 0.5 and frames of 0.3, the wait goes 0.5, 0.2, -0.1; the callback
        // gets 0.6 and the next wait is 0.4.
        t.wait += t.interval;
        // After a long frame, missed calls are dropped: interval 0.1 and a frame of 0.5 leave
        // -0.3, which becomes 0, so the timer is due again next frame.
        if (t.wait < 0) t.wait = 0;
        // A repeat of 2 gives three calls: the count goes 2, 1, 0 and the call made at 0 is the
        // last. At -1 it neither counts down nor ends.
        bool last = t.repeatsLeft == 0;
        if (t.repeatsLeft > 0) --t.repeatsLeft;
        if (last) {
            // Marked before the call, so the callback can schedule the same key anew without the
            // new timer being taken for the finished one.
            t.removed = true;
            dirty_ = true;
        }
        auto fn = t.fn;  // the call may replace or remove this timer
        fn(static_cast<float>(elapsed));
    }
    timerAt_ = outer;
    --walking_;
}

template <class Entry>
void Scheduler::takeEntries(std::vector<Entry>& from, bool& fromDirty, const Node* target,
                            std::vector<Entry>& to, size_t& toAt) {
    for (Entry& e : from) {
        if (e.target != target || e.removed) continue;
        // Goes in by its original arrival number, keeping the list sorted as the passes need: an
        // entry numbered 5 lands between 3 and 8.
        auto at = std::upper_bound(to.begin(), to.end(), e.order,
                                   [](uint64_t order, const Entry& x) { return order < x.order; });
        const size_t index = static_cast<size_t>(at - to.begin());
        to.insert(at, e);
        // Inserting at or before the current position pushes the current entry up by one. At
        // position 3, an insertion at 1 moves the position to 4; otherwise the same entry would be
        // stepped twice.
        if (toAt != kNotWalking && index <= toAt) ++toAt;
        e.removed = fromDirty = true;  // not stopped: it runs on in `to`
    }
}

void Scheduler::takeOver(Scheduler& from, Node* target) {
    if (&from == this || !target) return;
    takeEntries(from.actions_, from.dirty_, target, actions_, actionAt_);
    takeEntries(from.timers_, from.dirty_, target, timers_, timerAt_);
    // Does nothing while the other scheduler is in a pass; its own update() erases the moved
    // entries at the end.
    from.reap();
}

void Scheduler::reap() {
    // Erasing during a pass would shift the entries under its index. The mark stays set, so a
    // later call does the work.
    if (!dirty_ || walking_ > 0) return;
    // Reset before anything is released: a node destroyed by that release may remove more entries
    // and set it again.
    dirty_ = false;
    std::vector<ActionEntry> deadActions;
    std::vector<TimerEntry> deadTimers;
    // The partition must be stable, since the remaining entries have to stay in arrival order.
    auto keepActions = std::stable_partition(actions_.begin(), actions_.end(),
                                             [](const ActionEntry& e) { return !e.removed; });
    std::move(keepActions, actions_.end(), std::back_inserter(deadActions));
    actions_.erase(keepActions, actions_.end());
    auto keepTimers = std::stable_partition(timers_.begin(), timers_.end(),
                                            [](const TimerEntry& e) { return !e.removed; });
    std::move(keepTimers, timers_.end(), std::back_inserter(deadTimers));
    timers_.erase(keepTimers, timers_.end());
    // deadActions and deadTimers are released here, after the lists are whole again.
}

// --- actions ---

void Scheduler::addAction(Ref<Action> action, Node* target, bool paused) {
    if (!action || !target) return;
    // Starts at once even when the entry is paused; only the stepping waits.
    action->start(target);
    actions_.push_back({std::move(action), target, paused, false, nextArrival()});
}

// Matches by the action alone, whichever node it runs on.
void Scheduler::removeAction(Action* action) {
    for (auto& e : actions_) {
        if (e.action.get() == action && !e.removed) {
            // Marked before stop(), so a removal made from inside stop() skips this entry.
            e.removed = true;
            dirty_ = true;
            e.action->stop();
        }
    }
    reap();
}

// Removes only the earliest match; others with the same tag keep running.
void Scheduler::removeActionByTag(int tag, const Node* target) {
    for (auto& e : actions_) {
        if (e.target == target && !e.removed && e.action->tag() == tag) {
            e.removed = true;
            dirty_ = true;
            e.action->stop();
            break;
        }
    }
    reap();
}

void Scheduler::removeAllActionsFor(const Node* target) {
    for (auto& e : actions_) {
        if (e.target == target && !e.removed) {
            e.removed = true;
            dirty_ = true;
            e.action->stop();
        }
    }
    reap();
}

Action* Scheduler::actionByTag(int tag, const Node* target) const {
    for (const auto& e : actions_) {
        if (e.target == target && !e.removed && e.action->tag() == tag) return e.action.get();
    }
    return nullptr;
}

// Paused actions count as well.
size_t Scheduler::actionCountFor(const Node* target) const {
    return static_cast<size_t>(
        std::count_if(actions_.begin(), actions_.end(),
                      [target](const auto& e) { return e.target == target && !e.removed; }));
}

// --- timers ---

void Scheduler::scheduleUpdate(Node* target, std::function<void(float)> fn, bool paused) {
    // A target has at most one per-frame entry. Replacing it gives a new arrival number, so it
    // moves behind timers that already exist.
    unscheduleUpdate(target);
    timers_.push_back({nextArrival(), target, {}, std::move(fn), 0, -1, 0, 0, paused, true});
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (auto& t : timers_) {
        if (t.target == target && t.isUpdate && !t.removed) t.removed = dirty_ = true;
    }
    reap();
}

void Scheduler::scheduleTimer(Node* target, std::string key, std::function<void(float)> fn,
                              float interval, int repeat, float delay, bool paused) {
    unscheduleTimer(target, key);
    // Without a delay the first call comes after one full interval: an interval of 2 first fires
    // two seconds in, but with a delay of 0.5 it fires after half a second.
    double first = delay > 0 ? delay : interval;
    timers_.push_back({nextArrival(), target, std::move(key), std::move(fn),
                       std::max(0.0f, interval), repeat, first, 0, paused, false});
}

void Scheduler::unscheduleTimer(const Node* target, std::string_view key) {
    for (auto& t : timers_) {
        if (t.target == target && !t.isUpdate && t.key == key && !t.removed)
            t.removed = dirty_ = true;
    }
    reap();
}

void Scheduler::unscheduleAllTimers(const Node* target) {
    for (auto& t : timers_) {
        if (t.target == target && !t.isUpdate && !t.removed) t.removed = dirty_ = true;
    }
    reap();
}

// --- targets ---

void Scheduler::pauseTarget(const Node* target) {
    for (auto& e : actions_) {
        if (e.target == target) e.paused = true;
    }
    for (auto& t : timers_) {
        if (t.target == target) t.paused = true;
    }
}

void Scheduler::resumeTarget(const Node* target) {
    for (auto& e : actions_) {
        if (e.target == target) e.paused = false;
    }
    for (auto& t : timers_) {
        if (t.target == target) t.paused = false;
    }
}

// Clears actions, timers and the per-frame update together, erasing only after both loops so that
// neither list shrinks while it is walked here.
void Scheduler::removeAllFor(const Node* target) {
    for (auto& e : actions_) {
        if (e.target == target && !e.removed) {
            e.removed = dirty_ = true;
            e.action->stop();
        }
    }
    for (auto& t : timers_) {
        if (t.target == target && !t.removed) t.removed = dirty_ = true;
    }
    reap();
}

}  // namespace engine
