#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/HelperThreads.h"
#include "engine/render/PictureRows.h"

namespace engine {

class EventLog;
class Log;

// Pictures being encoded and written on a background thread, so a save never stalls a frame.
// A save's completion (the "file" event and its callback) is delivered on the main thread by
// complete(), which the frame loop calls at the start of every frame: so it always lands at a
// later frame than the one that asked for it. The file appears under its name only once it is
// whole (it is written atomically).
//
// One writer thread, started at the first save and kept until the queue goes, takes the saves
// in the order they were asked for: a sleeping thread is woken at once on a busy machine,
// where a new one waits its turn behind every running task. So saves of one file never
// overlap: two quick saves give two whole files one after the other (the later one stays),
// and their completions come in the order they were asked for. The writer shares each encode
// with a few helper threads kept as long (see encodeAsRowsArrive in SaveQueue.cpp).
//
// With no threads (a host without them), complete() encodes and writes each save on the
// calling thread once its rows are all in place, before delivering it: the same file, the
// same completion frame as a deterministic run's, only the frame that delivers it is longer.
class SaveQueue {
public:
    using Callback = std::function<void(bool success)>;

    // `threads`: how many the saves may use besides the caller (Context::Config::workerThreads;
    // negative: as the machine's cores allow; 0: none).
    explicit SaveQueue(int threads = -1) : threads_(threads) {}
    ~SaveQueue();  // finishes every save in hand; undelivered callbacks are dropped
    // Before the first save (the renderer's is made before the context's setting is known).
    void setThreads(int threads);
    // Where failed saves are logged and completed ones recorded (a "file" event); neither
    // without it. Set with the threads, by whoever installs the renderer.
    void reportTo(Log& log, EventLog& events) {
        log_ = &log;
        events_ = &events;
    }
    // The threads one save's encode runs on (the writer and its helpers; 1 without threads),
    // which is also the number of strips a picture large enough is cut into.
    int encodeThreads() const;
    // Whether a save's encode takes its rows as they are read in (on the writer's threads);
    // without threads it starts once they are all in place.
    bool encodesWhileReading() const { return threads_ != 0; }
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    // Encodes `rows` as JPEG (quality 90) into `path` on the writer thread, taking each band
    // of rows as the reader publishes it: call this before reading the rows in (it splits
    // them into a lane a strip, which sets their read order), so that the encoding overlaps
    // the read-back. `eventPath` is what the "file" event records (the name the caller gave).
    void saveJpeg(std::shared_ptr<PictureRows> rows, std::filesystem::path path,
                  std::string eventPath, Callback callback);

    // Queues a save that has already failed, so its callback still comes at a later frame.
    void fail(std::string eventPath, Callback callback);

    // Delivers finished saves; with `waitForAll` it first waits for every save in hand
    // (deterministic runs: a save always completes in the next frame). Without threads it
    // first encodes, here, every save whose rows are in place; one whose rows are still to
    // come (they come from this thread) stays in hand, waitForAll or not.
    void complete(bool waitForAll);
    size_t pendingCount() const { return jobs_.size(); }

    // When each step of a save happened, from the ask to the file in place: what the save adds
    // to its encode (waiting for the pixels, handing over between threads, the write) can only
    // be seen from inside, since the steps overlap. A few clock reads a save.
    struct Timeline {
        using Clock = std::chrono::steady_clock;
        struct Strip {
            Clock::time_point started;    // its task began on its thread
            Clock::time_point firstRows;  // its first rows in hand: its encode begins
            Clock::time_point lastRows;   // its last rows in hand
            Clock::time_point encoded;    // its bytes finished
        };
        Clock::time_point asked;    // saveJpeg called
        Clock::time_point taken;    // the writer (or complete(), without threads) took it
        std::vector<Strip> strips;  // top first
        Clock::time_point written;  // the file in place under its name (or the save failed)
    };
    // The last save written (or failed), once complete() has delivered it.
    Timeline lastTimeline() const;

private:
    using State = std::atomic<int>;  // kWriting, kWritten or kFailed (SaveQueue.cpp)

    // What the writer thread needs of a save.
    struct Work {
        std::shared_ptr<const PictureRows> rows;
        std::filesystem::path path;
        std::shared_ptr<State> state;
        Log* log = nullptr;
        Timeline::Clock::time_point asked;
    };
    // What the main thread keeps of a save until it is delivered.
    struct Job {
        std::shared_ptr<State> state;
        std::string eventPath;
        Callback callback;
    };

    void startWriter();
    void writeAll();  // the writer thread's loop
    void waitFor(const State& state);
    void writeInline(bool untilRowsMissing);  // without threads: saves whose rows are in place
    bool write(const Work& work, HelperThreads* helpers);  // encodes and writes one save

    int threads_;
    Log* log_ = nullptr;
    EventLog* events_ = nullptr;
    std::vector<Job> jobs_;    // main thread only
    std::deque<Work> inline_;  // without threads: saves not yet encoded, main thread only

    mutable std::mutex mutex_;
    std::condition_variable wake_;            // work to do, or stopping
    std::condition_variable finished_;        // a save's state left kWriting (set under mutex_)
    std::deque<Work> work_;                   // under mutex_
    bool stopping_ = false;                   // under mutex_
    Timeline lastTimeline_;                   // under mutex_
    std::unique_ptr<HelperThreads> helpers_;  // share the writer's encode; set before it starts
    std::thread writer_;
};

}  // namespace engine
