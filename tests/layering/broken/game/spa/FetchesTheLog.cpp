// Breaks the layering on purpose: a scene fetching the running context instead of asking the
// helper that holds the service (GameLog).
#include "engine/core/Context.h"
