#pragma once

#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

// Sound through the page's Web Audio (web_audio.js): one music track with its loop and
// volume, effects by id with their loop, pitch, pan and gain, each one stoppable. Files are
// decoded by the browser from the build's file system, once each. Browsers start sound only
// after a touch or a click: until the page unlocks it (glamAudio.unlock()) nothing sounds,
// effects asked for meanwhile are dropped, and the music that should be playing then starts.
std::unique_ptr<Audio> createWebAudio();

}  // namespace engine
