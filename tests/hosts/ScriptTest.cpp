/*
 * Pins down the runner's script language: which lines parse, what they become, and which message
 * and line number a refused line gives. Short texts go through parseScript, which yields a script
 * or errors. The tests of limits and of the error cap drive a ScriptReader over a stream instead,
 * calling skipToEnd first and asking for its errors or time limit afterwards. EndlessScript gives
 * that reader a stream with no end, so the reader itself has to stop. The tests share no state.
 */
#include "hosts/runner/Script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

namespace {

using runner::Command;
using Kind = Command::Kind;

TEST(Script, ParsesEveryCommand) {
    const char* text =
        "# a comment line\n"
        "size 270 480\n"
        "seed 7   # a trailing comment\n"
        "\n"
        "wait 4.5\n"
        "frames 3\n"
        "tap 530 226\n"
        "down 10 20\n"
        "down#1 30.5 -4\n"
        "move#1 31 -5\n"
        "up#1 32 -6\n"
        "drag 1 2 3 4 0.5\n"
        "key back\n"
        "reply unlockItem {}\n"
        "reply getNetworkStatus {\"Value\": true, \"Note\": \"a #hash\"}  # comment\n"
        "offline on\r\n"
        "background\n"
        "foreground\n"
        "shot final-1.png\n"
        "key back down\n"
        "key back up\n"
        "relaunch\n";
    auto parsed = runner::parseScript(text);
    ASSERT_TRUE(parsed.script) << parsed.error.line << ": " << parsed.error.message;
    const runner::Script& s = *parsed.script;
    ASSERT_TRUE(s.size);
    EXPECT_EQ(*s.size, (host::PixelSize{270, 480}));
    EXPECT_EQ(s.seed, 7u);

    // size and seed fill fields of the script and add no command, so index 0 is the wait. A bare
    // "key back" gives Key, while "key back down" and "key back up" give KeyPress.
    std::vector<Kind> kinds;
    for (const Command& c : s.commands) kinds.push_back(c.kind);
    EXPECT_EQ(kinds,
              (std::vector<Kind>{Kind::Wait, Kind::Frames, Kind::Tap, Kind::Down, Kind::Down,
                                 Kind::Move, Kind::Up, Kind::Drag, Kind::Key, Kind::Reply,
                                 Kind::Reply, Kind::Offline, Kind::Background, Kind::Foreground,
                                 Kind::Shot, Kind::KeyPress, Kind::KeyPress, Kind::Relaunch}));
    EXPECT_EQ(s.commands[0].line, 5);
    // 4.5 s at 60 frames a second is 270 frames.
    EXPECT_EQ(runner::framesFor(s.commands[0].seconds), 270u);
    EXPECT_EQ(s.commands[4].finger, 1);
    EXPECT_EQ(s.commands[4].point, (engine::Vec2{30.5f, -4}));
    EXPECT_EQ(s.commands[7].to, (engine::Vec2{3, 4}));
    // The mark inside the JSON string follows a space, as a comment's does, yet must stay in the
    // value; the real comment after the closing brace is dropped.
    EXPECT_EQ(s.commands[10].value.stringAt("Note"), "a #hash");
    EXPECT_TRUE(s.commands[10].value.boolAt("Value"));
    EXPECT_TRUE(s.commands[11].on);
    EXPECT_EQ(s.commands[14].name, "final-1.png");
    EXPECT_TRUE(s.commands[15].on);  // pressed
    EXPECT_FALSE(s.commands[16].on);
}

TEST(Script, SizeAndSeedMayComeAfterCommandsThatTakeNoTime) {
    // The wait has to stay last: once a command has advanced time, size and seed are refused, as
    // the table of bad lines below shows.
    auto parsed = runner::parseScript("offline on\nreply a {}\nsize 10 20\nseed 1\nwait 1\n");
    ASSERT_TRUE(parsed.script) << parsed.error.message;
    EXPECT_EQ(parsed.script->size, (host::PixelSize{10, 20}));
}

TEST(Script, BadLinesAreReportedWithTheirLineNumber) {
    struct Case {
        const char* text;
        int line;
        const char* message;  // a part of the message
    };
    const Case cases[] = {
        {"jump 1 2", 1, "unknown command \"jump\""},
        {"wait 1\nsize 100 200", 2,
         "size must come before the first command that advances time (line 1)"},
        {"tap 1 2\nseed 4", 2, "seed must come before"},
        {"size 100", 1, "size needs 2 arguments"},
        {"size 0 10", 1, "from 1 to 16384"},
        {"seed -1", 1, "seed needs a whole number"},
        {"seed 4294967296", 1, "seed needs a whole number"},
        {"\n\nwait", 3, "wait needs 1 argument"},
        {"wait soon", 1, "\"soon\" is not a number"},
        {"wait -2", 1, "0 or more"},
        {"frames 1.5", 1, "whole number of frames"},
        {"tap 1", 1, "tap needs 2 arguments: tap X Y"},
        {"tap 1 2 3", 1, "tap needs 2 arguments"},
        {"move x 2", 1, "\"x\" is not a number"},
        {"down#a 1 2", 1, "finger number in \"down#a\" must be 0 to 9"},
        {"down#12 1 2", 1, "must be 0 to 9"},
        {"wait#1 2", 1, "\"wait\" takes no finger number"},
        {"drag 1 2 3 4", 1, "drag needs 5 arguments"},
        {"key home", 1, "unknown key \"home\" (known: back)"},
        {"key back sideways", 1, "key needs 1 argument: key back [down|up]"},
        {"reply", 1, "reply needs a handler name and a JSON value"},
        {"reply unlockItem {oops}", 1, "not valid JSON"},
        {"offline maybe", 1, "offline needs on or off"},
        {"background now", 1, "background takes no arguments"},
        {"relaunch 2", 1, "relaunch takes no arguments"},
        {"shot picture.jpg", 1, "ending in .png"},
        {"shot ../up.png", 1, "plain file name"},
        {"shot", 1, "shot needs 1 argument"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = runner::parseScript(c.text);
        ASSERT_FALSE(parsed.script);
        EXPECT_EQ(parsed.error.line, c.line);
        EXPECT_NE(parsed.error.message.find(c.message), std::string::npos) << parsed.error.message;
    }
}

TEST(Script, EveryBadLineIsReportedUpToTwenty) {
    auto parsed = runner::parseScript("wait 1\njump\ntap 1\nwait 2\nshot x.jpg\n");
    ASSERT_FALSE(parsed.script);
    ASSERT_EQ(parsed.errors.size(), 3u);
    EXPECT_EQ(parsed.errors[0].line, 2);
    EXPECT_EQ(parsed.errors[1].line, 3);
    EXPECT_EQ(parsed.errors[2].line, 5);
    EXPECT_EQ(parsed.error.line, 2);  // the first

    std::string many;
    for (int i = 0; i < 30; ++i) many += "jump\n";
    std::istringstream in(many);
    runner::ScriptReader reader(in, runner::ScriptLimits::none());
    reader.skipToEnd();
    EXPECT_EQ(reader.errors().size(), runner::kMaxScriptErrors);
    EXPECT_TRUE(reader.gaveUp());
    EXPECT_EQ(reader.errors().back().line, 20);
}

TEST(Script, ReplyValuesAreReadOnceWithOnlyACommentAfterThem) {
    struct Case {
        const char* line;
        bool ok;
    };
    // After the value a comment needs a space before its mark, so "{}#" is refused. The bracket
    // and mark inside the quoted string must not end the array early.
    const Case cases[] = {
        {"reply a {\"t\": \"x #y\"} # a comment", true},
        {"reply a [1, \"] #\"]", true},
        {"reply a 5   ", true},
        {"reply a {}#not a comment", false},
        {"reply a {} trailing", false},
        {"reply a {} {}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(runner::parseScript(c.line).script.has_value(), c.ok);
    }
    // Many " #" in a long value cost one read, not one per mark.
    std::string value = "[";
    for (int i = 0; i < 20'000; ++i) value += "\" #\",";
    // The closing 1 follows the last comma, which keeps the array valid and makes 20,000 + 1
    // elements.
    value += "1]";
    auto parsed = runner::parseScript("reply a " + value + " # end\n");
    ASSERT_TRUE(parsed.script) << parsed.error.message;
    EXPECT_EQ(parsed.script->commands[0].value.asVector().size(), 20'001u);

    // The brackets are never closed, so the text is bad JSON anyway; the message proves that the
    // depth limit stops the parser before it reaches the end.
    auto deep = runner::parseScript("reply a " + std::string(50'000, '[') + "\n");
    ASSERT_FALSE(deep.script);
    EXPECT_NE(deep.error.message.find("nested deeper than 64 levels"), std::string::npos);
}

// An endless script: "tap 1 1" then `extra` lines, over and over, made as it is read.
class EndlessScript : public std::streambuf {
public:
    // The get area points into lines_, not into the moved-from parameter, so lines_ must not
    // change while the stream is read.
    explicit EndlessScript(std::string lines) : lines_(std::move(lines)) {
        setg(lines_.data(), lines_.data(), lines_.data() + lines_.size());
    }

protected:
    // Called when the get area is used up: it rewinds to the start and never returns end of file.
    // lines_ must not be empty, as its first character is the one returned.
    int_type underflow() override {
        setg(lines_.data(), lines_.data(), lines_.data() + lines_.size());
        return traits_type::to_int_type(lines_[0]);
    }

private:
    std::string lines_;
};

// What the reader refuses as it reads, so that no script, however long, costs more than a
// line of memory or runs for ever: each case is read from a stream with no end.
TEST(Script, LimitsStopAStreamAsItIsRead) {
    struct Case {
        const char* name;
        std::string lines;
        runner::ScriptLimits limits;
        const char* message;
        int line;
    };
    runner::ScriptLimits fewCommands;
    fewCommands.maxCommands = 1000;
    runner::ScriptLimits shortLines;
    shortLines.maxLineBytes = 8;
    runner::ScriptLimits minute;
    minute.maxSeconds = 60;
    const Case cases[] = {
        {"game time", "wait 1\n", {}, "the game time passes the limit of 3600 s here", 3601},
        {"--max-time", "wait 1\n", minute, "the limit of 60 s here", 61},
        {"commands", "tap 1 1\n", fewCommands, "more than 1000 commands", 1001},
        {"without frames",
         "move 1 1\n",
         {},
         "more than 100000 commands in a row without a frame",
         100'001},
        {"line length", "move 100 100\n", shortLines, "line longer than 8 bytes", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the stream and the reader, so it is destroyed after them; an istream
        // does not own its buffer.
        EndlessScript source(c.lines);
        std::istream in(&source);
        runner::ScriptReader reader(in, c.limits);
        // Returns only if the reader stops by itself, so a limit that no longer works shows up as
        // a hang here.
        reader.skipToEnd();
        ASSERT_FALSE(reader.errors().empty());
        EXPECT_NE(reader.errors().back().message.find(c.message), std::string::npos)
            << reader.errors().back().message;
        EXPECT_EQ(reader.errors().back().line, c.line);
    }
}

TEST(Script, AScriptsOwnMaxTimeRaisesTheLimitUnlessTheCommandLineGivesOne) {
    // `given` stands for the command line's limit, nullopt when there is none. limitSeconds is
    // asked after skipToEnd because a max-time line counts only once it has been read.
    auto limitFor = [](const std::string& text, std::optional<double> given) {
        std::istringstream in(text);
        runner::ScriptLimits limits;
        limits.maxSeconds = given;
        runner::ScriptReader reader(in, limits);
        reader.skipToEnd();
        return std::make_pair(reader.ok(), reader.limitSeconds());
    };
    // 5000 s is over the default of 3600 but under the script's 7200. In the next case the given
    // 3600 wins over the script's line, so the same wait is refused; in the last, a wait of
    // exactly the default passes.
    EXPECT_EQ(limitFor("max-time 7200\nwait 5000\n", std::nullopt), std::make_pair(true, 7200.0));
    EXPECT_EQ(limitFor("max-time 7200\nwait 5000\n", 3600.0), std::make_pair(false, 3600.0));
    EXPECT_EQ(limitFor("wait 3600\n", std::nullopt), std::make_pair(true, 3600.0));
}

}  // namespace
