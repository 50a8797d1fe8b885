/*
 * Turns script text into commands one line at a time, keeping count of what the script asks for.
 * ScriptReader::next() reads a line, splits it into words, gives the run's settings to header()
 * and other lines to a LineParser, then holds a good command against the limits in accept().
 * Errors travel up as strings, an empty one meaning success. The words are views into the reader's
 * line buffer, so they hold only until the next line is read; what a command keeps from them is
 * copied into its own strings.
 */
#include "hosts/runner/Script.h"

#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/base/ValueJson.h"
#include "hosts/runner/RunPlan.h"

namespace runner {
namespace {

using Kind = Command::Kind;

struct Word {
    std::string_view text;
    // Lets a reply cut its JSON out of the raw line, blanks included, instead of gluing words
    // together.
    size_t offset;  // where it starts in the line
};

// Splits a line into words, dropping a comment: '#' at the start of a word.
std::vector<Word> splitWords(std::string_view line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        // Tested only where a word begins, so `down#1` stays one word while `down #1` ends after
        // `down`.
        if (i >= line.size() || line[i] == '#') break;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        words.push_back({line.substr(start, i - start), start});
    }
    return words;
}

// The keys view string literals, so they stay valid for the whole run. KeyPress has no word of its
// own: arguments() picks it when `key back` is followed by down or up.
const std::map<std::string_view, Kind, std::less<>>& commandNames() {
    static const std::map<std::string_view, Kind, std::less<>> names = {
        {"wait", Kind::Wait},
        {"frames", Kind::Frames},
        {"tap", Kind::Tap},
        {"down", Kind::Down},
        {"move", Kind::Move},
        {"up", Kind::Up},
        {"drag", Kind::Drag},
        {"key", Kind::Key},
        {"reply", Kind::Reply},
        {"offline", Kind::Offline},
        {"background", Kind::Background},
        {"foreground", Kind::Foreground},
        {"shot", Kind::Shot},
        {"relaunch", Kind::Relaunch},
    };
    return names;
}

bool takesFinger(Kind k) {
    return k == Kind::Tap || k == Kind::Down || k == Kind::Move || k == Kind::Up || k == Kind::Drag;
}

// Goes by the kind alone, so even `wait 0` closes the part of the script where settings may stand.
// Down, Move and Up only queue an event, so a setting may still follow them.
bool advancesTime(Kind k) {
    return k == Kind::Wait || k == Kind::Frames || k == Kind::Tap || k == Kind::Drag ||
           k == Kind::Key;
}

// Parses one line into `out`; returns an error message, empty when the line is good.
class LineParser {
public:
    LineParser(std::string_view line, std::vector<Word> words)
        : line_(line), words_(std::move(words)) {}

