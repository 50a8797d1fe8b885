/*
 * Echoes tagged lines to stderr and fans them out to sinks, with one mutex guarding the shared
 * state. Sinks run after the mutex is released, so they may log or change the sink list without
 * deadlock.
 */
#include "engine/base/Log.h"

#include <cstdio>

namespace engine {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

Log::Log() = default;

void Log::write(LogLevel level, std::string_view tag, std::string_view text) {
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(mutex_);
        if (stderrEnabled_ && level >= stderrLevel_) {
            std::fprintf(stderr, "[%s] %.*s: %.*s\n", logLevelName(level),
                         static_cast<int>(tag.size()), tag.data(), static_cast<int>(text.size()),
                         text.data());
        }
        // Works from a copy, so a sink removed meanwhile can still receive this line.
        for (auto& [id, sink] : sinks_) sinks.push_back(sink);
        if (keepingEarly_ && early_.size() < kEarlyLines)
            early_.push_back({level, std::string(tag), std::string(text)});
    }
    for (auto& sink : sinks) sink(level, tag, text);
}

void Log::once(LogLevel level, std::string_view tag, std::string_view text) {
    {
        std::lock_guard lock(mutex_);
        // The level is not in the key: a text first seen as a warning is also suppressed as an
        // error.
        std::string key = std::string(tag) + '\n' + std::string(text);
        if (!seenOnce_.insert(std::move(key)).second) return;
    }
    // The lock must be gone by here, since write takes the same non-recursive mutex.
    write(level, tag, text);
}

int Log::addSink(Sink sink, bool withEarlierLines) {
    std::vector<Line> earlier;
    int id = 0;
    {
        std::lock_guard lock(mutex_);
        if (withEarlierLines) {
            // Only the first sink to ask gets the backlog; buffering then ends for good.
            earlier.swap(early_);
            keepingEarly_ = false;
        }
        sinks_.emplace_back(nextSinkId_, sink);
        id = nextSinkId_++;
    }
    // Another thread's new line may reach the sink before these earlier ones.
    for (const Line& line : earlier) sink(line.level, line.tag, line.text);
    return id;
}

void Log::removeSink(int id) {
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [id](const auto& entry) { return entry.first == id; });
}

void Log::setStderrLevel(LogLevel level) {
    std::lock_guard lock(mutex_);
    stderrLevel_ = level;
}

void Log::setStderrEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    stderrEnabled_ = enabled;
}

}  // namespace engine
