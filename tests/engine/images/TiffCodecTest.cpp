#include <gtest/gtest.h>

#include "TiffWriter.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

using test::TiffLayout;
using test::TiffWriter;

struct TiffCase {
    const char* what;
    TiffLayout layout;
    std::vector<uint8_t> samples;   // 2 x 2 pixels, rows top down
    std::vector<uint8_t> expected;  // premultiplied RGBA, rows top down
};

// Four different pixels each, so that a flip, a mirror or a channel swap shows. libtiff
// premultiplies unassociated alpha itself for colour pictures but not for grey ones: both
// must come out premultiplied.
TEST(TiffCodec, EveryAlphaKindDecodesPremultipliedTopRowFirst) {
    const std::vector<uint8_t> rgbaStraight = {200, 100, 50,  128, 10, 20, 30,  255,
                                               255, 255, 255, 0,   0,  0,  255, 51};
    const std::vector<uint8_t> rgbaPremultiplied = {100, 50, 25, 128, 10, 20, 30, 255,
                                                    0,   0,  0,  0,   0,  0,  51, 51};
    TiffLayout lzw{2, 2};
    lzw.compression = COMPRESSION_LZW;
    const TiffCase cases[] = {
        {"RGBA, straight alpha", {2, 2}, rgbaStraight, rgbaPremultiplied},
        {"RGBA, straight alpha, LZW", lzw, rgbaStraight, rgbaPremultiplied},
        {"RGBA, premultiplied alpha",
         {2, 2, 4, 8, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA},
         rgbaPremultiplied,
         rgbaPremultiplied},
        {"grey + straight alpha",
         {2, 2, 2, 8, PHOTOMETRIC_MINISBLACK},
         {200, 128, 50, 255, 255, 0, 100, 51},
         {100, 100, 100, 128, 50, 50, 50, 255, 0, 0, 0, 0, 20, 20, 20, 51}},
        {"grey + premultiplied alpha",
         {2, 2, 2, 8, PHOTOMETRIC_MINISBLACK, EXTRASAMPLE_ASSOCALPHA},
         {100, 128, 50, 255, 0, 0, 20, 51},
         {100, 100, 100, 128, 50, 50, 50, 255, 0, 0, 0, 0, 20, 20, 20, 51}},
        {"RGB, no alpha",
         {2, 2, 3, 8, PHOTOMETRIC_RGB, 0, false},
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9},
         {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto bytes = TiffWriter::write(c.layout, c.samples);
        ASSERT_FALSE(bytes.empty());
        std::string error;
        auto image = decodeTiff(bytes, &error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 2);
        EXPECT_EQ(image->height, 2);
        EXPECT_EQ(image->pixels, c.expected);
    }
}

TEST(TiffCodec, BrokenFilesAreRefusedQuietly) {
    auto good = TiffWriter::write({2, 2}, std::vector<uint8_t>(16, 200));
    ASSERT_FALSE(good.empty());
    const std::vector<uint8_t> cases[] = {
        {good.begin(), good.begin() + static_cast<long>(good.size() / 2)},  // directory lost
        {'I', 'I', 42, 0, 8, 0, 0, 0, 0xff, 0xff},                          // absurd directory
        {'I', 'I', 42, 0},                                                  // header only
        {},
    };
    testing::internal::CaptureStderr();
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_FALSE(decodeTiff(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    // libtiff's messages go to the engine's log (here: none running), never to stderr.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace engine
