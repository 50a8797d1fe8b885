#pragma once

#include <string_view>

// The game's log lines, on the running engine's log: each with the tag of the part that
// writes it ("makeup", "spa", "catalogue", ...), so a player's report can be read by part.
class GameLog {
public:
    static void debug(std::string_view tag, std::string_view text);
    static void info(std::string_view tag, std::string_view text);
    static void warning(std::string_view tag, std::string_view text);
    static void error(std::string_view tag, std::string_view text);
};
