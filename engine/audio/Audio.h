#pragma once

// STUB: the audio facility arrives with its own module work. Kept minimal so the engine
// context can hold one.
#include <memory>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
};

std::unique_ptr<Audio> createNullAudio();

}  // namespace engine
