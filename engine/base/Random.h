#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The engine's one source of randomness: uniform 32-bit values from a seedable generator,
// so that a run with a given seed repeats exactly (particles, the game's random choices).
class Random {
public:
    explicit Random(uint32_t seed = 5489u) : engine_(seed) {}

    void seed(uint32_t seed) { engine_.seed(seed); }

    // Uniform over the full 32-bit range.
    uint32_t next() { return static_cast<uint32_t>(engine_()); }
    // Uniform in [0, 1).
    double unit() { return next() * (1.0 / 4294967296.0); }
    // Uniform in [-1, 1], as particle variances use it.
    float signedUnit() { return static_cast<float>(unit() * 2.0 - 1.0); }
    // Uniform integer in [lo, hi] (inclusive); lo when hi < lo.
    int range(int lo, int hi) {
        if (hi <= lo) return lo;
        uint64_t span = static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo) + 1;
        return lo + static_cast<int>(next() % span);
    }

private:
    std::mt19937 engine_;
};

}  // namespace engine
