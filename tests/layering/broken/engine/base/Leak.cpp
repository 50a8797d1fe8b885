// Breaks the layering on purpose: the checker must report this line.
#include "game/flow/GameLayer.h"
