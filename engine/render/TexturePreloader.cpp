/*
 * Builds a fixed list of jobs, then lets worker threads and callers of take() claim them. The
 * mutex guards job states, results, next_ and stopping_; the list's length, the paths and their
 * index stay unchanged once the threads start, so they are read without it. A claim moves a job
 * out of Waiting under the lock, and the slow decode runs outside it.
 */
#include "engine/render/TexturePreloader.h"

#include <algorithm>

namespace engine {

TexturePreloader::TexturePreloader(FileSystem files, std::vector<std::string> paths, int workers)
    : files_(std::move(files)) {
    for (std::string& path : paths) {
        if (byPath_.count(path)) continue;
        byPath_.emplace(path, jobs_.size());
        jobs_.push_back({std::move(path), State::Waiting, std::nullopt});
    }
    const int count = std::clamp(workers, 0, int(jobs_.size()));
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { work(); });
}

TexturePreloader::~TexturePreloader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Workers never wait on finished_, so the flag alone stops them; jobs still Waiting are left
    // undecoded.
    for (std::thread& thread : threads_) thread.join();
}

int TexturePreloader::defaultWorkers() {
    int cores = int(std::thread::hardware_concurrency());
    // hardware_concurrency() may return 0, which gives -1 and so 1 worker; 8 cores give 7, cut to
    // 4.
    return std::clamp(cores - 1, 1, 4);
}

std::optional<TexturePreloader::Decoded> TexturePreloader::take(std::string_view path) {
    auto found = byPath_.find(path);
    if (found == byPath_.end()) return std::nullopt;
    Job& job = jobs_[found->second];
    std::unique_lock lock(mutex_);
    if (job.state == State::Taken) return std::nullopt;
    if (job.state == State::Waiting) {
        // No worker has reached it: decoding it here is sooner than waiting in the queue.
        job.state = State::Taken;
        lock.unlock();
        return decode(job.path);
    }
    finished_.wait(lock, [&] { return job.state == State::Done; });
    // Taken marks the job spent, since moving the value out leaves the optional engaged.
    job.state = State::Taken;
    return std::move(job.decoded);
}

void TexturePreloader::work() {
    for (;;) {
        Job* job = nullptr;
        {
            std::lock_guard lock(mutex_);
            while (next_ < jobs_.size() && jobs_[next_].state != State::Waiting) ++next_;
            if (stopping_ || next_ == jobs_.size()) return;
            job = &jobs_[next_++];
            job->state = State::Decoding;
        }
        // The path is never changed once the jobs are made, so it is read without the lock.
        std::optional<Decoded> decoded = decode(job->path);
        {
            std::lock_guard lock(mutex_);
            // Stored under the same lock as Done, so a waiter that sees Done finds the result,
            // empty if decoding failed.
            job->decoded = std::move(decoded);
            job->state = State::Done;
        }
        finished_.notify_all();
    }
}

std::optional<TexturePreloader::Decoded> TexturePreloader::decode(const std::string& path) const {
    auto bytes = files_.readQuietly(path);
    if (!bytes) return std::nullopt;
    std::optional<Image> image = decodeImage(*bytes);
    if (!image || image->pixels.empty()) return std::nullopt;
    Texture::PictureFacts facts = Texture::PictureFacts::of(*image);
    return Decoded{std::move(*image), std::move(facts)};
}

}  // namespace engine
