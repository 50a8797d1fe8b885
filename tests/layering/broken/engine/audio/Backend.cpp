// Breaks the rule on purpose: the portable engine reaching a platform backend.
#include "engine/platform/sdl/MixerAudio.h"
