#include "engine/render/SaveQueue.h"

#include <algorithm>
#include <cassert>

#include "engine/base/EventLog.h"
#include "engine/base/Log.h"
#include "engine/render/JpegRowEncoder.h"
#include "engine/render/JpegStripFile.h"
#include "engine/render/JpegStrips.h"

namespace engine {
namespace {

using Clock = SaveQueue::Timeline::Clock;

constexpr int kWriting = 0, kWritten = 1, kFailed = 2;
constexpr int kQuality = 90;
// The encode is shared by up to this many threads (fewer on a machine with fewer cores): four
// strips already bring a 1080 x 1920 photo's save under a plain encode's time, and more would
// take more of a busy machine's cores.
constexpr int kMostThreads = 4;

// Helpers beside the writer: `threads` in all (negative: one a core), at most kMostThreads.
int helperCount(int threads) {
    const int wanted = threads < 0 ? int(std::thread::hardware_concurrency()) : threads;
    return std::clamp(wanted, 1, kMostThreads) - 1;
}

// Encodes the picture's rows top..top+count-1 as a JPEG of their own, each band as soon as the
// reader has put it in place.
std::vector<uint8_t> encodeStrip(const PictureRows& rows, int top, int count,
                                 SaveQueue::Timeline::Strip& times) {
    times.started = Clock::now();
    JpegRowEncoder encoder(rows.width(), count, kQuality);
    std::vector<const uint8_t*> topFirst(static_cast<size_t>(count));
    for (int y = 0; y < count; ++y) topFirst[size_t(y)] = rows.row(top + y);
    for (int done = 0; done < count;) {
        int ready = rows.waitForMoreThan(top + done);
        if (ready == PictureRows::kAbandoned) return {};
        times.lastRows = Clock::now();
        if (done == 0) times.firstRows = times.lastRows;
        int upTo = std::min(ready, top + count) - top;
        if (!encoder.writeRows(&topFirst[size_t(done)], upTo - done)) return {};
        done = upTo;
    }
    std::vector<uint8_t> bytes = encoder.finish();
    times.encoded = Clock::now();
    return bytes;
}

// Runs on the writer thread: the picture is cut into as many strips as there are threads (the
// writer and its helpers), each encoded as its rows arrive. An idle core encodes markedly
// slower than a warm one, and the writer's core is idle between photos: sharing the encode is
// what keeps the save near a plain encode's time. Each strip goes to the file as soon as it and
// those above it are done. Without helpers (no threads at all), one strip on the calling
// thread, every row in place.
void encodeAsRowsArrive(const PictureRows& rows, const JpegStripPlan& plan, HelperThreads* helpers,
                        JpegStripFile& file, SaveQueue::Timeline& timeline) {
    const int height = rows.height();
    timeline.strips.assign(size_t(plan.strips), {});
    std::vector<std::function<void()>> tasks;
    for (int i = 0; i < plan.strips; ++i) {
        const int top = i * plan.stripRows;
        tasks.emplace_back([&, i, top] {
            file.stripDone(i, encodeStrip(rows, top, std::min(plan.stripRows, height - top),
                                          timeline.strips[size_t(i)]));
        });
    }
    if (helpers) {
        helpers->run(tasks);
    } else {
        for (const auto& task : tasks) task();
    }
}

}  // namespace

SaveQueue::~SaveQueue() {
    writeInline(false);
    if (!writer_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
    helpers_.reset();
}

void SaveQueue::saveJpeg(std::shared_ptr<PictureRows> rows, std::filesystem::path path,
                         std::string eventPath, Callback callback) {
    rows->splitInto(planJpegStrips(rows->width(), rows->height(), encodeThreads()).stripRows);
    auto state = std::make_shared<State>(kWriting);
    Work work{std::move(rows), std::move(path), state, log_, Clock::now()};
    if (threads_ == 0) {
        inline_.push_back(std::move(work));
    } else {
        if (!writer_.joinable()) startWriter();
        {
            std::lock_guard lock(mutex_);
            work_.push_back(std::move(work));
        }
        wake_.notify_one();
    }
    jobs_.push_back({std::move(state), std::move(eventPath), std::move(callback)});
}

void SaveQueue::setThreads(int threads) {
    assert(jobs_.empty() && !writer_.joinable() && "SaveQueue::setThreads: before the first save");
    threads_ = threads;
}

int SaveQueue::encodeThreads() const {
    return threads_ == 0 ? 1 : helperCount(threads_) + 1;
}

void SaveQueue::startWriter() {
    helpers_ = std::make_unique<HelperThreads>(helperCount(threads_));
    writer_ = std::thread([this] { writeAll(); });
}

// In order, so that completions keep the order asked for. The rows come from this same
// thread (the read-back), so a save still missing rows cannot be waited for: at the end of
// the queue's life its picture is given up, as an abandoned read-back's is.
void SaveQueue::writeInline(bool untilRowsMissing) {
    while (!inline_.empty()) {
        Work& work = inline_.front();
        const int ready = work.rows->ready();
        if (ready != work.rows->height() && ready != PictureRows::kAbandoned && untilRowsMissing)
            return;
        const bool written = ready == work.rows->height() && write(work, nullptr);
        work.state->store(written ? kWritten : kFailed);
        inline_.pop_front();
    }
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
        const bool written = write(work, helpers_.get());
        lock.lock();
        work.state->store(written ? kWritten : kFailed);
        finished_.notify_all();
        // The pixels go once the save is reported: returning 8 MB is not the save's wait.
        lock.unlock();
        work.rows.reset();
        lock.lock();
    }
}

// Runs on the writer thread (or, without threads, in complete()): touches nothing but the
// work and the (thread-safe) log.
bool SaveQueue::write(const Work& work, HelperThreads* helpers) {
    Timeline timeline;
    timeline.asked = work.asked;
    timeline.taken = Clock::now();
    const int width = work.rows->width(), height = work.rows->height();
    const JpegStripPlan plan = planJpegStrips(width, height, helpers ? helpers->count() + 1 : 1);
    JpegStripFile file(work.path, width, height, plan);
    encodeAsRowsArrive(*work.rows, plan, helpers, file, timeline);
    std::string error;
    const bool written = file.finish(&error);
    timeline.written = Clock::now();
    if (!written && work.log)
        work.log->error("render", str("cannot save ", work.path.string(), ": ", error));
    std::lock_guard lock(mutex_);
    lastTimeline_ = std::move(timeline);
    return written;
}

SaveQueue::Timeline SaveQueue::lastTimeline() const {
    std::lock_guard lock(mutex_);
    return lastTimeline_;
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
    writeInline(true);
    std::vector<Job> done;
    auto it = jobs_.begin();
    for (; it != jobs_.end(); ++it) {
        if (waitForAll && threads_ != 0) waitFor(*it->state);
        if (it->state->load() == kWriting) break;
    }
    done.assign(std::make_move_iterator(jobs_.begin()), std::make_move_iterator(it));
    jobs_.erase(jobs_.begin(), it);
    for (Job& job : done) {
        bool ok = job.state->load() == kWritten;
        if (ok && events_) events_->record("file", {{"path", job.eventPath}});
        if (job.callback) job.callback(ok);
    }
}

}  // namespace engine
