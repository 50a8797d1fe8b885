#pragma once

#include <cstdint>
#include <istream>
#include <limits>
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

// What a script says about the run rather than its steps: `size W H`, `seed N` and
// `max-time SECONDS`, which may stand only before the first command that advances time, since
// the window and the random source are made, and the time limit fixed, before the run starts.
struct ScriptSettings {
    std::optional<host::PixelSize> size;
    std::optional<uint32_t> seed;
    // The game time the script says it needs, which lifts the runner's default limit (a
    // script of its own length is no accident); --max-time wins.
    std::optional<double> maxSeconds;
};

// A whole script held in memory: for short texts (tests, the monkey's single lines). The
// runner streams its script through ScriptReader instead.
struct Script : ScriptSettings {
    std::vector<Command> commands;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// The longest game time a script may run unless the user raises it: an hour of frames,
// which no demo needs and which a slip (`wait 86400`) would spend hours on.
constexpr double kDefaultMaxSeconds = 3600;
// Bad lines reported before a reader gives up on a script.
constexpr size_t kMaxScriptErrors = 20;

// What a reader refuses as it reads, so that neither memory nor time grows with a script's
// size: a line longer than any play writes (a reply's JSON value is the longest), more
// commands than hours of recorded play hold, a run of commands without a frame between them
// (each would queue an event for the next frame), and more game time than the limit.
struct ScriptLimits {
    size_t maxLineBytes = size_t(1) << 20;
    uint64_t maxCommands = 10'000'000;
    uint64_t maxCommandsWithoutFrames = 100'000;
    // The time limit: this when given (--max-time), else the script's own, else the default.
    std::optional<double> maxSeconds;
    bool limitTime = true;

    // No limit but the line length: for texts already in memory.
    static ScriptLimits none() {
        ScriptLimits l;
        l.maxCommands = l.maxCommandsWithoutFrames = std::numeric_limits<uint64_t>::max();
        l.limitTime = false;
        return l;
    }
};

// Reads a script from a stream one line at a time and hands out its commands as it goes, so
// that memory stays bounded whatever the script's size. A bad line is recorded in errors()
// and skipped; reading stops for good at kMaxScriptErrors bad lines or at a broken limit
// (recorded with the line that broke it).
class ScriptReader {
public:
    explicit ScriptReader(std::istream& in, ScriptLimits limits = {});

    // The next good command; nothing at the end of the script or once reading has stopped.
    std::optional<Command> next();
    // Reads the rest, keeping nothing: what a script holds is then known before it plays.
    void skipToEnd();

    const std::vector<ScriptError>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }
    // Reading stopped at kMaxScriptErrors bad lines with more of the script unread.
    bool gaveUp() const { return gaveUp_; }
    const ScriptSettings& settings() const { return settings_; }
    // Of the commands handed out so far.
    uint64_t frames() const { return frames_; }
    uint64_t shots() const { return shots_; }
    uint64_t commands() const { return commands_; }
    // The game time limit in force (the default until the script's own is read).
    double limitSeconds() const;

private:
    bool readLine();
    void error(std::string message);
    void stop(std::string message);
    std::optional<Command> accept(Command command);

    std::istream& in_;
    ScriptLimits limits_;
    ScriptSettings settings_;
    std::string line_;
    bool lineTooLong_ = false;
    int lineNumber_ = 0;
    int firstTimeLine_ = 0;  // the first command that advances time
    uint64_t frames_ = 0, shots_ = 0, commands_ = 0, withoutFrames_ = 0;
    std::vector<ScriptError> errors_;
    bool stopped_ = false;
    bool gaveUp_ = false;
};

struct ParseResult {
    std::optional<Script> script;     // set when the whole text is valid
    ScriptError error;                // the first bad line otherwise
    std::vector<ScriptError> errors;  // every bad line (up to kMaxScriptErrors)
};

// Parses a whole text with ScriptLimits::none(): one command a line; '#' at the start of a
// word starts a comment (so `down#1` names the second finger); blank lines are skipped.
ParseResult parseScript(std::string_view text);

// How many 1/60 s frames `seconds` of waiting takes (rounded to the nearest frame).
uint64_t framesFor(double seconds);

}  // namespace runner
