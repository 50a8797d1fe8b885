/*
 * Shares a batch of tasks between the calling thread and helpers that sleep on a condition
 * variable. run() queues pointers and wakes the helpers, serve() takes them off and counts
 * unfinished_ down, and the helper that brings it to zero wakes run() again.
 */
#include "bench/common/HelperThreads.h"

#include <cassert>

namespace bench {

HelperThreads::HelperThreads(int count) {
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { serve(); });
}

HelperThreads::~HelperThreads() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void HelperThreads::run(const std::vector<std::function<void()>>& tasks) {
    if (tasks.empty()) return;
    assert(int(tasks.size()) <= count() + 1 && "HelperThreads::run: more tasks than threads");
    {
        std::lock_guard lock(mutex_);
        // The queue points into the caller's vector, whose tasks stay valid because run() waits
        // for unfinished_ to reach zero.
        for (size_t i = 1; i < tasks.size(); ++i) queue_.push_back(&tasks[i]);
        unfinished_ += int(tasks.size()) - 1;
    }
    wake_.notify_all();
    tasks[0]();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return unfinished_ == 0; });
}

void HelperThreads::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping while tasks are still queued does not end the loop: they are run first.
        if (queue_.empty()) return;
        const std::function<void()>* task = queue_.front();
        queue_.pop_front();
        lock.unlock();
        (*task)();
        lock.lock();
        if (--unfinished_ == 0) done_.notify_all();
    }
}

}  // namespace bench
