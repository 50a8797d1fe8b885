// Breaks the engine's order on purpose: the scene module is below render.
#include "engine/render/TextureCache.h"
