#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/particles/EmitterConfig.h"
#include "engine/particles/Particle.h"

namespace engine {

class Random;

// The particles of one emitter and the rules that move them, without a scene node: births at
// the emission rate (fractions carry over to the next step) while the pool has room and the
// duration lasts, then every particle ages and moves. Deterministic for a given random
// stream and sequence of steps. Costs one pass over the live particles a step; the pool
// grows to its high-water mark and is never shrunk, so steady emission allocates nothing.
class ParticleSimulation {
public:
    explicit ParticleSimulation(EmitterConfig config);

    // Advances by `dt` seconds with the source at `source` (in the parent's space): the living
    // age and move and the dead leave; then this step's births, at the source, count as born
    // at the start of the step and live through it like the rest.
    void step(float dt, Vec2 source, Random& random);

    // The scale given to particles born from now on (see Particle::scale).
    void setLengthScale(float scale) { lengthScale_ = scale; }

    // Seconds of emission counted from the start; negative emits for ever. An emitter that has
    // already run out starts emitting again when given more time.
    void setDuration(float seconds);

    // Stops births; live particles play out.
    void stopEmitting() { emitting_ = false; }
    // Drops every particle and starts emitting again from the beginning of the duration.
    void reset();

    const EmitterConfig& config() const { return config_; }
    const std::vector<Particle>& particles() const { return particles_; }
    size_t particleCount() const { return particles_.size(); }
    bool isEmitting() const { return emitting_; }
    // True once a finite duration has run out and the last particle has died.
    bool isFinished() const { return ranOut_ && particles_.empty(); }

private:
    void emit(float dt, Vec2 source, Random& random);
    Particle spawn(Vec2 source, Random& random) const;
    void spawnMotion(Particle& p, Random& random) const;
    // False once the particle has died.
    bool advance(Particle& p, float dt) const;
    void moveGravity(Particle& p, float dt) const;
    void moveRadial(Particle& p) const;

    EmitterConfig config_;
    std::vector<Particle> particles_;
    double carry_ = 0;    // particles owed but not yet born
    double elapsed_ = 0;  // seconds of emission so far
    float lengthScale_ = 1;
    bool emitting_ = true;
    bool ranOut_ = false;
};

}  // namespace engine
