#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/render/TexturePreloader.h"

namespace engine {

class Log;

// Textures of asset pictures by path, each decoded and uploaded once. The cache holds one
// reference; a sprite still showing a texture that was removed keeps it alive, and a later
// add() of the same path loads it afresh.
//
// Pictures the game wrote itself (a saved photo) come from the writable folder instead, by
// name, confined to that folder like any data path. They are kept under keys of their own,
// so a written "photo.jpg" and an asset "photo.jpg" never stand for each other. Such a file
// changes while the game runs: remove its entry (removeWritable) before reading it again.
class TextureCache {
public:
    // Pictures come through `files`, failures are logged to `log`; a preload decodes on
    // `workerThreads` threads (Context::kThreadsAsMachineAllows: as the machine allows, 0:
    // none).
    TextureCache(Log& log, FileSystem& files, int workerThreads);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The device pictures are uploaded on from now on (the context sets the installed
    // renderer's); none until then: textures know their size but draw nothing.
    void setDevice(std::shared_ptr<GlDevice> device) { device_ = std::move(device); }
    const std::shared_ptr<GlDevice>& device() const { return device_; }

    // The texture of the picture at `path` (inside the asset root), loading it if needed.
    // Null, with the reason logged, for a missing, corrupt or truncated picture: no texture is
    // ever made from a half-read file.
    [[nodiscard]] Ref<Texture> add(const std::string& path);
    // Starts decoding the asset pictures at `paths` on the worker threads (with none, add()
    // decodes them itself), so that a later add()
    // of one of them only uploads it (waiting for its decode if that is still running). For a
    // screen about to be built: what it will show decodes in parallel instead of one picture
    // after another on the GL thread. Paths already cached are skipped; a path that cannot be
    // read or decoded is loaded by add() as usual, which logs why. A preload never changes
    // what the cache holds: a picture becomes a texture, and an entry, only when add() asks
    // for it, so counts, logs and textures are those of a build without it. Replaces the
    // preload that was running, if any.
    void preload(std::vector<std::string> paths);
    // Ends the running preload: decodes not asked for are dropped (a worker finishes the
    // picture in hand first). The destructor ends it too.
    void endPreload();

    // The cached texture, without loading.
    Ref<Texture> find(std::string_view path) const;
    void remove(std::string_view path);

    // The texture of the picture `name` in the writable folder, loading it if needed. Null,
    // with the reason logged, for a refused name (outside the folder, or no folder) and for a
    // missing, corrupt or truncated file.
    [[nodiscard]] Ref<Texture> addWritable(const std::string& name);
    Ref<Texture> findWritable(std::string_view name) const;
    void removeWritable(std::string_view name);

    // Drops every entry, asset and written alike.
    void removeAll();
    // Drops the entries nothing but the cache holds. The director's scene-released hook (the
    // context installs it) calls it once a replaced scene has been released, so the pictures
    // of a screen that is gone do not stay resident while later screens come and go; a
    // picture asked for again is loaded again.
    void removeUnused();
    size_t size() const { return textures_.size() + written_.size(); }
    // The paths of the cached asset pictures, in order.
    std::vector<std::string> paths() const;
    // The pixel bytes of the cached textures (four a pixel), as the GPU holds them.
    size_t bytes() const;

private:
    using Entries = std::map<std::string, Ref<Texture>, std::less<>>;

    // A preloaded picture of `path` made a texture; null when there is none to take.
    Ref<Texture> takePreloaded(const std::string& path);

    Log& log_;
    FileSystem& files_;
    int workerThreads_;
    std::shared_ptr<GlDevice> device_;
    Entries textures_;
    Entries written_;
    std::unique_ptr<TexturePreloader> preloader_;
};

}  // namespace engine
