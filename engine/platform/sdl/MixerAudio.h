#pragma once

#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

class Log;

// Real sound through SDL2_mixer (the desktop). Opens the default audio device; when none
// opens, says so in `log` and returns the null backend, so the game runs on in silence.
// Pitch is not supported by the mixer and is ignored (logged once when not 1).
std::unique_ptr<Audio> createMixerAudio(Log& log);

}  // namespace engine
