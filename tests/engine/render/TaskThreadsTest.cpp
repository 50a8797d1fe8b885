#include "engine/render/TaskThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Every task posted runs once, on the threads and not on the poster, whether the threads were
// roused first, roused long before (they polled, gave up and slept again), or not at all; a
// task may post more, and the threads going away run what is still queued.
TEST(TaskThreads, EveryTaskPostedRunsOnceOnTheThreads) {
    std::atomic<int> ran = 0;
    std::mutex mutex;
    std::set<std::thread::id> ranOn;
    auto task = [&] {
        ++ran;
        std::lock_guard lock(mutex);
        ranOn.insert(std::this_thread::get_id());
    };
    auto waitFor = [&](int count) {
        while (ran.load() < count) std::this_thread::yield();
    };
    {
        TaskThreads threads(3);
        EXPECT_EQ(threads.count(), 3);
        threads.post({task, task, task});
        waitFor(3);

        threads.rouse();
        threads.post({task, task});
        waitFor(5);

        threads.rouse();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // past the polling
        threads.post({task});
        waitFor(6);

        threads.post({[&] { threads.post({task, task}); }});
        waitFor(8);

        std::vector<std::function<void()>> many(20, task);
        threads.post(many);
    }
    EXPECT_EQ(ran.load(), 28);
    EXPECT_EQ(ranOn.count(std::this_thread::get_id()), 0u);
    EXPECT_LE(ranOn.size(), 3u);
}

}  // namespace
}  // namespace engine
