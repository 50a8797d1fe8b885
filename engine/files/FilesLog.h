#pragma once

// How the files module reports. It goes through the running engine's log and event log;
// without a context (a store opened before the engine starts, a forked test child) lines go
// to stderr and events are dropped. Internal to engine/files.
#include <string_view>

#include "engine/base/EventLog.h"
#include "engine/base/Log.h"

namespace engine::files_detail {

void log(LogLevel level, std::string_view tag, std::string_view text);
// Logs a line only the first time it is seen (a setting read with the wrong type each frame).
void logOnce(LogLevel level, std::string_view tag, std::string_view text);
void record(std::string_view kind, const EventLog::Record& fields = EventLog::Record::object());

}  // namespace engine::files_detail
