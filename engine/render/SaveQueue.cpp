#include "engine/render/SaveQueue.h"

#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/core/EventLog.h"
#include "engine/files/FileIo.h"
#include "engine/render/JpegRowEncoder.h"

namespace engine {
namespace {

constexpr int kWriting = 0, kWritten = 1, kFailed = 2;
constexpr int kQuality = 90;

// Runs on the writer thread: encodes each band as soon as the reader has put it in place.
std::vector<uint8_t> encodeAsRowsArrive(const PictureRows& rows) {
    JpegRowEncoder encoder(rows.width(), rows.height(), kQuality);
    std::vector<const uint8_t*> topFirst(size_t(rows.height()));
    for (int y = 0; y < rows.height(); ++y) topFirst[size_t(y)] = rows.row(y);
    for (int done = 0; done < rows.height();) {
        int ready = rows.waitForMoreThan(done);
        if (ready == PictureRows::kAbandoned) return {};
        if (!encoder.writeRows(&topFirst[size_t(done)], ready - done)) return {};
        done = ready;
    }
    return encoder.finish();
}

// Runs on the writer thread: touches nothing but its arguments and the (thread-safe) log.
// The encoded bytes go to the file in one write, as they lie.
bool writeJpeg(const std::vector<uint8_t>& bytes, const std::filesystem::path& path, Log* log) {
    std::string error = "the picture cannot be encoded";
    if (!bytes.empty() && writeFileAtomically(path, bytes, &error)) return true;
    if (log) log->error("render", str("cannot save ", path.string(), ": ", error));
    return false;
}

}  // namespace

SaveQueue::~SaveQueue() {
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
}

void SaveQueue::saveJpeg(std::shared_ptr<const PictureRows> rows, std::filesystem::path path,
                         std::string eventPath, Callback callback) {
    Context* ctx = Context::currentOrNull();
    auto state = std::make_shared<State>(kWriting);
    if (!writer_.joinable()) startWriter();
    {
        std::lock_guard lock(mutex_);
        work_.push_back({std::move(rows), std::move(path), state, ctx ? &ctx->log() : nullptr});
    }
    wake_.notify_one();
    jobs_.push_back({std::move(state), std::move(eventPath), std::move(callback)});
}

void SaveQueue::startWriter() {
    writer_ = std::thread([this] { writeAll(); });
}

// Saves are taken one at a time, in order; the queue is emptied before the thread stops.
void SaveQueue::writeAll() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !work_.empty(); });
        if (work_.empty()) return;
        Work work = std::move(work_.front());
        work_.pop_front();
        lock.unlock();
        std::vector<uint8_t> bytes = encodeAsRowsArrive(*work.rows);
        work.rows.reset();  // the pixels go as soon as they are encoded
        bool written = writeJpeg(bytes, work.path, work.log);
        lock.lock();
        work.state->store(written ? kWritten : kFailed);
        finished_.notify_all();
    }
}

void SaveQueue::waitFor(const State& state) {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return state.load() != kWriting; });
}

void SaveQueue::fail(std::string eventPath, Callback callback) {
    jobs_.push_back({std::make_shared<State>(kFailed), std::move(eventPath), std::move(callback)});
}

void SaveQueue::complete(bool waitForAll) {
    // Callbacks may start new saves: collect the finished jobs first, then deliver. Saves
    // finish in order, so the finished ones are at the front.
    std::vector<Job> done;
    auto it = jobs_.begin();
    for (; it != jobs_.end(); ++it) {
        if (waitForAll) waitFor(*it->state);
        if (it->state->load() == kWriting) break;
    }
    done.assign(std::make_move_iterator(jobs_.begin()), std::make_move_iterator(it));
    jobs_.erase(jobs_.begin(), it);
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
