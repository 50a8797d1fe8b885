#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bench {

// A few threads kept to share one piece of work with the thread that asks: run() gives every
// task but the first to a helper, does the first itself and returns once all are done. Kept
// asleep between pieces of work, so a busy machine wakes them at once where new threads would
// wait their turn. One caller at a time. The photo benchmark's baseline encodes its strips on
// these: the plain encode a save is measured against, on as many kept threads.
class HelperThreads {
public:
    explicit HelperThreads(int count);
    ~HelperThreads();
    HelperThreads(const HelperThreads&) = delete;
    HelperThreads& operator=(const HelperThreads&) = delete;

    int count() const { return int(threads_.size()); }
    // At most count() + 1 tasks, so each has a thread from the start.
    void run(const std::vector<std::function<void()>>& tasks);

private:
    void serve();  // a helper's loop

    std::mutex mutex_;
    std::condition_variable wake_;                    // tasks queued, or stopping
    std::condition_variable done_;                    // a helper finished a task
    std::deque<const std::function<void()>*> queue_;  // under mutex_
    int unfinished_ = 0;                              // under mutex_
    bool stopping_ = false;                           // under mutex_
    std::vector<std::thread> threads_;
};

}  // namespace bench
