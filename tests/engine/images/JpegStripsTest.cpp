#include "engine/render/JpegStrips.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/JpegRowEncoder.h"
#include "engine/render/JpegStripFile.h"
#include "tests/engine/images/TestData.h"

namespace engine {
namespace {

// Detail in every block: a strip put in the wrong place or a DC value predicted across a
// strip's edge shows in the pixels.
Image detailedPicture(int width, int height) {
    return test::noisyPicture(width, height, 777, 5);
}

std::vector<uint8_t> encodeRows(const Image& image, int top, int count, int quality) {
    JpegRowEncoder encoder(image.width, count, quality);
    std::vector<const uint8_t*> rows;
    for (int y = top; y < top + count; ++y)
        rows.push_back(&image.pixels[size_t(y) * size_t(image.width) * 4]);
    if (!encoder.writeRows(rows.data(), count)) return {};
    return encoder.finish();
}

std::vector<std::vector<uint8_t>> encodeStrips(const Image& image, const JpegStripPlan& plan,
                                               int quality) {
    std::vector<std::vector<uint8_t>> strips;
    for (int i = 0; i < plan.strips; ++i) {
        const int top = i * plan.stripRows;
        strips.push_back(
            encodeRows(image, top, std::min(plan.stripRows, image.height - top), quality));
    }
    return strips;
}

size_t countOf(const std::vector<uint8_t>& bytes, uint8_t marker) {
    size_t n = 0;
    for (size_t i = 0; i + 1 < bytes.size(); ++i) n += bytes[i] == 0xFF && bytes[i + 1] == marker;
    return n;
}

// The joined file decodes to exactly the one-stream file's pixels: the same blocks, only the
// DC prediction restarting at each strip.
TEST(JpegStrips, JoinedStripsDecodeToTheOneStreamPixels) {
    struct Case {
        int width, height, quality;
    };
    const Case cases[] = {
        {64, 64, 90},  {37, 71, 90},   // odd width, a height not a multiple of 16
        {121, 50, 75}, {16, 200, 97},  // the accurate DCT from 96 up
        {90, 17, 50},                  // two MCU rows: never more than two strips
    };
    for (const Case& c : cases) {
        Image image = detailedPicture(c.width, c.height);
        auto oneStream = decodeJpeg(encodeRows(image, 0, c.height, c.quality));
        ASSERT_TRUE(oneStream);
        for (int k = 1; k <= 4; ++k) {
            SCOPED_TRACE(testing::Message()
                         << c.width << "x" << c.height << " q" << c.quality << " in " << k);
            JpegStripPlan plan = planJpegStrips(c.width, c.height, k);
            // Strips of equal height, as many MCU rows each as k strips need at most.
            const int mcuRows = (c.height + 15) / 16, perStrip = (mcuRows + k - 1) / k;
            EXPECT_EQ(plan.strips, (mcuRows + perStrip - 1) / perStrip);
            if (plan.strips > 1) {
                EXPECT_EQ(plan.stripRows, perStrip * 16);
            }
            std::vector<uint8_t> joined =
                joinJpegStrips(encodeStrips(image, plan, c.quality), c.width, c.height, plan);
            ASSERT_FALSE(joined.empty());
            EXPECT_EQ(countOf(joined, 0xDD), plan.strips > 1 ? 1u : 0u);  // DRI
            size_t restarts = 0;
            for (uint8_t m = 0xD0; m <= 0xD7; ++m) restarts += countOf(joined, m);
            EXPECT_EQ(restarts, size_t(plan.strips - 1));
            auto decoded = decodeJpeg(joined);
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded->width, c.width);
            EXPECT_EQ(decoded->height, c.height);
            EXPECT_TRUE(decoded->pixels == oneStream->pixels);
        }
    }
}

// Markers cycle RST0..RST7: a picture in more than eight strips still decodes the same.
TEST(JpegStrips, RestartMarkersCycleThroughAllEight) {
    Image image = detailedPicture(40, 16 * 11 - 3);
    JpegStripPlan plan = planJpegStrips(image.width, image.height, 11);
    ASSERT_EQ(plan.strips, 11);
    std::vector<uint8_t> joined =
        joinJpegStrips(encodeStrips(image, plan, 90), image.width, image.height, plan);
    for (uint8_t m = 0xD0; m <= 0xD7; ++m) EXPECT_GE(countOf(joined, m), 1u);
    auto decoded = decodeJpeg(joined);
    auto oneStream = decodeJpeg(encodeRows(image, 0, image.height, 90));
    ASSERT_TRUE(decoded && oneStream);
    EXPECT_TRUE(decoded->pixels == oneStream->pixels);
}

// A restart interval counts at most 65535 MCUs: a strip that would hold more is not cut.
TEST(JpegStrips, PicturesTooWideOrTooShortAreOneStrip) {
    EXPECT_EQ(planJpegStrips(100, 16, 4).strips, 1);
    EXPECT_EQ(planJpegStrips(100, 10, 4).strips, 1);
    EXPECT_EQ(planJpegStrips(60000, 16 * 80, 4).strips, 1);  // 3750 MCUs a row, 20 rows a strip
    JpegStripPlan photo = planJpegStrips(1080, 1920, 4);
    EXPECT_EQ(photo.strips, 4);
    EXPECT_EQ(photo.stripRows, 480);
}

// Strips that are missing, damaged or not of the plan's size give no file.
TEST(JpegStrips, StripsNotAsPlannedGiveNoFile) {
    Image image = detailedPicture(32, 64);
    JpegStripPlan plan = planJpegStrips(32, 64, 2);
    std::vector<std::vector<uint8_t>> strips = encodeStrips(image, plan, 90);
    ASSERT_FALSE(joinJpegStrips(strips, 32, 64, plan).empty());

    EXPECT_TRUE(joinJpegStrips({strips[0]}, 32, 64, plan).empty());
    auto cutShort = strips;
    cutShort[1].resize(cutShort[1].size() / 2);
    EXPECT_TRUE(joinJpegStrips(cutShort, 32, 64, plan).empty());
    auto empty = strips;
    empty[0].clear();
    EXPECT_TRUE(joinJpegStrips(empty, 32, 64, plan).empty());
    EXPECT_TRUE(joinJpegStrips(strips, 32, 80, plan).empty());  // the last strip too short
    EXPECT_TRUE(joinJpegStrips(strips, 31, 64, plan).empty());
}

// Written strip by strip as the strips come, in any order, the file is the joined one; a
// strip that failed leaves neither the file nor its temporary.
TEST(JpegStripFile, StripsWrittenAsTheyComeMakeTheJoinedFile) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("glam-strip-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Image image = detailedPicture(48, 16 * 7);
    JpegStripPlan plan = planJpegStrips(image.width, image.height, 4);
    ASSERT_EQ(plan.strips, 4);
    const std::vector<std::vector<uint8_t>> strips = encodeStrips(image, plan, 90);
    const std::vector<uint8_t> joined = joinJpegStrips(strips, image.width, image.height, plan);
    const std::vector<std::vector<int>> orders = {{0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}};
    for (const std::vector<int>& order : orders) {
        for (int failing : {-1, 1}) {
            SCOPED_TRACE(testing::Message()
                         << order[0] << order[1] << order[2] << order[3] << " failing " << failing);
            const std::filesystem::path path = dir / "photo.jpg";
            std::filesystem::remove(path);
            JpegStripFile file(path, image.width, image.height, plan);
            file.create();
            for (int i : order) {
                file.stripDone(i, i == failing ? std::vector<uint8_t>{} : strips[size_t(i)]);
            }
            std::string error;
            EXPECT_EQ(file.finish(&error), failing < 0) << error;
            EXPECT_EQ(std::filesystem::exists(path), failing < 0);
            EXPECT_FALSE(std::filesystem::exists(dir / "photo.jpg.tmp"));
            if (failing < 0) {
                EXPECT_EQ(test::readBytes(path), joined);
            }
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine
