/*
 * Makes an eraser only once its picture has loaded through the shared texture cache; a null name
 * is turned away before the cache is asked.
 */
#include "game/makeup/MakeupEraser.h"

#include "engine/core/Context.h"
#include "engine/render/TextureCache.h"

engine::Ref<MakeupEraser> MakeupEraser::createEraser(const char* imageName) {
    if (!imageName) return nullptr;
    auto texture = engine::Context::current().textures().add(imageName);
    if (!texture) return nullptr;
    return engine::makeRef<MakeupEraser>(std::move(texture));
}

MakeupEraser::MakeupEraser(engine::Ref<engine::Texture> texture) : Sprite(std::move(texture)) {}

MakeupEraser::~MakeupEraser() = default;
