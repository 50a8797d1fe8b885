#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class Log;

// Pictures being encoded and written on background threads, so a save never stalls a frame.
// A save's completion (the "file" event and its callback) is delivered on the main thread by
// complete(), which the frame loop calls at the start of every frame: so it always lands at a
// later frame than the one that asked for it. The file appears under its name only once it is
// whole (it is written atomically).
//
// Saves of one file never overlap: a save of a path that is still being written waits for
// the earlier writer before it starts, so two quick saves give two whole files one after the
// other (the later one stays), and their completions come in the order they were asked for.
class SaveQueue {
public:
    using Callback = std::function<void(bool success)>;

    SaveQueue() = default;
    ~SaveQueue();  // waits for every writer; undelivered callbacks are dropped
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    // Encodes `image` (its rows in `order`) as JPEG (quality 90) into `path` on a writer
    // thread. `eventPath` is what the "file" event records (the name the caller gave).
    void saveJpeg(Image image, RowOrder order, std::filesystem::path path, std::string eventPath,
                  Callback callback);

    // Queues a save that has already failed, so its callback still comes at a later frame.
    void fail(std::string eventPath, Callback callback);

    // Delivers finished saves; with `waitForAll` it first joins every writer (deterministic
    // runs: a save always completes in the next frame).
    void complete(bool waitForAll);
    size_t pendingCount() const { return jobs_.size(); }

private:
    struct Job;
    // The writer of `path` still at work, to wait for; an empty future when there is none.
    std::shared_future<void> lastWriterOf(const std::filesystem::path& path) const;

    struct Job {
        std::thread writer;
        std::shared_ptr<std::atomic<int>> state;  // 0 writing, 1 written, 2 failed
        std::filesystem::path path;
        std::shared_future<void> finished;  // ready once the writer is done with the file
        std::string eventPath;
        Callback callback;
    };

    std::vector<Job> jobs_;
};

}  // namespace engine
