// Breaks the game's order on purpose: a folder that has no row in it.
#include "game/services/Sfx.h"
