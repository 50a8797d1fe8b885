// The desktop program in a virtual X display: its window must show what the headless runner
// draws at the same size. Xvfb writes its screen to a file (-fbdir), which is read back here.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, not an exception, so a screen that was never
// copied is caught by the size check in readXwdScreen.
std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::string readText(const fs::path& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Reads four bytes with the highest first: 00 00 01 2C gives 300. Each byte is widened before its
// shift, because a uint8_t would be promoted to a signed int, which a shift by 24 can overflow.
// Nothing checks the range, so the caller must know that `at + 3` lies inside `b`.
uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

// The screen of an Xvfb -fbdir file (XWD, 32 bits a pixel) as opaque RGBA.
std::optional<engine::Image> readXwdScreen(const std::vector<uint8_t>& b) {
    // The last header field read below ends at byte 79, so this length covers every be32 call.
    if (b.size() < 100) return std::nullopt;
    uint32_t headerSize = be32(b, 0), width = be32(b, 16), height = be32(b, 20);
    uint32_t byteOrder = be32(b, 28), bitsPerPixel = be32(b, 44), bytesPerLine = be32(b, 48);
    uint32_t colors = be32(b, 76);
    // The pixels follow the header and a colour table of 12 bytes an entry. With a header of 160
    // bytes and 256 colours they would start at 160 + 3072 = 3232. The size_t factor keeps the
    // product from wrapping at 32 bits.
    size_t start = headerSize + size_t{colors} * 12;
    // A file shorter than its own header promises is refused here, before its rows are indexed.
    if (bitsPerPixel != 32 || start + size_t{bytesPerLine} * height > b.size()) return std::nullopt;
    engine::Image image{static_cast<int>(width), static_cast<int>(height), {}};
    image.pixels.reserve(size_t{width} * height * 4);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // Rows are stepped by bytesPerLine, not by width * 4, because a row may end in
            // padding.
            const uint8_t* p = &b[start + size_t{y} * bytesPerLine + size_t{x} * 4];
            // Byte order 0 puts the lowest byte first. Either branch leaves red in bits 16 to 23,
            // green in 8 to 15 and blue in 0 to 7: the bytes 30 20 10 00 in order 0 give
            // 0x00102030, so red is 0x10 and blue 0x30.
            uint32_t v =
                byteOrder == 0
                    ? (uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0])
                    : (uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]);
            image.pixels.insert(image.pixels.end(),
                                {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                                 static_cast<uint8_t>(v), 255});
        }
    }
    return image;
}

