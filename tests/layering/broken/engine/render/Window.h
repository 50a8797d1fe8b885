// Breaks the portable engine's rule twice on purpose: a window system's header and type in
// a portable header (this comment's SDL_Window does not count; the code below does).
#include <SDL2/SDL.h>

struct SDL_Window;
