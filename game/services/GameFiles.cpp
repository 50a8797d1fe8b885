/*
 * Looks up the game's data files through the running engine's file system, keeping no result
 * between calls.
 */
#include "game/services/GameFiles.h"

#include "engine/core/Context.h"
#include "engine/files/FileSystem.h"
#include "engine/files/Plist.h"

std::optional<engine::Value> GameFiles::readPlist(std::string_view path) {
    // The engine:: prefix is needed: a bare readPlist would name this method itself.
    return engine::readPlist(engine::Context::current().files(), path);
}

bool GameFiles::exists(std::string_view path) {
    return engine::Context::current().files().exists(path);
}
