// What the runner prints: text from outside made printable, progress and the summary line.
#include <gtest/gtest.h>

#include <cstdio>

#include "hosts/common/Printable.h"
#include "hosts/runner/ProgressReport.h"
#include "hosts/runner/RunPlan.h"

namespace {

using namespace std::chrono_literals;

TEST(Printable, EscapesUnprintableBytesAndCutsLongText) {
    struct Case {
        std::string in;
        size_t max;
        std::string out;
    };
    // The length is passed for "a\0b" because a plain literal would stop at the zero byte. Bytes
    // above ASCII are escaped one by one, so the two bytes of an accented letter give two escapes.
    // The last case keeps 10 of 1000 characters and reports the other 990.
    const Case cases[] = {
        {"tap 1 2", 160, "tap 1 2"},
        {std::string("a\0b", 3), 160, "a\\x00b"},
        {"\x1b[2Jclear", 160, "\\x1B[2Jclear"},
        {"caf\xc3\xa9\x7f", 160, "caf\\xC3\\xA9\\x7F"},
        {std::string(1000, 'x'), 10, "xxxxxxxxxx... (990 more bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(host::printable(c.in, c.max), c.out);
    }
}

TEST(RunPlan, CountsTheFramesEveryCommandTakes) {
    // A second is 60 frames, so the half-second drag takes 30 and 2 more. A drag of 0 seconds
    // still counts 1 and the same 2.
    auto parsed = runner::parseScript(
        "wait 1\nframes 7\ntap 1 1\nkey back\ndrag 0 0 1 1 0.5\ndrag 0 0 1 1 0\n"
        "down 1 1\nshot a.png\nshot b.png\nreply x {}\n");
    ASSERT_TRUE(parsed.script) << parsed.error.message;
    // 60 + 7 + 2 + 2 + (30 + 2) + (1 + 2); pointer events, shots and replies take none.
    EXPECT_EQ(runner::totalFrames(*parsed.script), 106u);
    EXPECT_EQ(runner::shotCount(*parsed.script), 2u);
}

// Runs `report` against a temporary file and returns what it wrote.
template <typename F>
std::string written(F&& use) {
    std::FILE* file = std::tmpfile();
    use(file);
    std::fflush(file);
    // A stream that was just written must be flushed or repositioned before it is read, and
    // reading has to start at the beginning.
    std::rewind(file);
    std::string text;
    char buffer[256];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, n);
    // Closing also deletes the file, as std::tmpfile made it.
    std::fclose(file);
    return text;
}

TEST(ProgressReport, ALineAboutEveryTwoSecondsAndASummaryAtTheEnd) {
    // Times are offsets from a fixed point, so the result does not depend on how fast the test
    // runs.
    auto t0 = runner::ProgressReport::Clock::time_point{};
    std::string text = written([&](std::FILE* out) {
        // The two seconds count from the last printed line, not from the last call: frame 300
        // comes 1 s after a line and is dropped, frame 800 comes 2.1 s after it and is printed.
        runner::ProgressReport report(1000, true, out, t0);
        report.frame(10, t0 + 500ms);    // too soon
        report.frame(250, t0 + 2s);      // a line
        report.frame(300, t0 + 3s);      // too soon after the last line
        report.frame(800, t0 + 4100ms);  // a line
        report.finished(1000, 3, t0 + 5s);
    });
    EXPECT_EQ(text,
              "progress: frame 250 of 1000 (25%)\n"
              "progress: frame 800 of 1000 (80%)\n"
              "done: 1000 frames, 3 shots, 5.0 s\n");

    std::string quiet = written([&](std::FILE* out) {
        // With false the progress lines stop, though one would be due at 3 s, but the summary
        // stays. A single shot is written in the singular.
        runner::ProgressReport report(1000, false, out, t0);
        report.frame(500, t0 + 3s);
        report.finished(1000, 1, t0 + 4s);
    });
    EXPECT_EQ(quiet, "done: 1000 frames, 1 shot, 4.0 s\n");
}

}  // namespace
