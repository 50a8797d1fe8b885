#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Value.h"

// The game's data files in the running engine's asset tree: the catalogues it reads as
// property lists, and whether an asset is there at all. Pictures go through Art.
class GameFiles {
public:
    // The property list at `path`; nullopt when it cannot be read or parsed (the engine logs
    // why, tag "plist").
    static std::optional<engine::Value> readPlist(std::string_view path);
    // Whether the asset at `path` exists (a refused path is logged and reads as missing).
    static bool exists(std::string_view path);
};
