/*
 * Steps the director once per frame by the clock's delta and reports false as soon as the director
 * has ended.
 */
#include "engine/app/FrameLoop.h"

#include <algorithm>

#include "engine/scene/Director.h"

namespace engine {

double RealClock::nextDelta() {
    auto now = std::chrono::steady_clock::now();
    double dt = last_ == std::chrono::steady_clock::time_point{}
                    ? firstDelta_
                    : std::chrono::duration<double>(now - last_).count();
    // Keeps the unclamped reading, so time cut from a long frame is dropped: a 3 s stall steps 0.1
    // by default, and the next delta starts here.
    last_ = now;
    return std::clamp(dt, 0.0, maxDelta_);
}

bool FrameLoop::runFrame() {
    if (director_.hasEnded()) return false;
    if (!director_.isAnimating()) {
        clock_.restart();  // stopped: no time passes, nothing is drawn, and none is owed later
        return true;
    }
    director_.step(clock_.nextDelta());
    return !director_.hasEnded();
}

void FrameLoop::runFrames(int frames) {
    for (int i = 0; i < frames && runFrame(); ++i) {
    }
}

}  // namespace engine
