#pragma once

#include <chrono>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine {

// One turn of a busy wait: lets the core's other thread (and its power logic) know this one
// only polls.
inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__) || defined(__arm__)
    __asm__ __volatile__("yield");
#endif
}

// Polls `done` until it holds or `budget` has passed; returns whether it held. For waits that
// usually end within tens of microseconds: a thread that sleeps on a condition instead pays
// for waking its idle core each time (50 to 60 µs on the machines measured), which is more
// than the wait. Callers block as before once it returns false, so a loaded machine loses at
// most the budget of one core's time; and the poller yields its core now and then, so that
// on a machine with fewer cores than busy threads the thread it waits for gets to run.
template <class Done>
bool spinUntil(Done&& done, std::chrono::microseconds budget) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point until = Clock::now() + budget;
    for (unsigned turn = 1;; ++turn) {
        if (done()) return true;
        // Reading the clock costs more than a turn: every 32nd is precise enough. Yielding
        // costs more again (a call into the scheduler): about every 50 µs.
        if (turn % 32 == 0 && Clock::now() >= until) return done();
        if (turn % 1024 == 0) std::this_thread::yield();
        cpuRelax();
    }
}

}  // namespace engine
