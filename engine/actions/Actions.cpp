/*
 * Implements the stock actions and the factory functions that build them. A finite action reads
 * its start state from the node in start() and turns progress into node settings in update(), so
 * start() has to come before the first step. Composites drive their children through the same
 * start/step/stop calls and pass on the time a child returns unused, so several children can
 * finish within one frame. The state of a run lives in the action object itself, so running an
 * action on two nodes at once needs clone().
 */
#include "engine/actions/Actions.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/actions/Easing.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Returns b itself at the end, since a + (b - a) * t can miss b by a rounding error and the end
// state has to be exact.
float lerp(float a, float b, float t) {
    return t >= 1.0f ? b : a + (b - a) * t;
}
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)};
}
// Rounds to the nearest integer instead of truncating: halfway from 0 to 255 is 127.5, which gives
// 128.
uint8_t lerpByte(uint8_t a, uint8_t b, float t) {
    return static_cast<uint8_t>(std::lround(lerp(float(a), float(b), t)));
}

// A finite action described by what it does at start and at each progress value.
template <class Derived>
class Finite : public FiniteAction {
public:
    using FiniteAction::FiniteAction;
    // Goes through Derived's copy constructor, which ends in the protected one below. That one
    // builds a new base from the duration alone, so the clone has no target, is not done and does
    // not carry over the tag.
    Ref<Action> clone() const override {
        return makeRef<Derived>(static_cast<const Derived&>(*this));
    }

protected:
    // Copying a running action copies its settings, not its progress.
    Finite(const Finite& o) : FiniteAction(o.duration_) {}
};

// to_ is a position or, if relative_ is set, an offset. end_ is worked out in start(), so a moveBy
// of (10, 0) repeated twice goes from x = 0 to 10 and then from 10 to 20.
class MoveTo : public Finite<MoveTo> {
public:
    MoveTo(double d, Vec2 to, bool relative) : Finite(d), to_(to), relative_(relative) {}
    MoveTo(const MoveTo& o) : Finite(o), to_(o.to_), relative_(o.relative_) {}
    void start(Node* t) override {
        Finite::start(t);
        from_ = t->position();
        end_ = relative_ ? from_ + to_ : to_;
    }
    void update(float p) override {
        if (target_) target_->setPosition(lerp(from_, end_, p));
    }

private:
    Vec2 to_, from_, end_;
    bool relative_;
};

// Relative values are factors, not offsets: from a scale of 1.5, scaleBy with 2 ends at 3.
class ScaleTo : public Finite<ScaleTo> {
public:
    ScaleTo(double d, float sx, float sy, bool relative)
        : Finite(d), sx_(sx), sy_(sy), relative_(relative) {}
    ScaleTo(const ScaleTo& o) : Finite(o), sx_(o.sx_), sy_(o.sy_), relative_(o.relative_) {}
    void start(Node* t) override {
        Finite::start(t);
        fromX_ = t->scaleX(), fromY_ = t->scaleY();
        endX_ = relative_ ? fromX_ * sx_ : sx_;
        endY_ = relative_ ? fromY_ * sy_ : sy_;
    }
    void update(float p) override {
        if (target_) target_->setScale(lerp(fromX_, endX_, p), lerp(fromY_, endY_, p));
    }

private:
    float sx_, sy_, fromX_ = 1, fromY_ = 1, endX_ = 1, endY_ = 1;
    bool relative_;
};

class RotateTo : public Finite<RotateTo> {
public:
    RotateTo(double d, float deg, bool relative) : Finite(d), deg_(deg), relative_(relative) {}
    RotateTo(const RotateTo& o) : Finite(o), deg_(o.deg_), relative_(o.relative_) {}
    void start(Node* t) override {
        Finite::start(t);
        from_ = t->rotation();
        if (relative_) {
            end_ = from_ + deg_;
        } else {
            // Short way round: the turn is brought into [-180, 180].
            float turn = std::fmod(deg_ - from_, 360.0f);
            // From 350 to 10 the difference is -340, which the second test turns into +20, so end_
            // is 370.
            if (turn > 180) turn -= 360;
            if (turn < -180) turn += 360;
            end_ = from_ + turn;
            // end_ can be whole turns away from the requested angle (370 for 10), so the last
            // update writes deg_ itself.
            exact_ = deg_;
        }
    }
    void update(float p) override {
        if (!target_) return;
        target_->setRotation(p >= 1.0f && !relative_ ? exact_ : lerp(from_, end_, p));
    }

private:
    float deg_, from_ = 0, end_ = 0, exact_ = 0;
    bool relative_;
};

