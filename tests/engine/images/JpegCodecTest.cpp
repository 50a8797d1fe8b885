#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TestData.h"
#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/render/Image.h"

namespace engine {
namespace {

using JpegFiles = test::ConformanceTest;

std::filesystem::path jpegDir() {
    return test::testDataDir() / "jpeg";
}

std::vector<uint8_t> jpegFile(const std::string& name) {
    return test::readBytes(jpegDir() / (name + ".jpg"));
}

// The reference decodes were made by other decoders (an image tool, a browser) whose inverse
// DCT and chroma upsampling round differently from libjpeg's. Measured here: mean error at
// most 0.26 per channel, largest single error 3 (the YCCK file). A wrong colour conversion
// (CMYK not inverted, YCCK read as YCbCr, channels swapped) is off by tens on average.
constexpr double kMeanTolerance = 0.5;
constexpr int kMaxTolerance = 4;

TEST_F(JpegFiles, EveryValidFileMatchesItsReferenceDecode) {
    const char* files[] = {
        "extraneous-data",  // stray bytes before EOI: decoded all the same
        "jpg-cmyk-1",       // Adobe CMYK, inverted inks
        "jpg-size-1x1",
        "jpg-size-33x33",  // 4:2:0 with partial blocks on both edges
        "jpg-srgb-icc",    // grey with an ICC profile
        "non-interleaved-mcu",
        "restarts",
        "rgb",   // Adobe RGB transform (no YCbCr)
        "ycck",  // Adobe YCCK with restart intervals
    };
    for (const char* name : files) {
        SCOPED_TRACE(name);
        std::string error;
        auto image = decodeJpeg(jpegFile(name), &error);
        ASSERT_TRUE(image) << error;
        auto reference =
            decodePng(test::readBytes(jpegDir() / "reference" / (std::string(name) + ".png")));
        ASSERT_TRUE(reference);
        ASSERT_EQ(image->width, reference->width);
        ASSERT_EQ(image->height, reference->height);
        auto diff = test::compareImages(*image, *reference);
        for (int c = 0; c < 4; ++c) {
            EXPECT_LE(diff.mean[c], kMeanTolerance) << "channel " << c;
            EXPECT_LE(diff.max[c], kMaxTolerance) << "channel " << c;
        }
    }
}

// The progressive file is a lossless re-arrangement of the baseline one (same coefficients),
// so both must decode to the very same pixels; the grey one is the same scene's luma.
TEST_F(JpegFiles, ProgressiveAndGreyVersionsOfOnePhotoAgree) {
    auto baseline = decodeJpeg(jpegFile("tower"));
    auto progressive = decodeJpeg(jpegFile("tower_progressive"));
    auto grey = decodeJpeg(jpegFile("tower_grayscale"));
    ASSERT_TRUE(baseline && progressive && grey);
    for (const Image* image : {&*baseline, &*progressive, &*grey}) {
        EXPECT_EQ(image->width, 512);
        EXPECT_EQ(image->height, 512);
    }
    EXPECT_EQ(baseline->pixels, progressive->pixels);

    double lumaError = 0;
    for (size_t i = 0; i < grey->pixels.size(); i += 4) {
        ASSERT_EQ(grey->pixels[i], grey->pixels[i + 1]);
        ASSERT_EQ(grey->pixels[i], grey->pixels[i + 2]);
        ASSERT_EQ(grey->pixels[i + 3], 255);
        const uint8_t* c = &baseline->pixels[i];
        double luma = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
        lumaError += std::abs(luma - grey->pixels[i]);
    }
    // Measured 2.4: the grey file was compressed separately.
    EXPECT_LT(lumaError / (grey->pixels.size() / 4), 4.0);
}

TEST_F(JpegFiles, TruncatedAndCorruptFilesAreRefused) {
    auto tower = jpegFile("tower");
    auto progressive = jpegFile("tower_progressive");
    std::vector<uint8_t> cutThenEnded(tower.begin(), tower.begin() + tower.size() / 2);
    cutThenEnded.insert(cutThenEnded.end(), {0xff, 0xd9});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"photo ending mid-scan", jpegFile("32d08f4a5eb10332506ebedbb9bc7257")},
        {"baseline cut in half", {tower.begin(), tower.begin() + tower.size() / 2}},
        {"progressive cut in half",
         {progressive.begin(), progressive.begin() + progressive.size() / 2}},
        {"scan stopped by an end marker before its last block", cutThenEnded},
        {"no scan", jpegFile("missing-sos")},
        {"empty file", jpegFile("empty")},
        {"header only", {tower.begin(), tower.begin() + 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(decodeJpeg(c.bytes, &error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(JpegFiles, HeaderOverThePixelLimitIsRefused) {
    auto bytes = jpegFile("jpg-size-33x33");
    // Find the frame header (SOF0) and claim 60000 x 60000 pixels.
    const uint8_t marker[] = {0xff, 0xc0};
    auto sof = std::search(bytes.begin(), bytes.end(), std::begin(marker), std::end(marker));
    ASSERT_NE(sof, bytes.end());
    size_t at = static_cast<size_t>(sof - bytes.begin()) + 5;  // marker, length, precision
    for (size_t field : {at, at + 2}) {
        bytes[field] = 60000 >> 8;
        bytes[field + 1] = 60000 & 0xff;
    }
    std::string error;
    EXPECT_FALSE(decodeJpeg(bytes, &error));
    EXPECT_NE(error.find("limit"), std::string::npos) << error;
}

struct Segment {
    uint8_t code;
    size_t begin, end;
};

// The segments of a JPEG file: each marker with its length, and for a scan also its
// entropy-coded data, which runs to the next marker that is neither a stuffed 0xff byte
// nor a restart marker.
std::vector<Segment> segmentsOf(const std::vector<uint8_t>& jpeg) {
    std::vector<Segment> segments;
    size_t i = 2;  // after SOI
    while (i + 1 < jpeg.size() && jpeg[i] == 0xff) {
        uint8_t code = jpeg[i + 1];
        if (code == 0xd9) {
            segments.push_back({code, i, i + 2});
            break;
        }
        if (i + 3 >= jpeg.size()) break;
        size_t end = i + 2 + (size_t{jpeg[i + 2]} << 8 | jpeg[i + 3]);
        auto isMarker = [&](size_t at) {
            return jpeg[at] == 0xff && jpeg[at + 1] != 0 &&
                   (jpeg[at + 1] < 0xd0 || jpeg[at + 1] > 0xd7);
        };
        if (code == 0xda) {
            while (end + 1 < jpeg.size() && !isMarker(end)) ++end;
        }
        segments.push_back({code, i, end});
        i = end;
    }
    return segments;
}

// Repeats the last scan of a progressive file, with the tables that come just before it,
// `extra` times. libjpeg only warns about the pointless repetition, so the scan limit is
// what stops it.
std::vector<uint8_t> withRepeatedLastScan(const std::vector<uint8_t>& jpeg, int extra) {
    auto segments = segmentsOf(jpeg);
    std::vector<size_t> scanEnds;
    for (const auto& segment : segments) {
        if (segment.code == 0xda) scanEnds.push_back(segment.end);
    }
    EXPECT_TRUE(scanEnds.size() >= 2 && segments.back().code == 0xd9);
    if (scanEnds.size() < 2 || segments.back().code != 0xd9) return {};
    auto from = jpeg.begin() + static_cast<long>(scanEnds[scanEnds.size() - 2]);
    auto to = jpeg.begin() + static_cast<long>(segments.back().begin);
    std::vector<uint8_t> out(jpeg.begin(), to);
    for (int i = 0; i < extra; ++i) out.insert(out.end(), from, to);
    out.insert(out.end(), {0xff, 0xd9});
    return out;
}

TEST_F(JpegFiles, ProgressiveFileWithThousandsOfScansIsRefused) {
    auto jpeg = jpegFile("non-interleaved-mcu");
    EXPECT_TRUE(decodeJpeg(withRepeatedLastScan(jpeg, 20)));
    std::string error;
    EXPECT_FALSE(decodeJpeg(withRepeatedLastScan(jpeg, 1100), &error));
    EXPECT_NE(error.find("scans"), std::string::npos) << error;
}

// libjpeg's own messages reach the engine's log; nothing goes to stderr behind its back.
TEST_F(JpegFiles, LibraryWarningsGoToTheLog) {
    Context context;
    context.log().setStderrEnabled(false);
    std::vector<std::string> lines;
    context.log().addSink([&](LogLevel, std::string_view tag, std::string_view text) {
        lines.push_back(std::string(tag) + ": " + std::string(text));
    });
    testing::internal::CaptureStderr();
    EXPECT_TRUE(decodeJpeg(jpegFile("extraneous-data")));
    EXPECT_FALSE(decodeJpeg(jpegFile("missing-sos")));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("jpeg: "), std::string::npos) << lines[0];
}

TEST(JpegCodec, EncodedPictureDecodesCloseToTheOriginalTheRightWayRound) {
    Image original = test::asymmetricPicture(64, 48, false);
    auto jpeg = encodeJpeg(original, 90);
    ASSERT_FALSE(jpeg.empty());
    auto decoded = decodeJpeg(jpeg);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width, 64);
    ASSERT_EQ(decoded->height, 48);
    auto diff = test::compareImages(*decoded, original);
    for (int c = 0; c < 3; ++c) EXPECT_LT(diff.mean[c], 3.0) << "channel " << c;
    EXPECT_EQ(diff.max[3], 0);

    // The same comparison against the picture upside down fails by far.
    Image flipped = original;
    for (int y = 0; y < 48; ++y) {
        std::copy_n(&original.pixels[y * 64 * 4], 64 * 4, &flipped.pixels[(47 - y) * 64 * 4]);
    }
    EXPECT_GT(test::compareImages(*decoded, flipped).mean[1], 40.0);
}

TEST(JpegCodec, TranslucentPixelsAreWrittenOverBlack) {
    Image image{16, 16, {}};
    for (int i = 0; i < 16 * 16; ++i) {
        image.pixels.insert(image.pixels.end(), {100, 50, 0, 128});  // premultiplied
    }
    auto decoded = decodeJpeg(encodeJpeg(image));
    ASSERT_TRUE(decoded);
    const uint8_t* p = &decoded->pixels[8 * 16 * 4 + 8 * 4];
    EXPECT_NEAR(p[0], 100, 3);
    EXPECT_NEAR(p[1], 50, 3);
    EXPECT_NEAR(p[2], 0, 3);
    EXPECT_EQ(p[3], 255);
}

TEST(JpegCodec, EmptyImageEncodesToNothing) {
    EXPECT_TRUE(encodeJpeg(Image{}).empty());
}

}  // namespace
}  // namespace engine
