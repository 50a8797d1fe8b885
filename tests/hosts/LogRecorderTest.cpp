/*
 * Checks that a log line from another thread joins the in-memory event records only once drain()
 * is called, while a line from the main thread is recorded at once.
 */
#include "hosts/common/LogRecorder.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/base/EventLog.h"
#include "engine/core/Context.h"

namespace {

TEST(LogRecorder, LinesFromOtherThreadsWaitForTheMainThread) {
    engine::Context context;
    context.events().setKeepInMemory(true);
    context.log().setStderrEnabled(false);
    host::LogRecorder recorder(context);

    context.log().debug("main", "on the main thread");
    std::thread([&] { context.log().warning("render", "from a writer thread"); }).join();
    // The writer thread has been joined by now, so its line is missing because it waits, not
    // because of timing.
    ASSERT_EQ(context.events().records().size(), 1u);
    EXPECT_EQ(
        context.events().records()[0].dump(),
        R"({"frame":0,"kind":"log","tag":"main","level":"debug","text":"on the main thread"})");

    recorder.drain();
    ASSERT_EQ(context.events().records().size(), 2u);
    EXPECT_EQ(context.events().records()[1]["text"], "from a writer thread");
    EXPECT_EQ(context.events().records()[1]["level"], "warning");
}

}  // namespace