// Adds a parabola to a straight move. absolute_ tells whether delta_ is the landing point (jumpTo)
// or an offset from the start (jumpBy).
class JumpBy : public Finite<JumpBy> {
public:
    JumpBy(double d, Vec2 delta, float height, int jumps, bool absolute)
        : Finite(d),
          delta_(delta),
          height_(height),
          jumps_(std::max(jumps, 1)),
          absolute_(absolute) {}
    JumpBy(const JumpBy& o)
        : Finite(o),
          delta_(o.delta_),
          height_(o.height_),
          jumps_(o.jumps_),
          absolute_(o.absolute_) {}
    void start(Node* t) override {
        Finite::start(t);
        from_ = t->position();
        end_ = absolute_ ? delta_ : from_ + delta_;
    }
    void update(float p) override {
        if (!target_) return;
        if (p >= 1.0f) return target_->setPosition(end_);
        // frac is the progress within the current hop, and 4 * frac * (1 - frac) peaks at 1 for
        // frac = 0.5. With 2 jumps, p = 0.25 gives the full height and p = 0.5 is back on the base
        // line.
        float frac = std::fmod(p * jumps_, 1.0f);
        float lift = height_ * 4 * frac * (1 - frac);
        Vec2 base = lerp(from_, end_, p);
        target_->setPosition(base.x, base.y + lift);
    }

private:
    Vec2 delta_, from_, end_;
    float height_;
    int jumps_;
    bool absolute_;
};

// Starts from the opacity it finds, so fadeIn on a node at 200 runs from 200 to 255, not from 0.
class FadeTo : public Finite<FadeTo> {
public:
    FadeTo(double d, uint8_t to) : Finite(d), to_(to) {}
    FadeTo(const FadeTo& o) : Finite(o), to_(o.to_) {}
    void start(Node* t) override {
        Finite::start(t);
        from_ = t->opacity();
    }
    void update(float p) override {
        if (target_) target_->setOpacity(lerpByte(from_, to_, p));
    }

private:
    uint8_t to_, from_ = 255;
};

class TintTo : public Finite<TintTo> {
public:
    TintTo(double d, Color3B to) : Finite(d), to_(to) {}
    TintTo(const TintTo& o) : Finite(o), to_(o.to_) {}
    void start(Node* t) override {
        Finite::start(t);
        from_ = t->color();
    }
    void update(float p) override {
        if (target_) {
            target_->setColor({lerpByte(from_.r, to_.r, p), lerpByte(from_.g, to_.g, p),
                               lerpByte(from_.b, to_.b, p)});
        }
    }

private:
    Color3B to_, from_;
};

// times_ is kept at 1 or more because update() divides by it.
class Blink : public Finite<Blink> {
public:
    Blink(double d, int times) : Finite(d), times_(std::max(times, 1)) {}
    Blink(const Blink& o) : Finite(o), times_(o.times_) {}
    void start(Node* t) override {
        Finite::start(t);
        original_ = t->isVisible();
    }
    void update(float p) override {
        if (!target_) return;
        if (p >= 1.0f) return target_->setVisible(original_);
        // Each blink is one slice, hidden in its first half and visible in its second. With 2
        // blinks a slice is 0.5: p = 0.1 hides the node, 0.3 shows it and 0.6 hides it again.
        float slice = 1.0f / times_;
        target_->setVisible(std::fmod(p, slice) > slice / 2);
    }
    void stop() override {
        // A blink cut short in its hidden half would otherwise leave the node invisible. This has
        // to come before Finite::stop(), which clears target_.
        if (target_) target_->setVisible(original_);
        Finite::stop();
    }

private:
    int times_;
    bool original_ = true;
};

class Delay : public Finite<Delay> {
public:
    explicit Delay(double d) : Finite(d) {}
    Delay(const Delay& o) = default;
    void update(float) override {}
};

