// Fine: a helper of the game reaches the running context for the parts above it.
#include "engine/core/Context.h"
