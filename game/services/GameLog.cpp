/*
 * Passes each line, with its tag and level, straight to the running engine's log. Nothing is held
 * back or filtered here, and the log is looked up per call, so an engine must be running.
 */
#include "game/services/GameLog.h"

#include "engine/base/Log.h"
#include "engine/core/Context.h"

namespace {

engine::Log& log() {
    return engine::Context::current().log();
}

}  // namespace

void GameLog::debug(std::string_view tag, std::string_view text) {
    log().debug(tag, text);
}
void GameLog::info(std::string_view tag, std::string_view text) {
    log().info(tag, text);
}
void GameLog::warning(std::string_view tag, std::string_view text) {
    log().warning(tag, text);
}
void GameLog::error(std::string_view tag, std::string_view text) {
    log().error(tag, text);
}
