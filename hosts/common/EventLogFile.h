#pragma once

#include <filesystem>
#include <fstream>
#include <string>

namespace engine {
class EventLog;
}

namespace host {

// Writes every event-log record to a file, one JSON object a line, as it happens. Each line
// is flushed at once so that the log of a run that crashes is complete up to the crash, and
// each write is checked, so that a full disk is known at the record it cost.
class EventLogFile {
public:
    // `append`: add to what the file holds (a relaunch of the same run) instead of starting it.
    EventLogFile(engine::EventLog& events, const std::filesystem::path& file, bool append = false);
    ~EventLogFile();
    EventLogFile(const EventLogFile&) = delete;
    EventLogFile& operator=(const EventLogFile&) = delete;

    bool isOpen() const { return out_.is_open(); }
    // Why a record could not be written (the system's reason); empty while every one was.
    const std::string& writeError() const { return writeError_; }

private:
    engine::EventLog& events_;
    std::ofstream out_;
    int sink_ = 0;
    std::string writeError_;
};

}  // namespace host