    // Needs at least one word, which next() ensures by skipping blank lines. After an error `out`
    // may be half filled, so the caller must drop it.
    std::string command(Command& out) {
        std::string_view word = words_[0].text;
        // `tap#2` gives the base `tap` and finger 2. Without a '#', find() returns npos and the
        // base is the whole word, so the sizes below match and the finger stays 0.
        std::string_view base = word.substr(0, word.find('#'));
        auto it = commandNames().find(base);
        if (it == commandNames().end()) return engine::str("unknown command \"", word, "\"");
        out.kind = it->second;
        if (base.size() != word.size()) {
            if (!takesFinger(out.kind)) return engine::str("\"", base, "\" takes no finger number");
            auto finger = host::parseUnsigned(word.substr(base.size() + 1), 9);
            if (!finger) return engine::str("finger number in \"", word, "\" must be 0 to 9");
            out.finger = static_cast<int>(*finger);
        }
        return arguments(out, base);
    }

private:
    // Each case checks the number of words before it reads them by index, since words_ has no
    // entry for an argument left out.
    std::string arguments(Command& out, std::string_view name) {
        switch (out.kind) {
            case Kind::Wait:
                return seconds(out, name, 1);
            case Kind::Frames: {
                if (auto e = count(name, 1, "N"); !e.empty()) return e;
                auto n = host::parseUnsigned(words_[1].text, 1'000'000'000);
                if (!n)
                    return engine::str("frames needs a whole number of frames, not \"",
                                       words_[1].text, "\"");
                out.frames = *n;
                return {};
            }
            case Kind::Tap:
            case Kind::Down:
            case Kind::Move:
            case Kind::Up: {
                if (auto e = count(name, 2, "X Y"); !e.empty()) return e;
                return point(1, out.point);
            }
            case Kind::Drag: {
                // In `drag 10 20 30 40 0.5` words 1 and 2 are the start, 3 and 4 the end, and 5
                // the seconds.
                if (auto e = count(name, 5, "X1 Y1 X2 Y2 SECONDS"); !e.empty()) return e;
                if (auto e = point(1, out.point); !e.empty()) return e;
                if (auto e = point(3, out.to); !e.empty()) return e;
                return seconds(out, name, 5);
            }
            case Kind::Key: {
                // Three words ending in down or up skip the count. Any other form must have
                // exactly one argument, so `key back left` fails here with the usage text.
                if (words_.size() != 3 || (words_[2].text != "down" && words_[2].text != "up")) {
                    if (auto e = count(name, 1, "back [down|up]"); !e.empty()) return e;
                }
                if (words_[1].text != "back") {
                    return engine::str("unknown key \"", words_[1].text, "\" (known: back)");
                }
                if (words_.size() == 3) {
                    // From here on the command is a single key event, which no longer counts as
                    // advancing time.
                    out.kind = Kind::KeyPress;
                    out.on = words_[2].text == "down";
                }
                return {};
            }
            case Kind::KeyPress:
                return "unhandled command";
            case Kind::Reply:
                return reply(out);
            case Kind::Offline: {
                if (auto e = count(name, 1, "on|off"); !e.empty()) return e;
                if (words_[1].text != "on" && words_[1].text != "off") {
                    return engine::str("offline needs on or off, not \"", words_[1].text, "\"");
                }
                out.on = words_[1].text == "on";
                return {};
            }
            case Kind::Background:
            case Kind::Foreground:
            case Kind::Relaunch:
                return count(name, 0, "");
            case Kind::Shot:
                return shot(out, name);
        }
        return "unhandled command";
    }

    std::string count(std::string_view name, size_t n, std::string_view usage) {
        // The command word itself is not an argument: `tap 5` has two words but one argument, and
        // fails against n = 2.
        if (words_.size() - 1 == n) return {};
        if (n == 0) return engine::str(name, " takes no arguments");
        return engine::str(name, " needs ", n, n == 1 ? " argument: " : " arguments: ", name, " ",
                           usage);
    }

    std::string number(size_t i, double& out) {
        auto v = host::parseNumber(words_[i].text);
        if (!v) return engine::str("\"", words_[i].text, "\" is not a number");
        out = *v;
        return {};
    }

    // Reads the words at i and i + 1, and writes `out` only when both are numbers. The caller must
    // have checked that both exist.
    std::string point(size_t i, engine::Vec2& out) {
        double x = 0, y = 0;
        if (auto e = number(i, x); !e.empty()) return e;
        if (auto e = number(i + 1, y); !e.empty()) return e;
        out = {static_cast<float>(x), static_cast<float>(y)};
        return {};
    }

    // Wait arrives here straight from the switch, so its words are counted here; Drag has already
    // counted its five.
    std::string seconds(Command& out, std::string_view name, size_t i) {
        if (out.kind == Kind::Wait) {
            if (auto e = count(name, 1, "SECONDS"); !e.empty()) return e;
        }
        if (auto e = number(i, out.seconds); !e.empty()) return e;
        if (out.seconds < 0) return engine::str(name, " needs seconds of 0 or more");
        // Exactly 86400 s still passes, which is 5,184,000 frames at 60 a second.
        if (out.seconds > 24 * 3600) return engine::str(name, " of more than a day");
        return {};
    }

    std::string reply(Command& out) {
        if (words_.size() < 3)
            return "reply needs a handler name and a JSON value: reply NAME JSON";
        out.name = std::string(words_[1].text);
        // Runs to the end of the line, past any '#' at which splitWords() stopped, because that
        // '#' may lie inside a JSON text.
        std::string_view json = line_.substr(words_[2].offset);
        // Read once: the value's own texts may hold " #", so its end is found by reading it,
        // and only blanks or a comment may follow.
        engine::JsonRead read = engine::readJsonValue(json);
        if (read.value) {
            std::string_view rest = json.substr(read.end);
            size_t word = rest.find_first_not_of(" \t\r");
            // A comment needs a blank before it, as elsewhere: after the value 5, ` # note` is
            // accepted, but `#note` touches the value (word is 0) and is refused.
            if (word == std::string_view::npos || (rest[word] == '#' && word > 0))
                return out.value = std::move(*read.value), std::string();
            read.error = "not valid JSON";
        }
        return engine::str("reply value is ", read.error, ": ", json);
    }

    std::string shot(Command& out, std::string_view name) {
        if (auto e = count(name, 1, "NAME.png"); !e.empty()) return e;
        std::string_view file = words_[1].text;
        // The length test comes first, so the substr() and file[0] are reached only with more than
        // four characters. It also refuses a bare `.png`.
        bool plain = file.size() > 4 && file.substr(file.size() - 4) == ".png" && file[0] != '.';
        for (char c : file) {
            // No path separator gets through, so the picture lands directly in the output folder.
            plain = plain && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' ||
                              c == '_');
        }
        if (!plain) {
            return engine::str(
                "shot needs a plain file name ending in .png (letters, digits, "
                ". - _), not \"",
                file, "\"");
        }
        out.name = std::string(file);
        return {};
    }

