/*
 * Sends the files module's lines and records to the current context, which is looked up again on
 * each call, so output moves to the engine's logs as soon as a context exists.
 */
#include "engine/files/FilesLog.h"

#include <cstdio>

#include "engine/core/Context.h"

namespace engine::files_detail {
namespace {

void toStderr(LogLevel level, std::string_view tag, std::string_view text) {
    // A string_view need not end in NUL, so the lengths are passed as precisions, which printf
    // takes as int.
    std::fprintf(stderr, "[%s] %.*s: %.*s\n", logLevelName(level), static_cast<int>(tag.size()),
                 tag.data(), static_cast<int>(text.size()), text.data());
}

}  // namespace

void log(LogLevel level, std::string_view tag, std::string_view text) {
    if (Context* ctx = Context::currentOrNull()) {
        ctx->log().write(level, tag, text);
    } else {
        toStderr(level, tag, text);
    }
}

// Remembering earlier lines is left to the context's log; the stderr branch keeps no memory.
void logOnce(LogLevel level, std::string_view tag, std::string_view text) {
    if (Context* ctx = Context::currentOrNull()) {
        ctx->log().once(level, tag, text);
    } else {
        toStderr(level, tag, text);
    }
}

void record(std::string_view kind, const EventLog::Record& fields) {
    if (Context* ctx = Context::currentOrNull()) ctx->events().record(kind, fields);
}

}  // namespace engine::files_detail
