// Breaks the layering on purpose: of the shell, only the files that start the engine reach
// the running context; its screens ask the helpers as every other screen does.
#include "engine/core/Context.h"
