#include "engine/render/JpegRowEncoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/render/Image.h"
#include "tests/engine/images/TestData.h"

namespace engine {
namespace {

// Detail in every DCT block: any difference in the encoder's settings (quality tables, DCT,
// subsampling) changes the bytes.
Image detailedPicture(int width, int height) {
    return test::noisyPicture(width, height, 12345, 4);
}

// Feeds the rows in bands of `band` (the last one shorter), top first.
std::vector<uint8_t> encodeInBands(const Image& image, int quality, int band) {
    JpegRowEncoder encoder(image.width, image.height, quality);
    std::vector<const uint8_t*> rows;
    for (int y = 0; y < image.height; ++y)
        rows.push_back(&image.pixels[size_t(y) * image.width * 4]);
    for (int y = 0; y < image.height; y += band) {
        EXPECT_EQ(encoder.rowsWritten(), y);
        if (!encoder.writeRows(&rows[y], std::min(band, image.height - y))) return {};
    }
    return encoder.finish();
}

// The photo is saved through this encoder and measured against TurboJPEG's one-call encode:
// the two must agree to the byte, whatever the bands, so the save costs and looks the same.
TEST(JpegRowEncoder, GivesTheOneCallEncodersBytesForAnyBands) {
    struct Case {
        int width, height, quality, band;
    };
    const Case cases[] = {
        {64, 48, 90, 48},  // all at once
        {64, 48, 90, 1},   // row by row
        {37, 23, 90, 7},   // odd sizes: partial blocks at the right and the bottom
        {120, 80, 90, 64}, {33, 35, 50, 16},
        {40, 40, 97, 5},  // from 96 up TurboJPEG uses the accurate DCT
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << "x" << c.height << " q" << c.quality << " bands of " << c.band);
        Image image = detailedPicture(c.width, c.height);
        std::vector<uint8_t> streamed = encodeInBands(image, c.quality, c.band);
        ASSERT_FALSE(streamed.empty());
        EXPECT_EQ(streamed, encodeJpeg(image, c.quality));
        auto decoded = decodeJpeg(streamed);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, c.width);
        EXPECT_EQ(decoded->height, c.height);
    }
}

// A picture larger than the first output buffer makes it grow without losing bytes.
TEST(JpegRowEncoder, OutputLargerThanItsFirstBufferIsWhole) {
    Image image = detailedPicture(256, 256);
    std::vector<uint8_t> streamed = encodeInBands(image, 100, 32);
    ASSERT_GT(streamed.size(), size_t(256 * 256 / 8));
    EXPECT_EQ(streamed, encodeJpeg(image, 100));
}

TEST(JpegRowEncoder, UnfinishedOrImpossiblePicturesGiveNoBytes) {
    Image image = detailedPicture(16, 32);
    std::vector<const uint8_t*> rows;
    for (int y = 0; y < 32; ++y) rows.push_back(&image.pixels[size_t(y) * 16 * 4]);

    JpegRowEncoder half(16, 32, 90);
    EXPECT_TRUE(half.writeRows(rows.data(), 16));
    EXPECT_TRUE(half.finish().empty());  // half the rows never came

    JpegRowEncoder empty(0, 32, 90);
    EXPECT_FALSE(empty.writeRows(rows.data(), 1));
    EXPECT_TRUE(empty.finish().empty());
}

}  // namespace
}  // namespace engine
