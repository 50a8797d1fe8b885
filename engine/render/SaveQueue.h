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
#include <vector>

#include "engine/render/PictureRows.h"
#include "engine/render/TaskThreads.h"

namespace engine {

class EventLog;
class Log;

// Pictures being encoded and written on a background thread, so a save never stalls a frame.
// A save's completion (the "file" event and its callback) is delivered on the main thread by
// complete(), which the frame loop calls at the start of every frame: so it always lands at a
// later frame than the one that asked for it. The file appears under its name only once it is
// whole (it is written atomically).
//
// A few threads, started at the first save and kept until the queue goes, encode each save,
// a strip each, as its rows are read back (see SaveQueue.cpp); the last strip done puts the
// file in place. Saves are taken one at a time, in the order they were asked for, so saves of
// one file never overlap: two quick saves give two whole files one after the other (the later
// one stays), and their completions come in the order they were asked for.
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
    // The threads one save's encode runs on (1 without threads), which is also the number of
    // strips a picture large enough is cut into.
    int encodeThreads() const;
    // A save is about to be asked for: its threads start waking now (an idle core takes
    // longer to wake than the ask takes to prepare), and poll for it for a short while.
    void wakeForSave();
    // Whether a save's encode takes its rows as they are read in (on the save's threads);
    // without threads it starts once they are all in place.
    bool encodesWhileReading() const { return threads_ != 0; }
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    // Encodes `rows` as JPEG (quality 90) into `path` on the save's threads, taking each band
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
        Clock::time_point taken;    // the top strip's thread (or complete()) took it
        std::vector<Strip> strips;  // top first
        Clock::time_point written;  // the file in place under its name (or the save failed)
    };
    // The last save written (or failed), once complete() has delivered it.
    Timeline lastTimeline() const;

private:
    using State = std::atomic<int>;  // kWriting, kWritten or kFailed (SaveQueue.cpp)

    // What the save's threads need of a save.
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
    struct Save;  // a save being encoded (SaveQueue.cpp)

    void startThreads();
    void start(Work work);                      // posts its strips; under mutex_
    void encodeStripOf(Save& save, int index);  // on a save's thread
    void finishFile(Save& save);                // on the thread of its last strip
    void handBack(Save& save);                  // the same, with threads
    void waitFor(const State& state);
    void writeInline(bool untilRowsMissing);  // without threads: saves whose rows are in place

    int threads_;
    Log* log_ = nullptr;
    EventLog* events_ = nullptr;
    std::vector<Job> jobs_;    // main thread only
    std::deque<Work> inline_;  // without threads: saves not yet encoded, main thread only

    mutable std::mutex mutex_;
    std::condition_variable finished_;  // a save's state left kWriting (set under mutex_)
    std::deque<Work> work_;             // under mutex_: saves waiting for the one being encoded
    bool busy_ = false;                 // under mutex_: a save is being encoded
    Timeline lastTimeline_;             // under mutex_
    std::unique_ptr<TaskThreads> encoders_;
};

}  // namespace engine
