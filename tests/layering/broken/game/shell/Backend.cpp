// Breaks the layering on purpose: the game reaching a platform backend of the engine.
#include "engine/platform/egl/HeadlessSurface.h"