TEST(DesktopWindow, ShowsTheSameFrameAsTheRunner) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    fs::path dir = fs::temp_directory_path() / ("glam-desktop-" + std::to_string(::getpid()));
    // A screenshot left by an earlier process with the same id would end the shell's waiting loop
    // at once, so the folder has to start empty.
    fs::remove_all(dir);
    fs::create_directories(dir / "fb");
    constexpr int kScreenW = 300, kScreenH = 520, kW = 160, kH = 240, kFrame = 20;

    // The program holds still after frame 20; its screenshot file says that frame is shown.
    std::ostringstream cmd;
    // The program runs in the background while the shell polls for a non-empty screenshot, at most
    // 200 times 0.05 s, or about 10 s. Half a second more lets the frame reach the X screen, and
    // the copy is made before the kill, while the window still exists. The last command is `wait
    // $pid`, so its status becomes that of the whole line: the assertion below also demands that
    // the program ends with 0 when it is told to terminate.
    cmd << "xvfb-run -a -s '-screen 0 " << kScreenW << "x" << kScreenH << "x24 -fbdir "
        << (dir / "fb").string() << "' sh -c '" << GLAM_DESKTOP << " --size " << kW << "x" << kH
        << " --seed 1 --fixed-clock --stop-after " << kFrame << " --screenshot-after " << kFrame
        << " " << (dir / "desktop.png").string() << " --data " << (dir / "data").string()
        << " & pid=$!; i=0; while [ ! -s " << (dir / "desktop.png").string()
        << " ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; sleep 0.5; cp "
        << (dir / "fb/Xvfb_screen0").string() << " " << (dir / "screen.xwd").string()
        << "; kill $pid; wait $pid' >" << (dir / "log.txt").string() << " 2>&1";
    ASSERT_EQ(std::system(cmd.str().c_str()), 0) << cmd.str();

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // script before the runner opens it.
    std::ofstream(dir / "frame.run") << "frames " << kFrame << "\nshot runner.png\n";
    std::string run = std::string(GLAM_RUNNER) + " " + (dir / "frame.run").string() + " --out " +
                      (dir / "out").string() + " --size " + std::to_string(kW) + "x" +
                      std::to_string(kH) + " 2>/dev/null";
    ASSERT_EQ(std::system(run.c_str()), 0);

    auto runnerPng = readBytes(dir / "out/runner.png");
    auto runner = engine::decodePng(runnerPng);
    ASSERT_TRUE(runner);
    EXPECT_EQ(readBytes(dir / "desktop.png"), runnerPng);  // the same frame drawn

    auto screen = readXwdScreen(readBytes(dir / "screen.xwd"));
    ASSERT_TRUE(screen);
    // Here left is (300 - 160) / 2 = 70 and top is (520 - 240) / 2 = 140.
    int left = (kScreenW - kW) / 2, top = (kScreenH - kH) / 2;  // the window is centred
    int worst = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            for (int c = 0; c < 3; ++c) {
                // Both images are indexed by the constants, so the runner's frame must be exactly
                // kW wide. Pixel (0, 0) of the frame is compared with (70, 140) of the screen.
                // Alpha is left out, as readXwdScreen sets it to 255 itself.
                int want = runner->pixels[(size_t(y) * kW + x) * 4 + c];
                int got = screen->pixels[(size_t(y + top) * kScreenW + x + left) * 4 + c];
                worst = std::max(worst, std::abs(want - got));
            }
        }
    }
    // The largest difference in a single channel decides, so one bad pixel is enough to fail and
    // is not averaged away. A difference of 1 passes and 2 does not.
    EXPECT_LE(worst, 1) << "the window differs from the runner's frame";
    // A failed ASSERT returns before this line, so the log and the images of such a run stay on
    // disk.
    fs::remove_all(dir);
}

// The mean colour of a block of `image` (RGB).
std::array<double, 3> meanColour(const engine::Image& image, int x0, int y0, int w, int h) {
    // The block must lie inside the image and must not be empty: the coordinates are not clamped,
    // and the sum is divided by w * h.
    std::array<double, 3> sum{};
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            for (int c = 0; c < 3; ++c)
                sum[c] += image.pixels[(size_t(y) * image.width + x) * 4 + c];
        }
    }
    for (double& v : sum) v /= double(w) * h;
    return sum;
}

// Shows the game at `gameW` x `gameH` pixels in each window of `windows` in turn, in one
// virtual screen (one X server: `xvfb-run -a` picks its display by looking, so servers
// started one after another may race with others on the machine), each until its frame 20
// is up; that frame's screenshot and the screen are kept in dir/N/.
bool runInWindows(const fs::path& dir, int gameW, int gameH,
                  const std::vector<std::pair<int, int>>& windows, int screenW, int screenH) {
    fs::remove_all(dir);
    fs::create_directories(dir / "fb");
    constexpr int kFrame = 20;
    std::ofstream script(dir / "play.sh");
    for (size_t n = 0; n < windows.size(); ++n) {
        fs::path out = dir / std::to_string(n);
        fs::create_directories(out);
        script << GLAM_DESKTOP << " --size " << gameW << "x" << gameH << " --window "
               << windows[n].first << "x" << windows[n].second
               << " --seed 1 --fixed-clock --stop-after " << kFrame << " --screenshot-after "
               << kFrame << " " << (out / "desktop.png").string() << " --data "
               << (out / "data").string() << " & pid=$!\ni=0; while [ ! -s "
               << (out / "desktop.png").string()
               << " ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done; sleep 0.5\ncp "
               << (dir / "fb/Xvfb_screen0").string() << " " << (out / "screen.xwd").string()
               << "\nkill $pid; wait $pid\n";
    }
    script.close();
    std::ostringstream cmd;
    cmd << "xvfb-run -a -s '-screen 0 " << screenW << "x" << screenH << "x24 -fbdir "
        << (dir / "fb").string() << "' sh " << (dir / "play.sh").string() << " >"
        << (dir / "log.txt").string() << " 2>&1";
    return std::system(cmd.str().c_str()) == 0;
}

