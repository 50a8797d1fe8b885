#pragma once

#include <string>

#include "engine/base/RefCounted.h"

namespace engine {
class ParticleSystem;
}  // namespace engine

// The game's pictures, made on the running engine so that screens never hold on to its
// services.
class Art {
public:
    // An emitter from the particle file at `path`, its picture shared through the texture
    // cache and its particles drawn from the engine's seeded random source. Null when the file
    // gives no emitter (the engine logs why).
    static engine::Ref<engine::ParticleSystem> particles(const std::string& path);
};
