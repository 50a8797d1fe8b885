#pragma once

#include <cstdint>

// The game's random choices (a voice-over, a pimple's spot, a girl's wiggle), drawn from the
// engine's one seeded source, which the particles draw from too: a run with a given seed
// repeats exactly, as long as every part draws in the same order.
class GameRandom {
public:
    // Uniform over the full 32-bit range.
    static uint32_t next();
};
