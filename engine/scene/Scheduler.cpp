#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/scene/Node.h"

namespace engine {

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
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
        if (e.action) e.action->stop();
    }
}

void Scheduler::update(double dt) {
    time_ += dt;
    stepActions(dt);
    stepTimers(dt);
    reap();
}

void Scheduler::stepActions(double dt) {
    ++walking_;
    const size_t count = actions_.size();  // entries added meanwhile wait for the next frame
    for (size_t i = 0; i < count; ++i) {
        if (actions_[i].removed || actions_[i].paused) continue;
        Ref<Action> action = actions_[i].action;
        Ref<Node> target(actions_[i].target);  // alive while its action runs
        double left = action->step(dt);
        if (left >= 0 && i < actions_.size() && actions_[i].action == action &&
            !actions_[i].removed) {
            actions_[i].removed = true;
            dirty_ = true;
            action->stop();
        }
    }
    --walking_;
}

void Scheduler::stepTimers(double dt) {
    ++walking_;
    const size_t count = timers_.size();
    for (size_t i = 0; i < count; ++i) {
        TimerEntry& t = timers_[i];
        if (t.removed || t.paused) continue;
        Ref<Node> target(t.target);
        if (t.isUpdate) {
            auto fn = t.fn;
            fn(static_cast<float>(dt));
            continue;
        }
        t.wait -= dt;
        t.sinceLast += dt;
        if (t.wait > 1e-7) continue;
        // One call a frame at most; the overshoot counts towards the next interval.
        double elapsed = t.sinceLast;
        t.sinceLast = 0;
        t.wait += t.interval;
        if (t.wait < 0) t.wait = 0;
        bool last = t.repeatsLeft == 0;
        if (t.repeatsLeft > 0) --t.repeatsLeft;
        if (last) {
            t.removed = true;
            dirty_ = true;
        }
        auto fn = t.fn;  // the call may replace or remove this timer
        fn(static_cast<float>(elapsed));
    }
    --walking_;
}

void Scheduler::reap() {
    if (!dirty_ || walking_ > 0) return;
    dirty_ = false;
    std::vector<ActionEntry> deadActions;
    std::vector<TimerEntry> deadTimers;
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
    action->start(target);
    actions_.push_back({std::move(action), target, paused});
}

void Scheduler::removeAction(Action* action) {
    for (auto& e : actions_) {
        if (e.action.get() == action && !e.removed) {
            e.removed = true;
            dirty_ = true;
            e.action->stop();
        }
    }
    reap();
}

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

size_t Scheduler::actionCountFor(const Node* target) const {
    return static_cast<size_t>(
        std::count_if(actions_.begin(), actions_.end(),
                      [target](const auto& e) { return e.target == target && !e.removed; }));
}

// --- timers ---

void Scheduler::scheduleUpdate(Node* target, std::function<void(float)> fn, bool paused) {
    unscheduleUpdate(target);
    timers_.push_back({target, {}, std::move(fn), 0, -1, 0, 0, paused, true});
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
    double first = delay > 0 ? delay : interval;
    timers_.push_back({target, std::move(key), std::move(fn), std::max(0.0f, interval), repeat,
                       first, 0, paused, false});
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
