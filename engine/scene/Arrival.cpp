/*
 * Numbers requests from one shared counter, the first getting 1.
 */
#include "engine/scene/Arrival.h"

namespace engine {
namespace {

uint64_t counter = 0;

}  // namespace

uint64_t nextArrival() {
    return ++counter;
}

uint64_t lastArrival() {
    return counter;
}

}  // namespace engine
