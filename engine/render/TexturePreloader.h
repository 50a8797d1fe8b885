#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/files/FileSystem.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

// Decodes asset pictures on worker threads ahead of their use, so that building a screen
// only uploads them. The texture cache owns one while a preload runs (TextureCache::preload).
//
// Each picture is decoded once, by whichever thread reaches it first: a worker (in the order
// given), or the caller of take() when no worker has started it yet, so asking for a picture
// never waits behind the ones before it. Decoding needs no GL and no engine context: the files
// are read through a copy of the file system, without logging; uploading stays with the
// caller, on the GL thread.
class TexturePreloader {
public:
    // Starts `workers` threads decoding `paths`; with none, take() decodes each picture on
    // the caller's thread when it is asked for.
    TexturePreloader(FileSystem files, std::vector<std::string> paths, int workers);
    // Workers finish the picture each is decoding and stop; waits for them.
    ~TexturePreloader();
    TexturePreloader(const TexturePreloader&) = delete;
    TexturePreloader& operator=(const TexturePreloader&) = delete;

    // The decoded picture of `path` and its facts, waiting for it while a worker decodes it.
    // Nothing when `path` was not preloaded, was taken already, or could not be read or decoded:
    // the caller then loads it the usual way, which logs why, where the picture is needed.
    struct Decoded {
        Image image;
        Texture::PictureFacts facts;  // measured on the worker too
    };
    std::optional<Decoded> take(std::string_view path);

    // How many threads a preload uses on this machine: one core is left to the GL thread,
    // and past four the decodes of one screen gain little.
    static int defaultWorkers();

private:
    enum class State { Waiting, Decoding, Done, Taken };
    struct Job {
        std::string path;
        State state = State::Waiting;
        std::optional<Decoded> decoded;
    };

    void work();
    std::optional<Decoded> decode(const std::string& path) const;

    const FileSystem files_;
    std::vector<Job> jobs_;
    std::map<std::string, size_t, std::less<>> byPath_;
    std::mutex mutex_;
    std::condition_variable finished_;
    size_t next_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
