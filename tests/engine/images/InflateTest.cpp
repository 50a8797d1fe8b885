/*
 * Packs generated data with zlib's own compressor and checks what inflateGzipOrZlib makes of it
 * under a given byte limit. The payload is computed from its size alone, so every run compares the
 * same bytes, and no test depends on another. Three outcomes are told apart: the original data
 * back, a refusal because of the limit, and a refusal because the stream is broken; the tooLarge
 * flag separates the last two.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/base/Inflate.h"

namespace engine {
namespace {

// A payload that compresses but not to nothing: a pattern with a slowly changing period.
std::vector<uint8_t> payload(size_t size) {
    std::vector<uint8_t> data(size);
    for (size_t i = 0; i < size; ++i) data[i] = static_cast<uint8_t>((i * i / 7 + i / 301) & 0xff);
    return data;
}

// Compresses with zlib itself: windowBits 15 writes a zlib stream, 15 + 16 a gzip one.
std::vector<uint8_t> deflateAs(const std::vector<uint8_t>& data, int windowBits) {
    z_stream stream{};
    EXPECT_EQ(
        deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY),
        Z_OK);
    // One deflate call with Z_FINISH must reach the end of the stream, so the buffer has to hold
    // the worst case up front.
    std::vector<uint8_t> out(deflateBound(&stream, data.size()) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

constexpr int kZlib = 15;
constexpr int kGzip = 15 + 16;

TEST(Inflate, GzipAndZlibStreamsInflateToTheOriginal) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{100'000}}) {
        auto original = payload(size);
        for (int format : {kZlib, kGzip}) {
            SCOPED_TRACE(std::to_string(size) + (format == kGzip ? " bytes gzip" : " bytes zlib"));
            // The limit equals the exact output size, so it is inclusive; at size 0 an empty
            // result must still count as success.
            auto inflated = inflateGzipOrZlib(deflateAs(original, format), size);
            ASSERT_TRUE(inflated);
            EXPECT_EQ(*inflated, original);
        }
    }
}

TEST(Inflate, OutputOverTheLimitIsRefused) {
    auto original = payload(100'000);
    auto gzip = deflateAs(original, kGzip);
    // Starts true so that the successful call has to clear it.
    bool tooLarge = true;
    EXPECT_TRUE(inflateGzipOrZlib(gzip, 100'000, &tooLarge));
    EXPECT_FALSE(tooLarge);
    EXPECT_FALSE(inflateGzipOrZlib(gzip, 99'999, &tooLarge));
    EXPECT_TRUE(tooLarge) << "the limit, not the stream, refused it";
    // A bomb: 8 MB of zeros packs into some 8 KB; refused at the limit, not after.
    auto bomb = deflateAs(std::vector<uint8_t>(8 << 20, 0), kZlib);
    EXPECT_FALSE(inflateGzipOrZlib(bomb, 1 << 20, &tooLarge));
    EXPECT_TRUE(tooLarge);
}

TEST(Inflate, CorruptAndTruncatedStreamsAreRefused) {
    auto original = payload(50'000);
    auto zlib = deflateAs(original, kZlib);
    auto gzip = deflateAs(original, kGzip);
    auto flipped = gzip;
    flipped[flipped.size() / 2] ^= 0x55;
    auto badChecksum = zlib;
    // A zlib stream ends with its Adler-32, so the compressed data stays intact and only the
    // checksum disagrees.
    badChecksum.back() ^= 1;
    const std::vector<uint8_t> cases[] = {
        {zlib.begin(), zlib.begin() + static_cast<long>(zlib.size() / 2)},
        {gzip.begin(), gzip.end() - 4},  // gzip without its length field
        flipped,
        badChecksum,
        {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'},
        {},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        bool tooLarge = true;
        // 50,000 bytes fit well under 1,048,576, so the limit cannot cause these refusals.
        EXPECT_FALSE(inflateGzipOrZlib(cases[i], 1 << 20, &tooLarge));
        EXPECT_FALSE(tooLarge) << "a broken stream is not a size problem";
    }
}

}  // namespace
}  // namespace engine
