#pragma once

#include <string_view>

#include "engine/base/EventLog.h"
#include "engine/base/Log.h"

namespace engine {

// Reports from code that has no service of its own to report to: the property-list values'
// and the files module's stores (which tests and hosts also open before an engine runs), GL
// checks, shader and render-target failures, the picture codecs' libraries, the platform
// backends' devices. They go to the running engine's log and event log; the context
// (engine/core) carries them there, so that code below it reports without knowing it.

// What becomes of a line when no engine runs.
enum class WithoutEngine { ToStderr, Dropped };

void report(LogLevel level, std::string_view tag, std::string_view text,
            WithoutEngine fallback = WithoutEngine::ToStderr);
// The same, once per distinct line (a check that fails every frame must not flood the log).
void reportOnce(LogLevel level, std::string_view tag, std::string_view text,
                WithoutEngine fallback = WithoutEngine::ToStderr);
// An event for the running engine's event log; dropped when none runs.
void recordEvent(std::string_view kind,
                 const EventLog::Record& fields = EventLog::Record::object());

// Data of an unexpected type, reported once as a warning under the tag "data".
void reportDataOnce(std::string_view text);

}  // namespace engine