// Keeps the time itself: the inner action gets start(), update() and stop() from here but no
// step(), so its own elapsed time does not advance.
class Eased : public FiniteAction {
public:
    // The base is initialised first, so inner->duration() is read before inner is moved from.
    // inner must not be null.
    Eased(Ref<FiniteAction> inner, std::function<float(float)> curve)
        : FiniteAction(inner->duration()), inner_(std::move(inner)), curve_(std::move(curve)) {}
    void start(Node* t) override {
        FiniteAction::start(t);
        inner_->start(t);
    }
    void stop() override {
        inner_->stop();
        FiniteAction::stop();
    }
    // The curve is bypassed at the end, so the inner action lands on its exact end state even if
    // the curve misses 1 by a rounding error.
    void update(float p) override { inner_->update(p >= 1.0f ? 1.0f : curve_(p)); }
    Ref<Action> clone() const override {
        return makeRef<Eased>(refCast<FiniteAction>(inner_->clone()), curve_);
    }

private:
    Ref<FiniteAction> inner_;
    std::function<float(float)> curve_;
};

// --- instant ---

class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    Ref<Action> clone() const override { return makeRef<CallFunc>(fn_); }

protected:
    void perform() override {
        // The scheduler holds the target while this runs, and the function is copied so that
        // it survives its action being dropped by what it does (removing its own node).
        auto fn = fn_;
        // Calling an empty std::function throws, so an empty one is skipped.
        if (fn) fn();
    }

private:
    std::function<void()> fn_;
};

class SetVisible : public InstantAction {
public:
    explicit SetVisible(bool v) : visible_(v) {}
    Ref<Action> clone() const override { return makeRef<SetVisible>(visible_); }

protected:
    // Needs no check of target_, as in the other instant actions: InstantAction::step() calls
    // perform() only with a target set.
    void perform() override { target_->setVisible(visible_); }

private:
    bool visible_;
};

class Place : public InstantAction {
public:
    explicit Place(Vec2 p) : p_(p) {}
    Ref<Action> clone() const override { return makeRef<Place>(p_); }

protected:
    void perform() override { target_->setPosition(p_); }

private:
    Vec2 p_;
};

class RemoveSelf : public InstantAction {
public:
    Ref<Action> clone() const override { return makeRef<RemoveSelf>(); }

protected:
    void perform() override {
        // Holds the node through its own removal, in case the parent had the last reference.
        Ref<Node> keep(target_);
        keep->removeFromParent(true);
    }
};

// --- composite ---

std::vector<Ref<Action>> cloneAll(const std::vector<Ref<Action>>& actions) {
    std::vector<Ref<Action>> out;
    // Children are cloned, not shared, because each holds the state of its own run.
    for (const auto& a : actions) out.push_back(a->clone());
    return out;
}

// Runs one child at a time. A child is started only when the one before has finished, so it reads
// the node as that one left it: a moveBy after a moveTo adds to the position reached.
class Sequence : public Action {
public:
    explicit Sequence(std::vector<Ref<Action>> actions) : actions_(std::move(actions)) {}
    void start(Node* t) override {
        Action::start(t);
        index_ = 0;
        if (!actions_.empty()) actions_[0]->start(t);
    }
    double step(double dt) override {
        if (done_) return std::max(dt, 0.0);
        // One frame can finish several children. With a 0.2 s delay before a 0.5 s move and dt =
        // 0.3, the delay returns 0.1 and the move starts and advances by 0.1 in the same frame. An
        // empty sequence returns dt whole.
        while (index_ < actions_.size()) {
            Ref<Action> current = actions_[index_];
            double left = current->step(dt);
            if (left < 0 || !target_) return kRunning;  // still running, or stopped meanwhile
            // Relies on the test of target_ above: a start() such as MoveTo's reads from the node
            // at once.
            if (++index_ < actions_.size()) actions_[index_]->start(target_);
            dt = left;
        }
        done_ = true;
        return dt;
    }
    void stop() override {
        // Only the current child is stopped; after the last one index_ equals the size and there
        // is none.
        if (index_ < actions_.size()) actions_[index_]->stop();
        Action::stop();
    }
    double duration() const override {
        double d = 0;
        for (const auto& a : actions_) d += a->duration();
        return d;
    }
    Ref<Action> clone() const override { return makeRef<Sequence>(cloneAll(actions_)); }

private:
    std::vector<Ref<Action>> actions_;
    size_t index_ = 0;
};

