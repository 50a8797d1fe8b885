// Fine: the application starts the engine, so it reaches the running context.
#include "engine/core/Context.h"
