#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "hosts/common/HostOptions.h"

namespace runner {

// One line of a runner script. Points are in reference units (640 x 960, y up).
struct Command {
    enum class Kind {
        Wait,    // seconds
        Frames,  // count
        Tap,     // finger down, one frame, up, one frame
        Down,
        Move,
        Up,
        Drag,      // down at from, moves over `seconds`, up at to
        Key,       // back key pressed, one frame, released, one frame
        KeyPress,  // `key back down` or `key back up`: one key event, with the next frame
        Reply,     // the app's other half answers `name` with `value`
        Offline,   // whether "getNetworkStatus" answers offline
        Background,
        Foreground,
        Shot,      // writes the last frame drawn to `name` (PNG)
        Relaunch,  // the game, ended, starts again on the same folder (a player relaunching)
    };

    Kind kind;
    int line = 0;
    int finger = 0;
    engine::Vec2 point;  // Tap, Down, Move, Up; Drag's start
    engine::Vec2 to;     // Drag's end
    double seconds = 0;  // Wait, Drag
    uint64_t frames = 0;
    std::string name;     // Reply, Shot
    engine::Value value;  // Reply
    bool on = false;      // Offline; KeyPress: pressed
};

struct Script {
    std::vector<Command> commands;
    // From `size W H` and `seed N`, which may stand only before the first command that
    // advances time, since the window and the random source are made before the run starts.
    std::optional<host::PixelSize> size;
    std::optional<uint32_t> seed;
    // From `max-time SECONDS`: the game time the script says it needs, which lifts the
    // runner's default limit (a script of its own length is no accident); --max-time wins.
    std::optional<double> maxSeconds;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

struct ParseResult {
    std::optional<Script> script;  // set when the whole text is valid
    ScriptError error;             // the first bad line otherwise
};

// Parses a whole script: one command a line; '#' at the start of a word starts a comment
// (so `down#1` names the second finger); blank lines are skipped.
ParseResult parseScript(std::string_view text);

// How many 1/60 s frames `seconds` of waiting takes (rounded to the nearest frame).
uint64_t framesFor(double seconds);

}  // namespace runner