// Starts its children together, so they all read the node's state from before any of them has
// stepped.
class Spawn : public Action {
public:
    explicit Spawn(std::vector<Ref<Action>> actions) : actions_(std::move(actions)) {}
    void start(Node* t) override {
        Action::start(t);
        for (auto& a : actions_) a->start(t);
    }
    double step(double dt) override {
        if (done_) return std::max(dt, 0.0);
        bool running = false;
        double left = dt;
        for (size_t i = 0; i < actions_.size(); ++i) {
            Ref<Action> a = actions_[i];
            if (a->isDone()) continue;
            double r = a->step(dt);
            // A child's callback may have stopped this spawn, and then the remaining children must
            // not run.
            if (!target_) return kRunning;
            if (r < 0) {
                running = true;
            } else {
                // The smallest leftover belongs to the child that ran longest. Children of 0.2 s
                // and 0.25 s with a first dt of 0.3 return 0.1 and 0.05, and 0.05 is passed on.
                left = std::min(left, r);
            }
        }
        if (running) return kRunning;
        done_ = true;
        return std::max(left, 0.0);
    }
    void stop() override {
        for (auto& a : actions_) a->stop();
        Action::stop();
    }
    double duration() const override {
        double d = 0;
        for (const auto& a : actions_) d = std::max(d, a->duration());
        return d;
    }
    Ref<Action> clone() const override { return makeRef<Spawn>(cloneAll(actions_)); }

private:
    std::vector<Ref<Action>> actions_;
};

// Runs the same inner object again and again, with a start() before each round, so its progress is
// reset and "By" actions build on what the last round left.
class Repeat : public Action {
public:
    // times < 0 repeats for ever.
    Repeat(Ref<Action> inner, int times) : inner_(std::move(inner)), times_(times) {}
    void start(Node* t) override {
        Action::start(t);
        count_ = 0;
        inner_->start(t);
    }
    double step(double dt) override {
        if (done_) return std::max(dt, 0.0);
        if (times_ == 0) {
            done_ = true;
            return dt;
        }
        while (true) {
            // One frame can hold several rounds: a 0.3 s action repeated twice with dt = 1.0
            // leaves 0.7 after the first round and returns 0.4 after the second.
            double left = inner_->step(dt);
            if (left < 0 || !target_) return kRunning;
            ++count_;
            if (times_ > 0 && count_ >= times_) {
                done_ = true;
                return left;
            }
            // The restart comes before the test below, so that an endless repeat finds a fresh
            // inner action next frame; one still marked done would only hand dt back.
            inner_->start(target_);
            // An endless repeat of something that takes no time would loop here for ever:
            // it gets one round a frame.
            if (times_ < 0 && inner_->duration() <= 0) return kRunning;
            dt = left;
        }
    }
    void stop() override {
        inner_->stop();
        Action::stop();
    }
    double duration() const override {
        return times_ < 0 ? std::numeric_limits<double>::infinity() : inner_->duration() * times_;
    }
    Ref<Action> clone() const override { return makeRef<Repeat>(inner_->clone(), times_); }

private:
    Ref<Action> inner_;
    int times_;
    int count_ = 0;
};

}  // namespace

