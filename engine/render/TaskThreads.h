#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads kept asleep between pieces of work, which run the tasks posted to them, in the
// order posted, each on whichever thread is free. The poster does not wait: the tasks report
// their own ends (the save queue's strips do: the last one done puts the file in place).
//
// Waking a sleeping thread costs about as much as a short task here (50 to 60 µs for an idle
// core): rouse() starts that wake-up before the work is ready, so that the threads are polling
// when it is posted. The caller wakes one thread and that one wakes the rest, so the caller
// pays for one wake-up, not one a thread.
class TaskThreads {
public:
    explicit TaskThreads(int count);
    // Runs every task posted, then stops the threads and waits for them.
    ~TaskThreads();
    TaskThreads(const TaskThreads&) = delete;
    TaskThreads& operator=(const TaskThreads&) = delete;

    int count() const { return int(threads_.size()); }
    // Work is coming: the threads wake and poll for it for a short while before they sleep
    // again. Any thread; costs the caller one wake-up call.
    void rouse();
    // Queues the tasks and wakes the threads. Any thread, a task among them.
    void post(std::vector<std::function<void()>> tasks);

private:
    void serve();  // a thread's loop
    bool tryTake(std::function<void()>& task);
    void signal();

    // The threads sleep on `signals_` (changed by every rouse, post and the stop), not on the
    // queue's mutex: a woken thread polls without taking it, so the poster never waits
    // behind the threads it has just woken.
    std::atomic<unsigned> signals_ = 0;
    std::atomic<bool> stopping_ = false;
    std::atomic<size_t> queued_ = 0;  // queue_'s size, for the polling threads
    std::mutex mutex_;
    std::deque<std::function<void()>> queue_;  // under mutex_
    std::vector<std::thread> threads_;
};

}  // namespace engine
