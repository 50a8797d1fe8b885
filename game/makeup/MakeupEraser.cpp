/*
 * Makes an eraser only once its picture has loaded, so a missing name or texture gives null
 * instead of a sprite without a picture.
 */
#include "game/makeup/MakeupEraser.h"

#include "engine/render/Texture.h"
#include "game/services/Art.h"

engine::Ref<MakeupEraser> MakeupEraser::createEraser(const char* imageName) {
    if (!imageName) return nullptr;
    auto texture = Art::texture(imageName);
    if (!texture) return nullptr;
    return engine::makeRef<MakeupEraser>(std::move(texture));
}

MakeupEraser::MakeupEraser(engine::Ref<engine::Texture> texture) : Sprite(std::move(texture)) {}

MakeupEraser::~MakeupEraser() = default;