// A window of any size shows the whole game at the largest scale that fits, centred between
// black bars, and the program's own screenshot is the game's frame at its own size. Each
// window is compared with the runner's frame of the same game size, block by block: a frame
// drawn zoomed or squeezed into a corner shows other colours in most blocks.
TEST(DesktopWindow, AnyWindowShowsTheWholeGameCentredBetweenBars) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    fs::path dir = fs::temp_directory_path() / ("glam-letterbox-" + std::to_string(::getpid()));
    constexpr int kW = 160, kH = 240, kScreenW = 700, kScreenH = 700;

    fs::create_directories(dir);
    std::ofstream(dir / "frame.run") << "frames 20\nshot runner.png\n";
    std::string runner = std::string(GLAM_RUNNER) + " " + (dir / "frame.run").string() + " --out " +
                         (dir / "out").string() + " --size " + std::to_string(kW) + "x" +
                         std::to_string(kH) + " 2>/dev/null";
    ASSERT_EQ(std::system(runner.c_str()), 0);
    auto runnerPng = readBytes(dir / "out/runner.png");
    auto want = engine::decodePng(runnerPng);
    ASSERT_TRUE(want);

    struct Case {
        const char* what;
        int windowW, windowH;
        int boxX, boxY, boxW, boxH;  // where the game lands in the window
    };
    const Case cases[] = {
        {"larger, the same shape", 480, 660, 20, 0, 440, 660},
        {"smaller", 120, 180, 0, 0, 120, 180},
        {"wider", 600, 300, 200, 0, 200, 300},
        {"taller", 160, 480, 0, 120, 160, 240},
        {"square", 500, 500, 83, 0, 333, 500},
    };
    const auto black = std::array<double, 3>{0, 0, 0};
    std::vector<std::pair<int, int>> windows;
    for (const Case& c : cases) windows.emplace_back(c.windowW, c.windowH);
    ASSERT_TRUE(runInWindows(dir / "run", kW, kH, windows, kScreenW, kScreenH))
        << readText(dir / "run/log.txt");
    for (size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        SCOPED_TRACE(c.what);
        fs::path out = dir / "run" / std::to_string(n);
        auto frame = engine::decodePng(readBytes(out / "desktop.png"));
        auto screen = readXwdScreen(readBytes(out / "screen.xwd"));
        ASSERT_TRUE(frame && screen) << readText(dir / "run/log.txt");
        EXPECT_EQ(readBytes(out / "desktop.png"), runnerPng) << "the screenshot is the frame";
        int left = (kScreenW - c.windowW) / 2 + c.boxX, top = (kScreenH - c.windowH) / 2 + c.boxY;
        // The game's picture: a 4 x 4 grid of blocks, the corners among them.
        constexpr int kGrid = 4;
        for (int gy = 0; gy < kGrid; ++gy) {
            for (int gx = 0; gx < kGrid; ++gx) {
                auto frameBlock =
                    meanColour(*want, gx * kW / kGrid, gy * kH / kGrid, kW / kGrid, kH / kGrid);
                int bw = c.boxW / kGrid, bh = c.boxH / kGrid;
                auto shown = meanColour(*screen, left + gx * c.boxW / kGrid,
                                        top + gy * c.boxH / kGrid, bw, bh);
                for (int k = 0; k < 3; ++k)
                    EXPECT_NEAR(shown[k], frameBlock[k], 4.0) << "block " << gx << "," << gy;
            }
        }
        // The bars: the window's rest on either side of the box.
        int windowLeft = (kScreenW - c.windowW) / 2, windowTop = (kScreenH - c.windowH) / 2;
        if (c.boxX > 0) {
            EXPECT_EQ(meanColour(*screen, windowLeft, windowTop, c.boxX, c.windowH), black);
            EXPECT_EQ(meanColour(*screen, left + c.boxW, windowTop, c.windowW - c.boxX - c.boxW,
                                 c.windowH),
                      black);
        }
        if (c.boxY > 0) {
            EXPECT_EQ(meanColour(*screen, windowLeft, windowTop, c.windowW, c.boxY), black);
            EXPECT_EQ(meanColour(*screen, windowLeft, top + c.boxH, c.windowW,
                                 c.windowH - c.boxY - c.boxH),
                      black);
        }
    }
    fs::remove_all(dir);
}

