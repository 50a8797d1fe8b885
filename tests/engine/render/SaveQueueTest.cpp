#include "engine/render/SaveQueue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "engine/render/Image.h"
#include "tests/support/ThreadCount.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A save queue used on its own, as the renderer uses it, without an engine or GL: with its
// threads, and with none (every save encoded by complete(), inline).
class SaveQueueTest : public ::testing::TestWithParam<int> {
protected:
    SaveQueueTest() {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        dir_ = fs::temp_directory_path() /
               ("glam-save-queue-" + std::to_string(::getpid()) + "-" + name);
        fs::create_directories(dir_);
    }
    int threads() const { return GetParam(); }
    ~SaveQueueTest() override { fs::remove_all(dir_); }

    // A grey picture, every row published.
    static std::shared_ptr<PictureRows> greyRows(int width, int height, uint8_t grey) {
        auto rows = std::make_shared<PictureRows>(width, height);
        for (int y = 0; y < height; ++y) std::memset(rows->storedRow(y), grey, rows->stride());
        rows->publish(height);
        return rows;
    }
    static std::optional<Image> decodeFile(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        return decodeJpeg(bytes);
    }

    fs::path dir_;
};

TEST_P(SaveQueueTest, AQueueGoingAwayFinishesTheSavesInHand) {
    bool called = false;
    {
        SaveQueue queue(threads());
        auto rows = std::make_shared<PictureRows>(16, 16);
        queue.saveJpeg(rows, dir_ / "kept.jpg", "kept.jpg", [&](bool) { called = true; });
        for (int y = 0; y < 16; ++y) std::memset(rows->storedRow(y), 200, rows->stride());
        rows->publish(16);  // after the save was queued, as the read-back does
    }
    EXPECT_FALSE(called);  // undelivered: the frame loop is gone
    auto decoded = decodeFile(dir_ / "kept.jpg");
    ASSERT_TRUE(decoded);
    EXPECT_NEAR(decoded->pixels[0], 200, 3);
}

// The save encodes the picture in strips on several threads; the file decodes to the pixels
// of one plain encode of the picture as shown (GL's rows bottom first, the picture top first),
// whether its bands arrive all at once or one by one after the save was asked for.
TEST_P(SaveQueueTest, ASavedPictureDecodesAsOnePlainEncode) {
    const int width = 75, height = 203;
    Image shown;
    shown.width = width, shown.height = height;
    shown.pixels.resize(size_t(width) * height * 4);
    uint32_t seed = 99;
    for (size_t i = 0; i < shown.pixels.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        shown.pixels[i] = i % 4 == 3 ? 255 : uint8_t((i / 4 / width) + (seed >> 29));
    }
    auto expected = decodeJpeg(encodeJpeg(shown, 90));
    ASSERT_TRUE(expected);
    for (int band : {height, 7}) {
        SCOPED_TRACE(band);
        SaveQueue queue(threads());
        auto rows = std::make_shared<PictureRows>(width, height);
        bool saved = false;
        queue.saveJpeg(rows, dir_ / "shown.jpg", "shown.jpg", [&](bool ok) { saved = ok; });
        for (int y = 0; y < height; ++y) {
            std::memcpy(rows->storedRow(height - 1 - y), &shown.pixels[size_t(y) * width * 4],
                        rows->stride());
            if ((y + 1) % band == 0 || y + 1 == height) rows->publish(y + 1);
        }
        queue.complete(true);
        EXPECT_TRUE(saved);
        auto decoded = decodeFile(dir_ / "shown.jpg");
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(decoded->pixels == expected->pixels);
    }
}

// A save over an earlier photo replaces it whole, whether the queue's threads were woken for
// it or were woken for a save that never came (they go back to sleep and still take the next).
TEST_P(SaveQueueTest, ASaveReplacesTheFileBeforeIt) {
    SaveQueue queue(threads());
    for (uint8_t grey : {40, 210}) {
        queue.wakeForSave();
        std::this_thread::sleep_for(std::chrono::milliseconds(grey == 40 ? 5 : 0));
        bool saved = false;
        queue.saveJpeg(greyRows(48, 40, grey), dir_ / "photo.jpg", "photo.jpg",
                       [&](bool ok) { saved = ok; });
        queue.complete(true);
        EXPECT_TRUE(saved);
        auto decoded = decodeFile(dir_ / "photo.jpg");
        ASSERT_TRUE(decoded);
        EXPECT_NEAR(decoded->pixels[0], grey, 3);
        EXPECT_FALSE(fs::exists(dir_ / "photo.jpg.tmp"));
    }
}