// moveTo and moveBy share a class, as the scale and rotate pairs do; the last flag says whether
// the value is relative to the state at start.
Ref<FiniteAction> moveTo(double d, Vec2 p) {
    return makeRef<MoveTo>(d, p, false);
}
Ref<FiniteAction> moveBy(double d, Vec2 delta) {
    return makeRef<MoveTo>(d, delta, true);
}
Ref<FiniteAction> scaleTo(double d, float s) {
    return makeRef<ScaleTo>(d, s, s, false);
}
Ref<FiniteAction> scaleTo(double d, float sx, float sy) {
    return makeRef<ScaleTo>(d, sx, sy, false);
}
Ref<FiniteAction> scaleBy(double d, float f) {
    return makeRef<ScaleTo>(d, f, f, true);
}
Ref<FiniteAction> rotateTo(double d, float deg) {
    return makeRef<RotateTo>(d, deg, false);
}
Ref<FiniteAction> rotateBy(double d, float deg) {
    return makeRef<RotateTo>(d, deg, true);
}
// The flag works the other way round here: false means an offset, true (jumpTo) a landing point.
Ref<FiniteAction> jumpBy(double d, Vec2 delta, float h, int n) {
    return makeRef<JumpBy>(d, delta, h, n, false);
}
Ref<FiniteAction> jumpTo(double d, Vec2 p, float h, int n) {
    return makeRef<JumpBy>(d, p, h, n, true);
}
Ref<FiniteAction> fadeIn(double d) {
    return makeRef<FadeTo>(d, 255);
}
Ref<FiniteAction> fadeOut(double d) {
    return makeRef<FadeTo>(d, 0);
}
Ref<FiniteAction> fadeTo(double d, uint8_t o) {
    return makeRef<FadeTo>(d, o);
}
Ref<FiniteAction> tintTo(double d, Color3B c) {
    return makeRef<TintTo>(d, c);
}
Ref<FiniteAction> blink(double d, int times) {
    return makeRef<Blink>(d, times);
}
Ref<FiniteAction> delay(double d) {
    return makeRef<Delay>(d);
}
Ref<Action> show() {
    return makeRef<SetVisible>(true);
}
Ref<Action> hide() {
    return makeRef<SetVisible>(false);
}
Ref<Action> place(Vec2 p) {
    return makeRef<Place>(p);
}
Ref<Action> callFunc(std::function<void()> fn) {
    return makeRef<CallFunc>(std::move(fn));
}
Ref<Action> removeSelf() {
    return makeRef<RemoveSelf>();
}
Ref<Action> sequence(std::vector<Ref<Action>> a) {
    return makeRef<Sequence>(std::move(a));
}
Ref<Action> spawn(std::vector<Ref<Action>> a) {
    return makeRef<Spawn>(std::move(a));
}
// A negative count means endless to Repeat, so it is raised to 0: repeat(a, -2) finishes in its
// first step without stepping a.
Ref<Action> repeat(Ref<Action> a, int times) {
    return makeRef<Repeat>(std::move(a), std::max(times, 0));
}
// Does not finish by itself, so a child placed after it in a sequence is not reached.
Ref<Action> repeatForever(Ref<Action> a) {
    return makeRef<Repeat>(std::move(a), -1);
}

// The wrapper starts, updates and stops the action itself, so do not run the same object
// separately as well. The result is finite too and can be eased again.
Ref<FiniteAction> ease(Ref<FiniteAction> a, std::function<float(float)> curve) {
    return makeRef<Eased>(std::move(a), std::move(curve));
}
// rate is captured by value because the lambda is stored in the action and outlives this call; the
// same goes for period below.
Ref<FiniteAction> easeIn(Ref<FiniteAction> a, float rate) {
    return ease(std::move(a), [rate](float t) { return easing::in(t, rate); });
}
Ref<FiniteAction> easeOut(Ref<FiniteAction> a, float rate) {
    return ease(std::move(a), [rate](float t) { return easing::out(t, rate); });
}
Ref<FiniteAction> easeInOut(Ref<FiniteAction> a, float rate) {
    return ease(std::move(a), [rate](float t) { return easing::inOut(t, rate); });
}
Ref<FiniteAction> easeSineOut(Ref<FiniteAction> a) {
    return ease(std::move(a), easing::sineOut);
}
Ref<FiniteAction> easeBackIn(Ref<FiniteAction> a) {
    return ease(std::move(a), easing::backIn);
}
Ref<FiniteAction> easeBackOut(Ref<FiniteAction> a) {
    return ease(std::move(a), easing::backOut);
}
Ref<FiniteAction> easeBounceOut(Ref<FiniteAction> a) {
    return ease(std::move(a), easing::bounceOut);
}
Ref<FiniteAction> easeBounceIn(Ref<FiniteAction> a) {
    return ease(std::move(a), easing::bounceIn);
}
Ref<FiniteAction> easeElasticIn(Ref<FiniteAction> a, float period) {
    return ease(std::move(a), [period](float t) { return easing::elasticIn(t, period); });
}
Ref<FiniteAction> easeElasticOut(Ref<FiniteAction> a, float period) {
    return ease(std::move(a), [period](float t) { return easing::elasticOut(t, period); });
}

}  // namespace engine
