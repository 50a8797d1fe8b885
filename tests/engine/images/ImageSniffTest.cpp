/*
 * Encodes one small picture as PNG, JPEG and TIFF and hands `decodeImage` the bare bytes, so that
 * the format has to be found from the content.
 */
#include <gtest/gtest.h>

#include "TestData.h"
#include "TiffWriter.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

TEST(ImageSniff, EachFormatIsRecognisedByItsSignature) {
    Image picture = test::asymmetricPicture(8, 6, false);
    const std::vector<uint8_t> files[] = {
        encodePng(picture),
        encodeJpeg(picture),
        test::TiffWriter::write({8, 6, 4, 8, PHOTOMETRIC_RGB, EXTRASAMPLE_ASSOCALPHA},
                                picture.pixels),
    };
    for (const auto& bytes : files) {
        std::string error;
        auto image = decodeImage(bytes, &error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width, 8);
        EXPECT_EQ(image->height, 6);
    }
}

TEST(ImageSniff, UnknownOrEmptyDataIsRefused) {
    // The GIF signature is genuine but not a supported format, and the last case stops after the
    // two bytes that open a JPEG.
    const std::vector<uint8_t> cases[] = {{}, {'G', 'I', 'F', '8', '9', 'a'}, {0xff, 0xd8}};
    for (const auto& bytes : cases) {
        std::string error;
        EXPECT_FALSE(decodeImage(bytes, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace engine