    std::string_view line_;
    std::vector<Word> words_;
};

// `size W H` and `seed N`: settings of the run rather than steps of it.
std::string header(const std::vector<Word>& words, ScriptSettings& script) {
    std::string_view name = words[0].text;
    if (name == "size") {
        if (words.size() != 3) return "size needs 2 arguments: size W H";
        auto w = host::parseUnsigned(words[1].text, 16384);
        auto h = host::parseUnsigned(words[2].text, 16384);
        if (!w || !h || *w == 0 || *h == 0) return "size needs two whole numbers from 1 to 16384";
        script.size = host::PixelSize{static_cast<int>(*w), static_cast<int>(*h)};
        return {};
    }
    if (name == "max-time") {
        if (words.size() != 2) return "max-time needs 1 argument: max-time SECONDS";
        auto seconds = host::parseNumber(words[1].text);
        // Written as a negated comparison so that a NaN is refused too.
        if (!seconds || !(*seconds > 0)) return "max-time needs seconds above 0";
        script.maxSeconds = *seconds;
        return {};
    }
    if (words.size() != 2) return "seed needs 1 argument: seed N";
    auto seed = host::parseUnsigned(words[1].text, 0xFFFFFFFFu);
    if (!seed) return "seed needs a whole number from 0 to 4294967295";
    script.seed = static_cast<uint32_t>(*seed);
    return {};
}

}  // namespace

uint64_t framesFor(double seconds) {
    // Rounds to the nearest frame: 0.5 s gives 30, 0.01 s gives 1 (from 0.6) and 0.008 s gives 0
    // (from 0.48).
    double frames = std::round(seconds * 60.0);
    // Also catches NaN, which must not reach the cast below.
    if (!(frames > 0)) return 0;
    // Converting a double too large for the integer is undefined, so the cut lies just under 2^64,
    // about 1.845e19. No 64-bit frame count exceeds the maximum returned.
    if (frames >= 1.8e19) return std::numeric_limits<uint64_t>::max();  // a limit of "never"
    return static_cast<uint64_t>(frames);
}

// Keeps a reference to the stream, which must outlive the reader.
ScriptReader::ScriptReader(std::istream& in, ScriptLimits limits)
    : in_(in), limits_(std::move(limits)) {}

double ScriptReader::limitSeconds() const {
    return limits_.maxSeconds.value_or(settings_.maxSeconds.value_or(kDefaultMaxSeconds));
}

