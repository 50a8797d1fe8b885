// A module the engine's order does not place.
#include "engine/base/Log.h"
