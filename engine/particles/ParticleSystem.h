#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/particles/EmitterConfig.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class FileSystem;
class Log;
class Random;
class TextureCache;

// What a particle system made from its file uses: the files it reads, the cache that shares
// its picture among emitters of one file, the log for a file that gives no emitter, and the
// random source its particles are drawn from for as long as it runs.
struct ParticleServices {
    const FileSystem& files;
    TextureCache& textures;
    Log& log;
    Random& random;
};

// A particle emitter in the scene tree. The node's position is the source: move it and new
// particles are born there. The particles themselves live in the parent's space, so those
// already born keep their paths whatever the emitter does afterwards. The node's scale at a
// particle's birth scales that particle's size and path (so a screen-fitting scale makes the
// effect fit the screen); the node's rotation does not apply. An emitter with a finite duration
// removes itself from its parent once emission has ended and its last particle has died.
//
// Steps once a frame while it is in the running scene, drawing its randomness from the source
// it was made with (the engine's seeded one, so a run repeats) and draws all its particles in one
// drawQuads call, with the blend pair its file names.
class ParticleSystem : public Node {
public:
    // An emitter from the particle file at `assetPath` (inside the asset root), placed at the
    // file's source position. Null, with the reason logged, when the file cannot be read or
    // is not a dictionary, when its picture cannot be loaded, or when maxParticles is not
    // positive. A file that names no picture at all draws flat squares.
    static Ref<ParticleSystem> create(const ParticleServices& services,
                                      const std::string& assetPath);
    // An emitter described in code; a null texture draws flat squares.
    static Ref<ParticleSystem> createWithConfig(EmitterConfig config, Ref<Texture> texture,
                                                Random& random);

    ParticleSystem(EmitterConfig config, Ref<Texture> texture, Random& random);

    // Seconds of emission from the start; negative emits for ever (and never removes itself).
    void setDuration(float seconds) { simulation_.setDuration(seconds); }
    // Stops births; the living particles play out (and a finite emitter then removes itself
    // only once its duration has also run out).
    void stopEmitting() { simulation_.stopEmitting(); }
    // Drops every particle and emits again from the start of the duration.
    void reset() { simulation_.reset(); }
    // Whether it is still emitting.
    bool isActive() const { return simulation_.isEmitting(); }
    size_t particleCount() const { return simulation_.particleCount(); }
    const std::vector<Particle>& particles() const { return simulation_.particles(); }
    const EmitterConfig& config() const { return simulation_.config(); }
    const Texture* texture() const { return texture_.get(); }

    void onEnter() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const VisitState& parent) override;
    void draw(Renderer& renderer, const VisitState& state) override;

private:
    ParticleSimulation simulation_;
    Ref<Texture> texture_;
    // Kept rather than looked up each frame: every emitter of a run draws from the one
    // engine-wide source, in the order the frame updates them.
    Random& random_;
    Affine parentToTarget_;  // recorded by visit(): particles are drawn in the parent's space
    std::vector<Vertex> vertices_;  // kept between frames so drawing does not allocate
};

}  // namespace engine