// A picture whose read-back stopped short is not written, and the save says so.
TEST_P(SaveQueueTest, AnAbandonedPictureFailsAndWritesNothing) {
    SaveQueue queue(threads());
    auto rows = std::make_shared<PictureRows>(16, 48);
    std::vector<bool> results;
    queue.saveJpeg(rows, dir_ / "half.jpg", "half.jpg", [&](bool ok) { results.push_back(ok); });
    rows->publish(16);
    rows->abandon();
    queue.complete(true);
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_FALSE(fs::exists(dir_ / "half.jpg"));
    EXPECT_FALSE(fs::exists(dir_ / "half.jpg.tmp"));
}

// Completions come in the order the saves were asked for, a failed one included, and not
// before the save ahead of them is done.
TEST_P(SaveQueueTest, CompletionsComeInTheOrderAsked) {
    SaveQueue queue(threads());
    std::vector<std::string> order;
    auto pending = std::make_shared<PictureRows>(16, 16);
    queue.saveJpeg(pending, dir_ / "first.jpg", "first.jpg",
                   [&](bool ok) { order.push_back(ok ? "first" : "first failed"); });
    queue.fail("refused.jpg", [&](bool ok) { order.push_back(ok ? "refused?" : "refused"); });
    queue.saveJpeg(greyRows(16, 16, 90), dir_ / "third.jpg", "third.jpg",
                   [&](bool ok) { order.push_back(ok ? "third" : "third failed"); });
    queue.complete(false);
    EXPECT_TRUE(order.empty());  // the first is still waiting for its rows
    EXPECT_EQ(queue.pendingCount(), 3u);

    for (int y = 0; y < 16; ++y) std::memset(pending->storedRow(y), 30, pending->stride());
    pending->publish(16);
    queue.complete(true);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "refused", "third"}));
    EXPECT_EQ(queue.pendingCount(), 0u);
    EXPECT_TRUE(decodeFile(dir_ / "first.jpg"));
    EXPECT_TRUE(decodeFile(dir_ / "third.jpg"));
}

// Without threads a save is encoded where complete() runs, once its rows are all in place,
// and none is started for it; a queue going away gives up a picture whose rows never came.
TEST_F(SaveQueueTest, WithoutThreadsSavesAreEncodedInlineOnceTheirRowsAreIn) {
    const int threadsBefore = glamtest::threadsInProcess();
    bool saved = false, abandoned = true;
    {
        SaveQueue queue(0);
        queue.saveJpeg(greyRows(32, 32, 120), dir_ / "grey.jpg", "grey.jpg",
                       [&](bool ok) { saved = ok; });
        EXPECT_FALSE(fs::exists(dir_ / "grey.jpg")) << "encoded before complete()";
        queue.complete(true);
        EXPECT_TRUE(saved);
        auto decoded = decodeFile(dir_ / "grey.jpg");
        ASSERT_TRUE(decoded);
        EXPECT_NEAR(decoded->pixels[0], 120, 3);
        queue.saveJpeg(std::make_shared<PictureRows>(16, 16), dir_ / "never.jpg", "never.jpg",
                       [&](bool) { abandoned = false; });
        queue.complete(true);  // its rows are still to come: it stays in hand, no deadlock
        EXPECT_EQ(queue.pendingCount(), 1u);
        EXPECT_EQ(glamtest::threadsInProcess(), threadsBefore);
    }
    EXPECT_TRUE(abandoned);
    EXPECT_FALSE(fs::exists(dir_ / "never.jpg"));
}

// Test names: with the threads the machine allows, or with none.
std::string threadsName(const testing::TestParamInfo<int>& param) {
    return param.param == 0 ? "None" : "AsTheMachineAllows";
}

INSTANTIATE_TEST_SUITE_P(Threads, SaveQueueTest, testing::Values(-1, 0), threadsName);

}  // namespace
}  // namespace engine
