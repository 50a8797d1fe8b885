#include "engine/render/SaveQueue.h"

#include <algorithm>
#include <cassert>

#include "engine/base/EventLog.h"
#include "engine/base/Log.h"
#include "engine/base/SpinWait.h"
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
// How long complete(true) polls for a save before it sleeps.
constexpr std::chrono::microseconds kPollForSave{2000};

// Threads for a save's encode: `threads` (negative: one a core), at most kMostThreads.
int threadCount(int threads) {
    const int wanted = threads < 0 ? int(std::thread::hardware_concurrency()) : threads;
    return std::clamp(wanted, 1, kMostThreads);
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

}  // namespace

// The picture is cut into as many strips as the save has threads, each encoded on its own
// thread as its rows arrive. An idle core encodes markedly slower than a warm one, and the
// save's cores are idle between photos: sharing the encode is what keeps the save near a plain
// encode's time. Each strip goes to the file as soon as it and those above it are done.
// Without threads, one strip on the calling thread, every row in place.
struct SaveQueue::Save {
    Save(Work what, int threads)
        : work(std::move(what)),
          plan(planJpegStrips(work.rows->width(), work.rows->height(), threads)),
          file(work.path, work.rows->width(), work.rows->height(), plan),
          stripsLeft(plan.strips) {
        timeline.asked = work.asked;
        timeline.strips.assign(size_t(plan.strips), {});
    }

    Work work;
    const JpegStripPlan plan;
    JpegStripFile file;
    Timeline timeline;  // each strip's times written by its own thread
    std::atomic<int> stripsLeft;
    bool written = false;  // once finished
};

SaveQueue::~SaveQueue() {
    writeInline(false);
    if (!encoders_) return;
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return !busy_; });
    }
    encoders_.reset();
}

void SaveQueue::saveJpeg(std::shared_ptr<PictureRows> rows, std::filesystem::path path,
                         std::string eventPath, Callback callback) {
    rows->splitInto(planJpegStrips(rows->width(), rows->height(), encodeThreads()).stripRows);
    auto state = std::make_shared<State>(kWriting);
    Work work{std::move(rows), std::move(path), state, log_, Clock::now()};
    if (threads_ == 0) {
        inline_.push_back(std::move(work));
    } else {
        if (!encoders_) startThreads();
        std::lock_guard lock(mutex_);
        if (busy_) {
            work_.push_back(std::move(work));
        } else {
            busy_ = true;
            start(std::move(work));
        }
    }
    jobs_.push_back({std::move(state), std::move(eventPath), std::move(callback)});
}

void SaveQueue::wakeForSave() {
    if (threads_ == 0) return;
    if (!encoders_) startThreads();
    encoders_->rouse();
}

void SaveQueue::setThreads(int threads) {
    assert(jobs_.empty() && !encoders_ && "SaveQueue::setThreads: before the first save");
    threads_ = threads;
}

int SaveQueue::encodeThreads() const {
    return threads_ == 0 ? 1 : threadCount(threads_);
}

void SaveQueue::startThreads() {
    encoders_ = std::make_unique<TaskThreads>(threadCount(threads_));
}

// Under mutex_: the save's strips go to its threads, the top strip first (it makes the file).
void SaveQueue::start(Work work) {
    auto save = std::make_shared<Save>(std::move(work), encoders_->count());
    std::vector<std::function<void()>> strips;
    for (int i = 0; i < save->plan.strips; ++i)
        strips.emplace_back([this, save, i] { encodeStripOf(*save, i); });
    encoders_->post(std::move(strips));
}

// On one of the save's threads (or, without threads, in complete()): touches nothing but the
// save and the (thread-safe) log until its last strip is done.
void SaveQueue::encodeStripOf(Save& save, int index) {
    if (index == 0) {
        save.timeline.taken = Clock::now();
        save.file.create();
    }
    const PictureRows& rows = *save.work.rows;
    const int top = index * save.plan.stripRows;
    save.file.stripDone(index,
                        encodeStrip(rows, top, std::min(save.plan.stripRows, rows.height() - top),
                                    save.timeline.strips[size_t(index)]));
    // The last strip done (acquiring every other strip's times) finishes the save.
    if (save.stripsLeft.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    finishFile(save);
    if (threads_ != 0) handBack(save);
}

void SaveQueue::finishFile(Save& save) {
    std::string error;
    save.written = save.file.finish(&error);
    save.timeline.written = Clock::now();
    const Work& work = save.work;
    if (!save.written && work.log)
        work.log->error("render", str("cannot save ", work.path.string(), ": ", error));
}

// On the thread of the save's last strip: reports it and starts the next.
void SaveQueue::handBack(Save& save) {
    const Work& work = save.work;
    {
        std::lock_guard lock(mutex_);
        lastTimeline_ = std::move(save.timeline);
        work.state->store(save.written ? kWritten : kFailed);
        if (work_.empty()) {
            busy_ = false;
        } else {
            start(std::move(work_.front()));
            work_.pop_front();
        }
    }
    finished_.notify_all();
    // The pixels go once the save is reported: returning 8 MB is not the save's wait.
    save.work.rows.reset();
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
        const std::shared_ptr<State> state = work.state;
        bool written = false;
        if (ready == work.rows->height()) {
            Save save(std::move(work), 1);
            for (int i = 0; i < save.plan.strips; ++i) encodeStripOf(save, i);
            written = save.written;
            std::lock_guard lock(mutex_);
            lastTimeline_ = std::move(save.timeline);
        }
        state->store(written ? kWritten : kFailed);
        inline_.pop_front();
    }
}

SaveQueue::Timeline SaveQueue::lastTimeline() const {
    std::lock_guard lock(mutex_);
    return lastTimeline_;
}

void SaveQueue::waitFor(const State& state) {
    // The save usually ends within a millisecond of the read-back that precedes this wait:
    // polling spares the caller the wake-up of its idle core (about as long as the file's
    // rename and sync).
    if (spinUntil([&] { return state.load(std::memory_order_acquire) != kWriting; }, kPollForSave))
        return;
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
