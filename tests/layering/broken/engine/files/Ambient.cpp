// Breaks the engine's order on purpose: reaching the running context from below it, in a
// file not listed as still doing so.
#include "engine/core/Context.h"
