// Breaks the rule on purpose: one backend including another's platform (EGL is the EGL
// backend's); its own SDL header is fine.
#include <EGL/egl.h>
#include <SDL2/SDL.h>
