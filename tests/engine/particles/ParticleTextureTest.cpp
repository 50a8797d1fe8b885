/*
 * Checks how a picture embedded in a particle file is decoded: base64 text is unpacked from gzip
 * or zlib, read as PNG or TIFF and turned over on request. Expected pixels come from the same
 * generated picture that was packed, so no stored fixture is needed.
 */
#include <gtest/gtest.h>

#include <string>

#include "PictureFixtures.h"
#include "engine/particles/ParticleTexture.h"

namespace engine {
namespace {

using test::Packing;

TEST(ParticleTextureTest, EmbeddedPicturesDecodeFromEveryPacking) {
    // Unequal sides would reveal swapped dimensions. The picture is opaque, so the TIFF, which
    // stores no alpha, can still match all four channels.
    const Image picture = test::gradientPicture(6, 4);
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        Packing packing;
    };
    const Case cases[] = {
        {"PNG in gzip", encodePng(picture), Packing::Gzip},
        {"PNG in zlib", encodePng(picture), Packing::Zlib},
        {"TIFF in gzip", test::tiffFile(picture), Packing::Gzip},
        {"TIFF in zlib", test::tiffFile(picture), Packing::Zlib},
    };
    for (const Case& k : cases) {
        std::string error;
        std::optional<Image> image =
            decodeEmbeddedPicture(test::embedded(k.file, k.packing), false, &error);
        ASSERT_TRUE(image) << k.what << ": " << error;
        EXPECT_EQ(image->width, 6) << k.what;
        EXPECT_EQ(image->height, 4) << k.what;
        EXPECT_EQ(image->pixels, picture.pixels) << k.what;
    }
}

TEST(ParticleTextureTest, PicturesStoredUpsideDownAreTurnedUpright) {
    const Image picture = test::gradientPicture(3, 5);
    // The upright picture goes in with the flip requested, so the result must be its mirror: row 0
    // equals source row 4, and the middle row 2 equals itself.
    std::optional<Image> image =
        decodeEmbeddedPicture(test::embedded(encodePng(picture), Packing::Gzip), true);
    ASSERT_TRUE(image);
    const size_t row = 3 * 4;
    for (int y = 0; y < 5; ++y) {
        auto got = image->pixels.begin() + static_cast<ptrdiff_t>(y * row);
        auto want = picture.pixels.begin() + static_cast<ptrdiff_t>((4 - y) * row);
        EXPECT_TRUE(std::equal(got, got + row, want)) << "row " << y;
    }
}

TEST(ParticleTextureTest, BrokenEmbeddedPicturesAreRefusedWithAReason) {
    const std::vector<uint8_t> png = encodePng(test::gradientPicture(4, 4));
    std::vector<uint8_t> truncated = test::compress(png, Packing::Gzip);
    truncated.resize(truncated.size() / 2);
    std::vector<uint8_t> cutPng(png.begin(), png.begin() + static_cast<ptrdiff_t>(png.size() / 2));
    struct Case {
        const char* what;
        std::string data;
    };
    // The cases fail at successive stages: the base64 text, the missing or cut compression
    // wrapper, then contents that unpack well but are no complete picture.
    const Case cases[] = {
        {"not base64", "this is * not base64"},
        {"a bare PNG", test::base64(png)},
        {"a truncated stream", test::base64(truncated)},
        {"a stream of text", test::embedded({'h', 'e', 'l', 'l', 'o'}, Packing::Zlib)},
        {"half a PNG", test::embedded(cutPng, Packing::Gzip)},
    };
    for (const Case& k : cases) {
        std::string error;
        EXPECT_FALSE(decodeEmbeddedPicture(k.data, false, &error)) << k.what;
        // The message has to name the plist key, so that whoever wrote the particle file can find
        // the bad entry.
        EXPECT_NE(error.find("textureImageData"), std::string::npos) << k.what << ": " << error;
    }
}

}  // namespace
}  // namespace engine
