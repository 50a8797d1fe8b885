#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* logLevelName(LogLevel level);

// A tagged, levelled log. Lines go to every sink (stderr by default; the hosts add the event
// log). Thread-safe, because the JPEG writer reports from its own thread.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view tag, std::string_view text)>;

    Log();

    void write(LogLevel level, std::string_view tag, std::string_view text);
    // Writes a line only the first time this exact tag and text are seen, for faults that
    // would otherwise repeat every frame (a catalogue key of the wrong type).
    void once(LogLevel level, std::string_view tag, std::string_view text);

    void debug(std::string_view tag, std::string_view text) { write(LogLevel::Debug, tag, text); }
    void info(std::string_view tag, std::string_view text) { write(LogLevel::Info, tag, text); }
    void warning(std::string_view tag, std::string_view text) {
        write(LogLevel::Warning, tag, text);
    }
    void error(std::string_view tag, std::string_view text) { write(LogLevel::Error, tag, text); }

    // `withEarlierLines`: the sink is first handed the lines written before any sink asked
    // for them (up to kEarlyLines), so that what the engine says while it is being made (a
    // damaged settings file, read as the context starts) reaches a host's own log too.
    int addSink(Sink sink, bool withEarlierLines = false);
    void removeSink(int id);
    static constexpr size_t kEarlyLines = 64;

    // Lines below this level are not echoed to stderr (sinks still get them).
    void setStderrLevel(LogLevel level);
    void setStderrEnabled(bool enabled);

private:
    struct Line {
        LogLevel level;
        std::string tag;
        std::string text;
    };

    std::mutex mutex_;
    std::vector<std::pair<int, Sink>> sinks_;
    std::vector<Line> early_;
    bool keepingEarly_ = true;
    std::set<std::string> seenOnce_;
    int nextSinkId_ = 1;
    LogLevel stderrLevel_ = LogLevel::Info;
    bool stderrEnabled_ = true;
};

// Builds a text from pieces: str("no texture for ", path, " (", code, ")").
template <class... Args>
std::string str(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

}  // namespace engine
