#include "engine/render/SaveQueue.h"

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/core/EventLog.h"
#include "engine/files/FileIo.h"

namespace engine {
namespace {

constexpr int kWriting = 0, kWritten = 1, kFailed = 2;

// Runs on the writer thread: touches nothing but its arguments and the (thread-safe) log.
bool writeJpeg(const std::vector<uint8_t>& bytes, const std::filesystem::path& path, Log* log) {
    std::string error = "the picture cannot be encoded";
    if (!bytes.empty() && writeFileAtomically(path, bytes, &error)) return true;
    if (log) log->error("render", str("cannot save ", path.string(), ": ", error));
    return false;
}

}  // namespace

SaveQueue::~SaveQueue() {
    for (Job& job : jobs_) {
        if (job.writer.joinable()) job.writer.join();
    }
}

void SaveQueue::saveJpeg(Image image, RowOrder order, std::filesystem::path path,
                         std::string eventPath, Callback callback) {
    Context* ctx = Context::currentOrNull();
    Log* log = ctx ? &ctx->log() : nullptr;
    auto state = std::make_shared<std::atomic<int>>(kWriting);
    std::shared_future<void> before = lastWriterOf(path);
    std::promise<void> done;
    std::shared_future<void> finished = done.get_future().share();
    // Encoding does not touch the file, so it runs alongside an earlier writer; only the
    // write waits (the temporary file's name is fixed per target).
    std::thread writer([image = std::move(image), order, path, state, log, before,
                        done = std::move(done)]() mutable {
        std::vector<uint8_t> bytes = encodeJpeg(image, 90, order);
        if (before.valid()) before.wait();
        state->store(writeJpeg(bytes, path, log) ? kWritten : kFailed);
        done.set_value();
    });
    jobs_.push_back({std::move(writer), std::move(state), std::move(path), std::move(finished),
                     std::move(eventPath), std::move(callback)});
}

std::shared_future<void> SaveQueue::lastWriterOf(const std::filesystem::path& path) const {
    for (auto it = jobs_.rbegin(); it != jobs_.rend(); ++it) {
        if (it->writer.joinable() && it->path == path) return it->finished;
    }
    return {};
}

void SaveQueue::fail(std::string eventPath, Callback callback) {
    auto state = std::make_shared<std::atomic<int>>(kFailed);
    jobs_.push_back(
        {std::thread(), std::move(state), {}, {}, std::move(eventPath), std::move(callback)});
}

void SaveQueue::complete(bool waitForAll) {
    // Callbacks may start new saves: collect the finished jobs first, then deliver.
    std::vector<Job> done;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (waitForAll || it->state->load() != kWriting) {
            if (it->writer.joinable()) it->writer.join();
            done.push_back(std::move(*it));
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
    for (Job& job : done) {
        bool ok = job.state->load() == kWritten;
        if (ok) {
            if (Context* ctx = Context::currentOrNull()) {
                ctx->events().record("file", {{"path", job.eventPath}});
            }
        }
        if (job.callback) job.callback(ok);
    }
}

}  // namespace engine
