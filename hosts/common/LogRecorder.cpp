/*
 * Passes log lines to the event log by two paths: a line from the thread that built the recorder
 * is recorded at once, one from another thread waits in pending_ until drain(). Construction and
 * drain() therefore belong on the main thread.
 */
#include "hosts/common/LogRecorder.h"

#include "engine/base/EventLog.h"
#include "engine/core/Context.h"

namespace host {

LogRecorder::LogRecorder(engine::Context& context)
    : context_(context), mainThread_(std::this_thread::get_id()) {
    sink_ = context_.log().addSink(
        [this](engine::LogLevel level, std::string_view tag, std::string_view text) {
            // Copied into strings because a queued line outlives the views given to this call.
            Line line{level, std::string(tag), std::string(text)};
            if (std::this_thread::get_id() == mainThread_) return record(line);
            std::lock_guard lock(mutex_);
            pending_.push_back(std::move(line));
        },
        /*withEarlierLines=*/true);
}

LogRecorder::~LogRecorder() {
    context_.log().removeSink(sink_);
}

void LogRecorder::drain() {
    std::vector<Line> lines;
    {
        // The lock covers only the swap, so other threads can go on logging while the lines are
        // recorded.
        std::lock_guard lock(mutex_);
        lines.swap(pending_);
    }
    for (const Line& line : lines) record(line);
}

void LogRecorder::record(const Line& line) {
    context_.events().record(
        "log",
        {{"tag", line.tag}, {"level", engine::logLevelName(line.level)}, {"text", line.text}});
}

}  // namespace host
