#pragma once

#include "engine/base/RefCounted.h"

namespace engine {

class Node;

// Something that changes a node over time (or at once). Actions are run by the scheduler:
// `node->runAction(moveTo(0.5, {100, 200}))`.
//
// Timing is exact: step() advances the action by a frame's delta and, once the action has
// finished, returns the part of that delta it did not use, so sequences and repeats hand the
// rest of a frame on to the next child and many short steps never drift.
class Action : public RefCounted {
public:
    // The step() result while the action still runs.
    static constexpr double kRunning = -1.0;

    // Binds the action to its target and resets its progress; called by the scheduler (and by
    // composite actions for their children).
    virtual void start(Node* target);
    // Advances by `dt` seconds. Returns kRunning, or the unused time (>= 0) once finished.
    virtual double step(double dt) = 0;
    // Detaches from the target; the action will not touch it again.
    virtual void stop();
    // A fresh copy that can run on another node.
    virtual Ref<Action> clone() const = 0;
    // Seconds the action takes; 0 for instant actions, infinity for endless ones.
    virtual double duration() const { return 0; }

    bool isDone() const { return done_; }
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    bool done_ = false;

private:
    int tag_ = -1;
};

// An action that happens at once, in the frame in which it starts.
class InstantAction : public Action {
public:
    double step(double dt) final;

protected:
    // Does the work; target() is valid here.
    virtual void perform() = 0;
};

// An action spread over a fixed duration; subclasses map a progress in [0, 1] to the target.
class FiniteAction : public Action {
public:
    void start(Node* target) override;
    double step(double dt) override;
    double duration() const override { return duration_; }
    double elapsed() const { return elapsed_; }

    // Sets the target to the state at `progress` (0 = start, 1 = exact end state).
    virtual void update(float progress) = 0;

protected:
    explicit FiniteAction(double duration) : duration_(duration > 0 ? duration : 0) {}

    double duration_;
    double elapsed_ = 0;
};

}  // namespace engine
