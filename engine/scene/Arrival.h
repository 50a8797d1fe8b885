#pragma once

#include <cstdint>

namespace engine {

// One count of everything asked of the scene tree on the main thread, in the order asked: a
// child added (which draws after its siblings of the same z-order) and an action or timer
// asked for (which steps after those asked for before it, whichever node asked). Only ever
// compared; never read back as state.
uint64_t nextArrival();
// The place the last call of nextArrival() handed out.
uint64_t lastArrival();

}  // namespace engine
