// Breaks the layering twice on purpose: the checker must report both lines.
#include <SDL.h>

#include "hosts/common/HostSession.h"
