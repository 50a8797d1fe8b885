#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
class Context;
}

namespace host {

// Copies every log line into the event log ({"kind":"log","tag","level","text"}), the lines the
// engine wrote while its context was being made included (at the first frame's records). The event
// log is the main thread's, so lines written on other threads (the photo encoder) wait in a
// queue and are recorded at the start of the next frame.
class LogRecorder {
public:
    explicit LogRecorder(engine::Context& context);
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // Records the lines queued from other threads (a frame-start hook).
    void drain();

private:
    struct Line {
        engine::LogLevel level;
        std::string tag;
        std::string text;
    };
    void record(const Line& line);

    engine::Context& context_;
    std::thread::id mainThread_;
    std::mutex mutex_;
    std::vector<Line> pending_;
    int sink_ = 0;
};

}  // namespace host
