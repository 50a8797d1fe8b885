// Breaks the game's order on purpose: one scene including its neighbour in the same row.
#include "game/spa/Spa.h"
