#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

#include "TestData.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

using test::ConformanceTest;

using PngSuite = ConformanceTest;

std::filesystem::path suiteDir() {
    return test::testDataDir() / "png";
}

uint32_t bigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t{bytes[at]} << 24 | uint32_t{bytes[at + 1]} << 16 |
           uint32_t{bytes[at + 2]} << 8 | bytes[at + 3];
}

void putBigEndian32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The suite's own naming: files whose names start with 'x' are deliberately broken.
std::vector<std::filesystem::path> suiteFiles(bool corrupt) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(suiteDir())) {
        std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".png" && (name[0] == 'x') == corrupt) {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(PngSuite, EveryValidFileDecodesAtItsHeaderSizeAsPremultipliedPixels) {
    auto files = suiteFiles(false);
    EXPECT_EQ(files.size(), 161u) << "the suite's valid files are not all there";
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        auto bytes = test::readBytes(path);
        std::string error;
        auto image = decodePng(bytes, &error);
        ASSERT_TRUE(image) << error;
        // The header's size, read straight from the IHDR chunk.
        EXPECT_EQ(image->width, static_cast<int>(bigEndian32(bytes, 16)));
        EXPECT_EQ(image->height, static_cast<int>(bigEndian32(bytes, 20)));
        EXPECT_EQ(image->pixels.size(), static_cast<size_t>(image->width) * image->height * 4);
        EXPECT_TRUE(test::isPremultiplied(*image));
    }
}

TEST_F(PngSuite, EveryCorruptFileIsRefusedWithAReason) {
    auto files = suiteFiles(true);
    EXPECT_EQ(files.size(), 14u) << "the suite's corrupt files are not all there";
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        std::string error;
        EXPECT_FALSE(decodePng(test::readBytes(path), &error));
        EXPECT_FALSE(error.empty());
    }
}

// Pixel values as stored in the file (from its raw scanlines), and what the decoder must make
// of them: files with gAMA 1.0 hold linear light and come out encoded with the 1/2.2 curve
// libpng uses for sRGB; then colour is multiplied by alpha.
struct KnownPixel {
    const char* file;
    int x, y;
    std::array<double, 4> stored;  // R, G, B, A (grey repeated; opaque files A = max)
    double maxValue;               // 255 or 65535
    bool linear;                   // gAMA 1.0
};

std::array<int, 4> expectedPixel(const KnownPixel& known) {
    double alpha = known.stored[3] / known.maxValue;
    std::array<int, 4> out{};
    for (int c = 0; c < 3; ++c) {
        double v = known.stored[c] / known.maxValue;
        if (known.linear) v = std::pow(v, 1 / 2.2);
        out[c] = static_cast<int>(std::lround(std::lround(v * 255) * alpha));
    }
    out[3] = static_cast<int>(std::lround(alpha * 255));
    return out;
}

TEST_F(PngSuite, KnownPixelsComeOutGammaEncodedAndPremultiplied) {
    const KnownPixel cases[] = {
        {"basn2c08", 5, 3, {255, 255, 154, 255}, 255, true},  // RGB 8-bit
        {"basn6a08", 5, 3, {255, 95, 8, 41}, 255, true},      // RGBA 8-bit
        {"basn6a08", 16, 10, {192, 255, 6, 131}, 255, true},
        {"basn6a08", 0, 0, {255, 0, 8, 0}, 255, true},              // invisible: all zero
        {"basn4a08", 5, 3, {230, 230, 230, 41}, 255, true},         // grey + alpha
        {"basn6a16", 5, 3, {60292, 65535, 0, 12685}, 65535, true},  // RGBA 16-bit
        {"basn0g16", 5, 3, {13056, 13056, 13056, 65535}, 65535, true},
        {"tbbn3p08", 0, 0, {255, 255, 255, 0}, 255, true},      // palette, tRNS clear
        {"tbbn3p08", 16, 10, {123, 123, 123, 255}, 255, true},  // palette, opaque entry
        {"tm3n3p02", 16, 10, {0, 0, 255, 85}, 255, false},      // palette, partial tRNS
        {"f00n2c08", 5, 3, {255, 105, 23, 255}, 255, false},    // no gAMA: as stored
    };
    for (const auto& known : cases) {
        SCOPED_TRACE(std::string(known.file) + " at " + std::to_string(known.x) + "," +
                     std::to_string(known.y));
        auto image = decodePng(test::readBytes(suiteDir() / (std::string(known.file) + ".png")));
        ASSERT_TRUE(image);
        const uint8_t* p = &image->pixels[(known.y * image->width + known.x) * 4];
        auto want = expectedPixel(known);
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(p[c], want[c], 1) << "channel " << c;
    }
}

TEST_F(PngSuite, HeaderOverThePixelLimitIsRefusedBeforeDecoding) {
    auto bytes = test::readBytes(suiteDir() / "basn2c08.png");
    ASSERT_GT(bytes.size(), 33u);
    // 10000 x 10000 is within libpng's own limits but over ours; fix the IHDR checksum so
    // that only the size is wrong.
    putBigEndian32(bytes, 16, 10000);
    putBigEndian32(bytes, 20, 10000);
    putBigEndian32(bytes, 29, static_cast<uint32_t>(crc32(0, &bytes[12], 17)));
    std::string error;
    EXPECT_FALSE(decodePng(bytes, &error));
    EXPECT_NE(error.find("limit"), std::string::npos) << error;
}

TEST(PngCodec, EmptyAndForeignDataAreRefused) {
    std::string error;
    EXPECT_FALSE(decodePng({}, &error));
    EXPECT_FALSE(error.empty());
    const std::vector<uint8_t> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(decodePng(text, &error));
}

TEST(PngCodec, OpaquePicturesRoundTripExactly) {
    Image original = test::asymmetricPicture(37, 21, false);
    auto decoded = decodePng(encodePng(original));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 37);
    EXPECT_EQ(decoded->height, 21);
    EXPECT_EQ(decoded->pixels, original.pixels);
}

// Encoding divides by alpha and decoding multiplies again; for valid premultiplied input the
// rounding works out so that every value comes back as it was.
TEST(PngCodec, TranslucentPicturesRoundTripThroughStraightAlpha) {
    Image original = test::asymmetricPicture(40, 24, true);
    // Include the extremes: invisible, nearly invisible, and a colour equal to its alpha.
    const uint8_t extremes[][4] = {{0, 0, 0, 0}, {1, 0, 1, 1}, {3, 2, 1, 3}, {128, 7, 128, 128}};
    for (size_t i = 0; i < std::size(extremes); ++i) {
        std::copy_n(extremes[i], 4, &original.pixels[i * 4]);
    }
    ASSERT_TRUE(test::isPremultiplied(original));
    auto decoded = decodePng(encodePng(original));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(PngCodec, EncoderWritesStraightAlpha) {
    // Half-transparent mid red, premultiplied: (64, 0, 0, 128) is straight (128, 0, 0, 128).
    Image pixel{1, 1, {64, 0, 0, 128}};
    auto png = encodePng(pixel);
    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&read, png.data(), png.size()));
    read.format = PNG_FORMAT_RGBA;
    uint8_t straight[4] = {};
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, straight, 0, nullptr));
    EXPECT_EQ(straight[0], 128);
    EXPECT_EQ(straight[3], 128);
}

TEST(PngCodec, EmptyImageEncodesToNothing) {
    EXPECT_TRUE(encodePng(Image{}).empty());
}

}  // namespace
}  // namespace engine
