// Every demo script's play at 640 x 960 (DemoRuns.h) against the event log and screenshots
// checked in under tests/golden/<script>/: a change that shifts what the player
// sees or hears shows up in review as a changed reference. The log is compared in every
// build; pixels only in the plain one (the sanitizer build's compiler may round differently),
// within a small per-channel tolerance for another machine's CPU or Mesa build.
// When a change is intended, `scripts/update-golden` writes the references anew.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "tests/game/scripts/DemoRuns.h"
#include "tests/support/NeedInput.h"

namespace {

namespace fs = std::filesystem;

// What another machine's rasteriser may change: a few levels on any channel, and more on a
// sliver of antialiased edge pixels.
constexpr int kChannelTolerance = 8;
constexpr double kOutlierShare = 0.001;
#ifdef GLAM_GOLDEN_LOG_ONLY
constexpr bool kComparePixels = false;
#else
constexpr bool kComparePixels = true;
#endif

const fs::path kGoldenDir = fs::path(GLAM_SOURCE_DIR) / "tests" / "golden";

bool updating() {
    const char* update = std::getenv("GLAM_UPDATE_GOLDEN");
    return update && *update && std::string(update) != "0";
}

std::vector<std::string> demoScripts() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(glamtest::demoDir())) {
        if (entry.path().extension() == ".run") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

std::vector<uint8_t> readBytes(const fs::path& path) {
    const std::string text = readText(path);
    return {text.begin(), text.end()};
}

// The log's lines, with this run's folders written as placeholders so that paths a message
// may carry read the same on every machine.
std::vector<std::string> logLines(const std::string& text, const fs::path& out) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        for (const auto& [from, to] : {std::pair<std::string, std::string>{out.string(), "<out>"},
                                       {std::string(GLAM_ASSET_DIR), "<assets>"}}) {
            for (size_t at; !from.empty() && (at = line.find(from)) != std::string::npos;)
                line.replace(at, from.size(), to);
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<fs::path> shots(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() == ".png") found.push_back(entry.path().filename());
    }
    std::sort(found.begin(), found.end());
    return found;
}

class GoldenRunTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        GLAM_NEED_INPUT(fs::exists(fs::path(GLAM_ASSET_DIR) / "MainMenu/bg.png"),
                        "the built asset tree at '" << GLAM_ASSET_DIR << "'");
    }
};

void writeReferences(const fs::path& run, const fs::path& golden) {
    fs::remove_all(golden);
    fs::create_directories(golden);
    std::ofstream log(golden / "events.jsonl", std::ios::binary);
    for (const auto& line : logLines(readText(run / "events.jsonl"), run)) log << line << '\n';
    for (const auto& shot : shots(run)) fs::copy(run / shot, golden / shot);
}

// Names the first line that differs, which is where a reviewer starts reading.
void expectSameLog(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    const char* hint = "\n(if the change is intended, run scripts/update-golden)";
    for (size_t i = 0; i < std::min(got.size(), want.size()); ++i) {
        if (got[i] != want[i]) {
            ADD_FAILURE() << "event log line " << i + 1 << " changed\n  now: " << got[i]
                          << "\n  was: " << want[i] << hint;
            return;
        }
    }
    if (got.size() != want.size()) {
        const bool longer = got.size() > want.size();
        ADD_FAILURE() << "the event log has " << got.size() << " lines, its reference "
                      << want.size() << "; first " << (longer ? "new" : "missing")
                      << " line: " << (longer ? got : want)[std::min(got.size(), want.size())]
                      << hint;
    }
}

void expectSamePicture(const fs::path& got, const fs::path& want) {
    std::string error;
    auto a = engine::decodePng(readBytes(got), &error);
    auto b = engine::decodePng(readBytes(want), &error);
    ASSERT_TRUE(a && b) << want.filename() << ": " << error;
    ASSERT_EQ(a->width, b->width) << want.filename();
    ASSERT_EQ(a->height, b->height) << want.filename();
    size_t outliers = 0;
    int worst = 0;
    for (size_t i = 0; i < a->pixels.size(); i += 4) {
        int diff = 0;
        for (size_t c = 0; c < 4; ++c)
            diff = std::max(diff, std::abs(a->pixels[i + c] - b->pixels[i + c]));
        worst = std::max(worst, diff);
        if (diff > kChannelTolerance) ++outliers;
    }
    const size_t allowed = static_cast<size_t>(kOutlierShare * double(a->pixels.size() / 4));
    EXPECT_LE(outliers, allowed) << want.filename() << ": " << outliers
                                 << " pixels differ by more than " << kChannelTolerance
                                 << " (worst " << worst << ")";
}

void expectAsReferences(const fs::path& run, const fs::path& golden) {
    const std::string name = golden.filename().string();
    ASSERT_TRUE(fs::exists(golden / "events.jsonl"))
        << "no references for demo/" << name << ".run; write them with scripts/update-golden";

    expectSameLog(logLines(readText(run / "events.jsonl"), run),
                  logLines(readText(golden / "events.jsonl"), run));

    const auto got = shots(run);
    EXPECT_EQ(got, shots(golden)) << "the screenshots taken changed";
    for (const auto& shot : got) {
        if (kComparePixels && fs::exists(golden / shot))
            expectSamePicture(run / shot, golden / shot);
    }
}

TEST_P(GoldenRunTest, PlaysAsItsReferences) {
    const std::string name = GetParam();
    const fs::path run = glamtest::demoRun(name);
    ASSERT_FALSE(run.empty());
    const fs::path golden = kGoldenDir / name;
    if (updating()) {
        writeReferences(run, golden);
        GTEST_SKIP() << "references written to tests/golden/" << name;
    }
    expectAsReferences(run, golden);
}

// Decoding the pictures ahead of a screen and encoding a photo inline, on the main thread,
// changes nothing a player sees or the log says: the same references as with threads.
TEST_F(GoldenRunTest, WithoutThreadsTheDressingWalkThroughPlaysAsItsReferences) {
    const fs::path run = glamtest::demoRunWithoutThreads("dress-and-photo");
    ASSERT_FALSE(run.empty());
    expectAsReferences(run, kGoldenDir / "dress-and-photo");
}

// Test names from script names: letters and digits kept, anything else as '_'.
std::string testName(const testing::TestParamInfo<std::string>& script) {
    std::string name = script.param;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Demos, GoldenRunTest, testing::ValuesIn(demoScripts()), testName);

}  // namespace
