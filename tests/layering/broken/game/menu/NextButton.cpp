// Breaks the game's order on purpose: the menu reaching up into a scene that stands above it.
#include "game/makeup/Makeup.h"
// Below it is fine.
#include "game/dialogs/DialogHelper.h"