// One line into line_, without its end; false at the end of the stream. A line over the limit
// is read to its end but not kept.
bool ScriptReader::readLine() {
    line_.clear();
    lineTooLong_ = false;
    std::streambuf* buffer = in_.rdbuf();
    if (!buffer) return false;
    bool any = false;
    // The result stays an int until it has been compared with eof, so that a byte of 0xFF is not
    // taken for the end of the stream.
    for (int c; (c = buffer->sbumpc()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        if (line_.size() < limits_.maxLineBytes) {
            line_.push_back(static_cast<char>(c));
        } else {
            lineTooLong_ = true;
        }
    }
    // True for a last line without a newline. After a final newline nothing more is read, so no
    // extra empty line is reported.
    return any;
}

void ScriptReader::error(std::string message) {
    errors_.push_back({lineNumber_, std::move(message)});
    // gaveUp_ is set only for too many bad lines; a broken limit goes through stop(), which leaves
    // it false.
    if (errors_.size() >= kMaxScriptErrors) stopped_ = gaveUp_ = true;
}

void ScriptReader::stop(std::string message) {
    errors_.push_back({lineNumber_, std::move(message)});
    stopped_ = true;
}

std::optional<Command> ScriptReader::next() {
    while (!stopped_ && readLine()) {
        // Counts blank, comment and overlong lines too, so that the numbers in errors match the
        // text.
        ++lineNumber_;
        if (lineTooLong_) {
            error(engine::str("line longer than ", limits_.maxLineBytes, " bytes"));
            continue;
        }
        std::string_view line = line_;
        // Lets scripts with CRLF line ends through.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<Word> words = splitWords(line);
        if (words.empty()) continue;

        if (words[0].text == "size" || words[0].text == "seed" || words[0].text == "max-time") {
            // Line numbers start at 1, so 0 means that no command has advanced time yet.
            if (firstTimeLine_) {
                error(engine::str(words[0].text,
                                  " must come before the first command that advances time (line ",
                                  firstTimeLine_, ")"));
            } else if (auto e = header(words, settings_); !e.empty()) {
                error(std::move(e));
            }
            continue;
        }
        Command command{};
        command.line = lineNumber_;
        if (auto e = LineParser(line, words).command(command); !e.empty()) {
            error(std::move(e));
            continue;
        }
        // When accept() returns nothing it has called stop(), so the loop ends instead of going on
        // to the next line.
        if (auto accepted = accept(std::move(command))) return accepted;
    }
    return std::nullopt;
}

// Counts a good command against the limits; nothing when it breaks one.
std::optional<Command> ScriptReader::accept(Command command) {
    if (advancesTime(command.kind) && !firstTimeLine_) firstTimeLine_ = lineNumber_;
    uint64_t frames = framesOf(command);
    if (++commands_ > limits_.maxCommands) {
        stop(engine::str("more than ", limits_.maxCommands, " commands"));
        return std::nullopt;
    }
    // Counts the current run of commands without frames; one that has frames starts the count
    // again at 0.
    withoutFrames_ = frames ? 0 : withoutFrames_ + 1;
    if (withoutFrames_ > limits_.maxCommandsWithoutFrames) {
        stop(engine::str("more than ", limits_.maxCommandsWithoutFrames,
                         " commands in a row without a frame between them"));
        return std::nullopt;
    }
    frames_ += frames;
    // Under the default of 3600 s the total may reach 216,000 frames, and the command that goes
    // past it is refused whole. The script's own limit is settled by now, since `max-time` may not
    // follow a command that advances time.
    if (limits_.limitTime && frames_ > framesFor(limitSeconds())) {
        stop(engine::str("the game time passes the limit of ", limitSeconds(),
                         " s here (--max-time SECONDS raises it)"));
        return std::nullopt;
    }
    if (command.kind == Kind::Shot) ++shots_;
    return command;
}

void ScriptReader::skipToEnd() {
    // Each command still goes through next(), so errors, settings and totals are filled in just as
    // when playing.
    while (next()) {
    }
}

ParseResult parseScript(std::string_view text) {
    std::istringstream in{std::string(text)};
    ScriptReader reader(in, ScriptLimits::none());
    Script script;
    while (auto command = reader.next()) script.commands.push_back(std::move(*command));
    if (!reader.ok()) return {std::nullopt, reader.errors().front(), reader.errors()};
    // Copies only the settings part of the script and leaves its commands alone. It waits until
    // the reading is done because the reader fills the settings line by line.
    static_cast<ScriptSettings&>(script) = reader.settings();
    return {std::move(script), {}, {}};
}

}  // namespace runner
