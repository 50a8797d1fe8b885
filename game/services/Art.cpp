/*
 * Makes sprites, textures, buttons, emitters and drawing surfaces from what the running engine
 * owns, looking its services up on each call. Asset pictures and pictures the game wrote go
 * through separate calls of the same texture cache. saveJpeg() leaves the cache alone, so a saved
 * picture should be read back with writtenPicture(), which drops the older copy first.
 */
#include "game/services/Art.h"

#include "engine/core/Context.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

engine::TextureCache& cache() {
    return engine::Context::current().textures();
}

}  // namespace

engine::Ref<engine::Sprite> Art::sprite(const std::string& path) {
    return engine::Sprite::create(cache(), path);
}

engine::Ref<engine::Texture> Art::texture(const std::string& path) {
    return cache().add(path);
}

engine::Ref<engine::RenderTexture> Art::renderTexture(int width, int height) {
    engine::Renderer* renderer = engine::Context::current().renderer();
    // Without a renderer a null device is passed on instead of giving up here, so that callers
    // such as painting::makeLayer() still get an object they can set up and place.
    return engine::RenderTexture::create(renderer ? renderer->device() : nullptr, width, height);
}

engine::Ref<engine::ParticleSystem> Art::particles(const std::string& path) {
    engine::Context& context = engine::Context::current();
    // The emitter shares its random source with GameRandom::next(), so adding or removing an
    // emitter can change the game's later random choices for the same seed.
    return engine::ParticleSystem::create(
        {context.files(), context.textures(), context.log(), context.random()}, path);
}

engine::Ref<engine::MenuItemImage> Art::button(const std::string& normal,
                                               const std::string& pressed,
                                               engine::MenuItemImage::Callback callback) {
    return engine::MenuItemImage::create(cache(), normal, pressed, std::move(callback));
}

engine::Ref<engine::MenuItemImage> Art::button(const std::string& normal,
                                               const std::string& pressed,
                                               const std::string& disabled,
                                               engine::MenuItemImage::Callback callback) {
    return engine::MenuItemImage::create(cache(), normal, pressed, disabled, std::move(callback));
}

void Art::preload(std::vector<std::string> paths) {
    cache().preload(std::move(paths));
}

void Art::endPreload() {
    cache().endPreload();
}

void Art::forgetCached() {
    // A picture that is still on screen and is asked for again after this is loaded anew, so it
    // can be in memory twice until the old sprites go.
    cache().removeAll();
}

engine::Ref<engine::Texture> Art::writtenPicture(const std::string& name) {
    // The file may have been written since it was last read: whatever the cache holds under
    // its name would be older.
    cache().removeWritable(name);
    return cache().addWritable(name);
}

void Art::forgetWrittenPicture(const std::string& name) {
    cache().removeWritable(name);
}

void Art::saveJpeg(engine::RenderTexture& picture, const std::string& name,
                   std::function<void(bool written)> done) {
    // The callback runs at a later frame, when the screen that asked may already be gone, so
    // whatever it captures must still be alive then.
    picture.saveToJpeg(engine::Context::current().files(), name, std::move(done));
}
