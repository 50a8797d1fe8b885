#include "engine/scene/Action.h"

#include <algorithm>

namespace engine {
namespace {

// Frame deltas add up in binary fractions (60 steps of 1/60 s come to 0.99999...), so a
// duration counts as reached within this margin.
constexpr double kTimeEpsilon = 1e-7;

}  // namespace

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() {
    target_ = nullptr;
}

double InstantAction::step(double dt) {
    if (!done_) {
        done_ = true;
        if (target_) perform();
    }
    return std::max(dt, 0.0);
}

void FiniteAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

double FiniteAction::step(double dt) {
    if (done_) return std::max(dt, 0.0);
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        done_ = true;
        update(1.0f);
        return std::max(elapsed_ - duration_, 0.0);
    }
    update(static_cast<float>(elapsed_ / duration_));
    return kRunning;
}

}  // namespace engine