// Gives each test an empty folder of its own. A test builds a command line with desktop(), passes
// it to run(), and then reads the exit status and what was left in `errors`.
class DesktopStart : public ::testing::Test {
protected:
    DesktopStart()
        : dir_(fs::temp_directory_path() / ("glam-start-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~DesktopStart() override { fs::remove_all(dir_); }

    // Runs `command` (stderr kept in `errors`); returns its exit status.
    int run(const std::string& command) {
        // The sanitizer build's leak checker would add its own summary to the lines counted.
        std::string cmd = "LSAN_OPTIONS=\"${LSAN_OPTIONS}:print_suppressions=0\" " + command +
                          " 2>" + (dir_ / "err.txt").string() + " >/dev/null";
        // `command` must be a single simple shell command, since the variable in front and the
        // redirections behind would bind to just one part of a longer one.
        int status = std::system(cmd.c_str());
        errors = readText(dir_ / "err.txt");
        // std::system returns a wait status, which has to be decoded. An abnormal end gives 128,
        // which matches none of the statuses these tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    }
    std::string desktop(const std::string& options) const {
        return std::string(GLAM_DESKTOP) + " --data " + (dir_ / "data").string() + " " + options;
    }

    fs::path dir_;
    std::string errors;
};

TEST_F(DesktopStart, WithoutASizeTheWindowFitsASmallDisplayAndTheTerminalStaysQuiet) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
    fs::path shot = dir_ / "shot.png";
    // No sound device is set up here either (SDL_AUDIODRIVER unset, no sound server).
    int status = run("env -u SDL_AUDIODRIVER xvfb-run -a -s '-screen 0 1366x768x24' " +
                     desktop("--fixed-clock --frames 3 --screenshot-after 2 " + shot.string()));
    ASSERT_EQ(status, 0) << errors;
    auto image = engine::decodePng(readBytes(shot));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 480);
    EXPECT_EQ(image->height, 720);  // 768 high, with room for a title bar
    // Only our own lines: where the log goes, and sound if there is no device.
    EXPECT_EQ(errors.find("ALSA lib"), std::string::npos) << errors;
    EXPECT_LE(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
}

TEST_F(DesktopStart, StartsThatCannotWorkSayWhyInOneLine) {
    struct Case {
        std::string command;
        int status;
        const char* message;
    };
    // Bad options and a missing folder end with 2, a display that cannot be opened with 3. The
    // display cases also unset the Wayland and SDL driver variables, so that SDL is not steered to
    // another display by the environment.
    const Case cases[] = {
        {desktop("--size 1280x800"), 2, "--size is landscape; the game is portrait"},
        {desktop("--assets " + (dir_ / "nowhere").string()), 2, "no asset folder at"},
        {"env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9871 " + desktop(""), 3,
         "cannot open the display \":9871\""},
        {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + desktop(""), 3,
         "cannot open a display"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(run(c.command), c.status) << errors;
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(errors.rfind("glamparlor: ", 0), 0u) << errors;
        if (c.status == 3) {
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
        }
    }
}

}  // namespace
