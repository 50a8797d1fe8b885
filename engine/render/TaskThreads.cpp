#include "engine/render/TaskThreads.h"

#include <chrono>

#include "engine/base/SpinWait.h"

namespace engine {
namespace {

// How long a roused thread polls before it sleeps again: longer than the preparation a rouse
// hides (resolving a file name, making the rows: tens of microseconds), short enough that a
// rouse followed by no work costs next to nothing.
constexpr std::chrono::microseconds kRousedPoll{300};

}  // namespace

TaskThreads::TaskThreads(int count) {
    for (int i = 0; i < count; ++i) threads_.emplace_back([this] { serve(); });
}

TaskThreads::~TaskThreads() {
    stopping_.store(true);
    signal();
    for (std::thread& thread : threads_) thread.join();
}

// Wakes one thread, which wakes the others: waking a thread costs the waker about 10 µs here
// (and the press is the waker), while the first thread up has nothing else to do yet.
void TaskThreads::signal() {
    signals_.fetch_add(1, std::memory_order_acq_rel);
    signals_.notify_one();
}

void TaskThreads::rouse() {
    signal();
}

void TaskThreads::post(std::vector<std::function<void()>> tasks) {
    {
        std::lock_guard lock(mutex_);
        for (auto& task : tasks) queue_.push_back(std::move(task));
        queued_.store(queue_.size(), std::memory_order_release);
    }
    signal();
}

bool TaskThreads::tryTake(std::function<void()>& task) {
    if (queued_.load(std::memory_order_acquire) == 0) return false;
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return false;
    task = std::move(queue_.front());
    queue_.pop_front();
    queued_.store(queue_.size(), std::memory_order_release);
    return true;
}

// Runs tasks while there are any; then sleeps until signalled, and polls for a while after
// each signal (a rouse comes shortly before its work), until it is told to stop with nothing
// left to run.
void TaskThreads::serve() {
    std::function<void()> task;
    for (;;) {
        const unsigned seen = signals_.load(std::memory_order_acquire);
        if (tryTake(task)) {
            task();
            task = nullptr;  // what it holds goes on this thread, before the next sleep
            continue;
        }
        if (stopping_.load()) return;
        signals_.wait(seen, std::memory_order_acquire);
        signals_.notify_all();  // the others, if still asleep (no call when none waits)
        spinUntil(
            [this] { return queued_.load(std::memory_order_acquire) > 0 || stopping_.load(); },
            kRousedPoll);
    }
}

}  // namespace engine
