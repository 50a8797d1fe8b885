/*
 * Loads pictures into textures on request and keeps them in two maps, one for assets and one for
 * written files. An asset request tries the map, then the running preload, then a read and decode
 * on the calling thread; a written picture skips the preload step. Only successes are stored, so a
 * failed name is tried again at the next request. Entries leave by name, all together, or when no
 * one else holds the texture.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/files/FileIo.h"
#include "engine/files/FileSystem.h"
#include "engine/render/Image.h"

namespace engine {

namespace {

// The transparent comparator lets a string_view be looked up without building a std::string.
Ref<Texture> findIn(const std::map<std::string, Ref<Texture>, std::less<>>& entries,
                    std::string_view key) {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : it->second;
}

// Decodes `bytes` and uploads them on `device`; null with the reason in `error`.
Ref<Texture> textureFrom(const std::shared_ptr<GlDevice>& device,
                         const std::optional<std::vector<uint8_t>>& bytes, std::string& error) {
    // Leaves `error` alone: it already holds the caller's default or the reason readWritableBytes
    // gave.
    if (!bytes) return nullptr;
    std::optional<Image> image = decodeImage(*bytes, &error);
    Ref<Texture> texture = image ? Texture::create(device, *image) : nullptr;
    if (image && !texture) error = "the picture has no pixels";
    return texture;
}

void logMissing(Log& log, std::string_view what, std::string_view error) {
    // Once per name: a screen that asks every frame must not flood the log.
    log.once(LogLevel::Error, "texture", str("no texture for ", what, ": ", error));
}

// The bytes of a file of the writable folder; refused names are logged by the file system.
std::optional<std::vector<uint8_t>> readWritableBytes(FileSystem& files, const std::string& name,
                                                      std::string& error) {
    std::optional<std::filesystem::path> path = files.resolveWritable(name);
    if (!path) {
        error = "the name is refused";
        return std::nullopt;
    }
    ReadError readError;
    auto bytes = readWholeFile(*path, FileSystem::kMaxDataFileBytes, &readError);
    if (!bytes) error = readError.message;
    return bytes;
}

}  // namespace

TextureCache::TextureCache(Log& log, FileSystem& files, int workerThreads)
    : log_(log), files_(files), workerThreads_(workerThreads) {}

TextureCache::~TextureCache() = default;

void TextureCache::preload(std::vector<std::string> paths) {
    // Comes before the early return below, so a call whose paths are all cached still ends the old
    // preload.
    endPreload();
    std::erase_if(paths, [this](const std::string& path) { return textures_.count(path) > 0; });
    if (paths.empty()) return;
    // A negative setting asks for the machine's default; 0 is passed on as it is.
    const int workers = workerThreads_ < 0 ? TexturePreloader::defaultWorkers() : workerThreads_;
    preloader_ = std::make_unique<TexturePreloader>(files_, std::move(paths), workers);
}

void TextureCache::endPreload() {
    preloader_.reset();
}

Ref<Texture> TextureCache::takePreloaded(const std::string& path) {
    if (!preloader_) return nullptr;
    // The facts were measured along with the decode, so this thread is left with the upload and
    // does not scan the pixels again.
    auto decoded = preloader_->take(path);
    return decoded ? Texture::create(device_, decoded->image, std::move(decoded->facts)) : nullptr;
}

Ref<Texture> TextureCache::add(const std::string& path) {
    if (Ref<Texture> cached = find(path)) return cached;
    std::string error = "the file cannot be read";
    // A null here is not yet a failure: the path may not have been preloaded, or its decode may
    // have failed. The ordinary read below then settles it and supplies the reason to log.
    Ref<Texture> texture = takePreloaded(path);
    // Through the file system, so asset paths stay confined to the asset root.
    if (!texture) texture = textureFrom(device_, files_.read(path), error);
    if (texture) texture->setSourcePath(path);
    if (!texture) {
        logMissing(log_, path, error);
        return nullptr;
    }
    textures_.emplace(path, texture);
    return texture;
}

Ref<Texture> TextureCache::find(std::string_view path) const {
    return findIn(textures_, path);
}

void TextureCache::remove(std::string_view path) {
    // Erasing by key would need a std::string before C++23, while find() accepts the view. An
    // unknown path is simply ignored.
    auto it = textures_.find(path);
    if (it != textures_.end()) textures_.erase(it);
}

Ref<Texture> TextureCache::addWritable(const std::string& name) {
    if (Ref<Texture> cached = findWritable(name)) return cached;
    std::string error = "the file cannot be read";
    // The read fills `error` before textureFrom runs, so a refused name or failed read replaces
    // the default text.
    Ref<Texture> texture = textureFrom(device_, readWritableBytes(files_, name, error), error);
    if (!texture) {
        logMissing(log_, str("written picture ", name), error);
        return nullptr;
    }
    written_.emplace(name, texture);
    return texture;
}

Ref<Texture> TextureCache::findWritable(std::string_view name) const {
    return findIn(written_, name);
}

void TextureCache::removeWritable(std::string_view name) {
    auto it = written_.find(name);
    if (it != written_.end()) written_.erase(it);
}

void TextureCache::removeAll() {
    textures_.clear();
    written_.clear();
}

void TextureCache::removeUnused() {
    for (Entries* entries : {&textures_, &written_}) {
        // A count of 1 is the map's own reference. The entry is taken by reference because a copy
        // would hold a second one, and nothing would ever look unused.
        std::erase_if(*entries,
                      [](const auto& entry) { return entry.second->referenceCount() == 1; });
    }
}

std::vector<std::string> TextureCache::paths() const {
    std::vector<std::string> out;
    for (const auto& entry : textures_) out.push_back(entry.first);
    return out;
}

size_t TextureCache::bytes() const {
    size_t total = 0;
    for (const Entries* entries : {&textures_, &written_}) {
        // Worked out from the sizes, so textures made without a device count too: 1024 by 512
        // gives 2,097,152 bytes.
        for (const auto& [name, texture] : *entries)
            total += size_t(texture->width()) * size_t(texture->height()) * 4;
    }
    return total;
}

}  // namespace engine
