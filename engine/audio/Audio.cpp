#include "engine/audio/Audio.h"

namespace engine {

std::unique_ptr<Audio> createNullAudio() { return std::make_unique<Audio>(); }

}  // namespace engine
