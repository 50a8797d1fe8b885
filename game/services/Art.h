#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/RefCounted.h"
#include "engine/ui/MenuItemImage.h"

namespace engine {
class ParticleSystem;
class RenderTexture;
class Sprite;
class Texture;
}  // namespace engine

// The game's pictures: sprites, textures, buttons and drawing surfaces made on the running
// engine's texture cache and renderer, so that screens never hold on to either. A picture
// that is missing or cannot be decoded gives null (the cache logs why).
class Art {
public:
    // A sprite of the asset picture at `path`.
    static engine::Ref<engine::Sprite> sprite(const std::string& path);
    // The texture of the asset picture at `path`, loaded once and shared.
    static engine::Ref<engine::Texture> texture(const std::string& path);
    // A texture to draw into, `width` x `height` pixels, cleared to transparent (it exists but
    // draws nothing without a renderer).
    static engine::Ref<engine::RenderTexture> renderTexture(int width, int height);
    // An emitter from the particle file at `path`, its picture shared through the texture
    // cache and its particles drawn from the engine's seeded random source. Null when the file
    // gives no emitter (the engine logs why).
    static engine::Ref<engine::ParticleSystem> particles(const std::string& path);

    // A button of two pictures (normal, pressed), or three with the disabled one; an empty
    // path means no such picture.
    static engine::Ref<engine::MenuItemImage> button(const std::string& normal,
                                                     const std::string& pressed,
                                                     engine::MenuItemImage::Callback callback = {});
    static engine::Ref<engine::MenuItemImage> button(const std::string& normal,
                                                     const std::string& pressed,
                                                     const std::string& disabled,
                                                     engine::MenuItemImage::Callback callback = {});

    // Decodes what a screen is about to show ahead of it, on the engine's worker threads.
    static void preload(std::vector<std::string> paths);
    static void endPreload();
    // Lets go of every cached picture; those still shown stay alive through their sprites.
    static void forgetCached();

    // The picture `name` the game wrote into its writable folder (a saved photo), read from
    // its file afresh; null when there is none (logged).
    static engine::Ref<engine::Texture> writtenPicture(const std::string& name);
    // Lets the cached copy of `name` go, so that the next read sees the file as it is then.
    static void forgetWrittenPicture(const std::string& name);
    // Writes what `picture` holds now into the writable folder as the JPEG `name`;
    // `done(written)` runs at a later frame, once the file is complete or has failed (logged).
    static void saveJpeg(engine::RenderTexture& picture, const std::string& name,
                         std::function<void(bool written)> done);
};
