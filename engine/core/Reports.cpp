// Where the reports of code below the context go (engine/base/Diagnostics.h): the running
// engine's log and event log, or stderr when none runs.
#include <cstdio>

#include "engine/base/Diagnostics.h"
#include "engine/core/Context.h"

namespace engine {
namespace {

void toStderr(LogLevel level, std::string_view tag, std::string_view text) {
    // A string_view need not end in NUL, so %.*s gets each length explicitly, as the int that
    // printf requires.
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", logLevelName(level), static_cast<int>(tag.size()),
                 tag.data(), static_cast<int>(text.size()), text.data());
}

}  // namespace

// `fallback` matters only when no context is current; any value other than ToStderr then drops the
// message.
void report(LogLevel level, std::string_view tag, std::string_view text, WithoutEngine fallback) {
    if (Context* ctx = Context::currentOrNull()) {
        ctx->log().write(level, tag, text);
    } else if (fallback == WithoutEngine::ToStderr) {
        toStderr(level, tag, text);
    }
}

void reportOnce(LogLevel level, std::string_view tag, std::string_view text,
                WithoutEngine fallback) {
    // The context's log does the remembering, so without a context a repeated report is printed
    // every time.
    if (Context* ctx = Context::currentOrNull()) {
        ctx->log().once(level, tag, text);
    } else if (fallback == WithoutEngine::ToStderr) {
        toStderr(level, tag, text);
    }
}

// Unlike the reports, an event has no stderr fallback: with no current context it is dropped
// silently.
void recordEvent(std::string_view kind, const EventLog::Record& fields) {
    if (Context* ctx = Context::currentOrNull()) ctx->events().record(kind, fields);
}

void reportDataOnce(std::string_view text) {
    reportOnce(LogLevel::Warning, "data", text);
}

}  // namespace engine
