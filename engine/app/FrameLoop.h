#pragma once

#include <chrono>

namespace engine {

class Director;

// Where frame deltas come from.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the previous frame.
    virtual double nextDelta() = 0;
    // Forgets the time that passed since the last frame (the loop was stopped).
    virtual void restart() {}
};

// Every frame is exactly one interval long: headless runs and tests are deterministic.
class FixedClock : public Clock {
public:
    explicit FixedClock(double interval = 1.0 / 60.0) : interval_(interval) {}
    double nextDelta() override { return interval_; }

private:
    double interval_;
};

// Wall-clock time, with long frames (a debugger stop, a dragged window) clamped so that the
// game never jumps ahead by seconds at once. The first frame, and the first after a restart,
// lasts one nominal interval: there is no previous frame to measure from, and this way the
// first frames match those of a fixed clock.
class RealClock : public Clock {
public:
    explicit RealClock(double maxDelta = 0.1, double firstDelta = 1.0 / 60.0)
        : maxDelta_(maxDelta), firstDelta_(firstDelta) {}
    double nextDelta() override;
    void restart() override { last_ = {}; }

private:
    double maxDelta_;
    double firstDelta_;
    std::chrono::steady_clock::time_point last_{};
};

// Drives the director one frame at a time from a clock.
class FrameLoop {
public:
    FrameLoop(Director& director, Clock& clock) : director_(director), clock_(clock) {}

    // One frame; false once the application has ended.
    bool runFrame();
    // `frames` frames (or until the application ends).
    void runFrames(int frames);

private:
    Director& director_;
    Clock& clock_;
};

}  // namespace engine
