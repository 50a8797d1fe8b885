/*
 * Takes the next number from the running engine's shared random source, advancing it for its other
 * users too.
 */
#include "game/services/GameRandom.h"

#include "engine/base/Random.h"
#include "engine/core/Context.h"

uint32_t GameRandom::next() {
    return engine::Context::current().random().next();
}
