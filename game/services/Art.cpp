#include "game/services/Art.h"

#include "engine/core/Context.h"
#include "engine/particles/ParticleSystem.h"

engine::Ref<engine::ParticleSystem> Art::particles(const std::string& path) {
    engine::Context& context = engine::Context::current();
    return engine::ParticleSystem::create(
        {context.files(), context.textures(), context.log(), context.random()}, path);
}
