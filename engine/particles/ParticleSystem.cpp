/*
 * Ties a particle simulation to the scene tree. Creation goes from file to config to texture, and
 * a stage that fails logs its reason and yields null. Each update() steps the simulation at the
 * node's position, and draw() turns the living particles into quads using the parent transform
 * that visit() stored.
 */
#include "engine/particles/ParticleSystem.h"

#include <cassert>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/particles/ParticleFile.h"
#include "engine/particles/ParticleQuads.h"
#include "engine/particles/ParticleTexture.h"

namespace engine {

Ref<ParticleSystem> ParticleSystem::create(const ParticleServices& services,
                                           const std::string& assetPath) {
    std::string error;
    // Captures `error` by reference, so it logs whatever the stage that just failed wrote there.
    auto fail = [&]() -> Ref<ParticleSystem> {
        services.log.error("particles", str(assetPath, ": ", error));
        return nullptr;
    };
    std::optional<Value> root = readParticleFile(services.files, assetPath, &error);
    if (!root) return fail();
    std::optional<EmitterConfig> config = readEmitterConfig(*root, &error);
    if (!config) return fail();
    std::string folder = std::filesystem::path(assetPath).parent_path().generic_string();
    std::optional<Ref<Texture>> texture =
        loadParticleTexture(services.textures, *config, folder, &error);
    // Tests the optional, not the Ref inside it: a null texture is a valid result.
    if (!texture) return fail();
    return createWithConfig(std::move(*config), std::move(*texture), services.random);
}

Ref<ParticleSystem> ParticleSystem::createWithConfig(EmitterConfig config, Ref<Texture> texture,
                                                     Random& random) {
    assert(config.maxParticles > 0 && "ParticleSystem: maxParticles must be positive");
    // Copied out first, because the config is moved from on the next line.
    Vec2 source = config.sourcePosition;
    auto system = makeRef<ParticleSystem>(std::move(config), std::move(texture), random);
    system->setPosition(source);
    return system;
}

ParticleSystem::ParticleSystem(EmitterConfig config, Ref<Texture> texture, Random& random)
    : simulation_(std::move(config)), texture_(std::move(texture)), random_(random) {}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Here rather than at creation: leaving the tree with cleanup drops the update, and an
    // emitter that is added again should run again.
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    // The node's scale (a screen-fitting mode, say) sizes the particles and their paths; its
    // rotation does not apply, since particles live in the parent's space.
    simulation_.setLengthScale((scaleX() + scaleY()) / 2);
    // Comes after the scale is set, so this step's births already use it; a node scaled 2 by 1
    // gives them 1.5.
    simulation_.step(dt, position(), random_);
    // Kept last, since leaving the parent may release the last reference to this node.
    if (simulation_.isFinished()) removeFromParent();
}

void ParticleSystem::visit(Renderer& renderer, const VisitState& parent) {
    // Particle positions already include the node's position and scale, so drawing needs the
    // transform from above this node.
    parentToTarget_ = parent.transform;
    Node::visit(renderer, parent);
}

void ParticleSystem::draw(Renderer& renderer, const VisitState& state) {
    const std::vector<Particle>& living = simulation_.particles();
    if (living.empty()) return;
    vertices_.clear();
    appendParticleQuads(living, {parentToTarget_, state.opacity, state.color}, vertices_);
    // The count is in quads, not vertices: ten particles fill forty vertices and pass ten.
    renderer.drawQuads(texture_.get(), config().blend, vertices_.data(), living.size());
}

}  // namespace engine
