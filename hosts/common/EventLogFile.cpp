/*
 * Copies event-log lines to a file through a sink that is registered only if the file opened and
 * removed on destruction; after the first failed write, later lines are dropped.
 */
#include "hosts/common/EventLogFile.h"

#include <cerrno>
#include <cstring>

#include "engine/base/EventLog.h"

namespace host {

EventLogFile::EventLogFile(engine::EventLog& events, const std::filesystem::path& file, bool append)
    : events_(events) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    out_.open(file, append ? std::ios::app : std::ios::trunc);
    if (!out_) return;
    sink_ = events_.addSink([this](const std::string& line) {
        if (!writeError_.empty()) return;  // the first failure is the one to tell
        // Cleared so that an error left by some earlier call is not given as the reason for this
        // write.
        errno = 0;
        out_ << line << '\n';
        out_.flush();
        if (!out_) writeError_ = errno ? std::strerror(errno) : "the write failed";
    });
}

EventLogFile::~EventLogFile() {
    if (sink_) events_.removeSink(sink_);
}

}  // namespace host
