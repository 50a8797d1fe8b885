/*
 * Follows the chain of frames in an MP3 file, where the length worked out from one header is what
 * locates the next. checkMp3Frames skips the leading tag with id3v2Length, then asks frameLength
 * about each position until the bytes run out, an end tag is met or something does not fit. No
 * audio is decoded, so damage inside a frame's body goes unseen as long as the headers line up.
 */
#include "hosts/check/Mp3Frames.h"

#include <optional>

#include "engine/base/Log.h"

namespace assetcheck {
namespace {

// Kilobits a second by [MPEG-1?][layer 1..3][index 1..14].
constexpr int kBitrates[2][3][15] = {
    {// MPEG-2 and 2.5
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160}},
    {// MPEG-1
     {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320}},
};
// Hertz by [version bits][index]; version bits 0 = MPEG-2.5, 2 = MPEG-2, 3 = MPEG-1.
constexpr int kSampleRates[4][3] = {
    {11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};

// The length in bytes of the frame whose header starts at `h`, or nothing when the four
// bytes are not a valid header.
std::optional<size_t> frameLength(const uint8_t* h) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
    int version = (h[1] >> 3) & 3, layerBits = (h[1] >> 1) & 3;
    int bitrateIndex = h[2] >> 4, rateIndex = (h[2] >> 2) & 3, padding = (h[2] >> 1) & 1;
    // These tests also guard the arithmetic below: layer bits 0, bit rate index 15 and rate index
    // 3 would index past the tables, and version 1 has a sample rate of 0 to divide by.
    if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 ||
        rateIndex == 3) {
        return std::nullopt;  // reserved values, or a free bit rate whose length is unknown
    }
    int layer = 4 - layerBits;  // 1, 2 or 3
    bool mpeg1 = version == 3;
    long bitrate = kBitrates[mpeg1][layer - 1][bitrateIndex] * 1000L;
    long rate = kSampleRates[version][rateIndex];
    // Layer 1 counts in slots of four bytes, so the division is rounded down before the
    // multiplication, and padding adds four bytes rather than one.
    if (layer == 1) return static_cast<size_t>((12 * bitrate / rate + padding) * 4);
    // This is samples per frame divided by 8, for bits to bytes: 1152 gives 144, and the 576 of a
    // low-rate layer 3 frame gives 72. For the header FF FB 90, MPEG-1 layer 3 at 128000 bits and
    // 44100 Hz, 144 * 128000 / 44100 is 417 bytes, or 418 with padding.
    long samples = (layer == 3 && !mpeg1) ? 72 : 144;
    return static_cast<size_t>(samples * bitrate / rate + padding);
}

size_t id3v2Length(std::span<const uint8_t> b) {
    if (b.size() < 10 || b[0] != 'I' || b[1] != 'D' || b[2] != '3') return 0;
    // Each size byte carries seven bits, so 00 00 02 01 means 2 * 128 + 1 = 257. The size leaves
    // out the ten-byte header and the optional ten-byte footer, which are added below.
    size_t size = (size_t{b[6]} & 0x7F) << 21 | (size_t{b[7]} & 0x7F) << 14 |
                  (size_t{b[8]} & 0x7F) << 7 | (size_t{b[9]} & 0x7F);
    return 10 + size + ((b[5] & 0x10) ? 10 : 0);
}

}  // namespace

std::string checkMp3Frames(std::span<const uint8_t> b, size_t* frameCount) {
    size_t pos = id3v2Length(b);
    // The tag's length comes from the file and may point past its end. Without this test the loop
    // would be skipped and the file reported as merely having no frames.
    if (pos > b.size())
        return engine::str("is truncated inside its ID3 tag (", b.size(), " bytes)");
    size_t frames = 0;
    while (pos < b.size()) {
        size_t left = b.size() - pos;
        // An ID3v1 tag is exactly the last 128 bytes, so "TAG" at any other distance from the end
        // is not accepted as one.
        if (left == 128 && b[pos] == 'T' && b[pos + 1] == 'A' && b[pos + 2] == 'G') break;
        // frameLength is given no size, so this must be checked before it reads the header.
        if (left < 4) {
            return engine::str("is truncated: ", left, " stray bytes at byte ", pos, " after ",
                               frames, " frames");
        }
        std::optional<size_t> length = frameLength(&b[pos]);
        if (!length) {
            if (frames == 0) return engine::str("has no MPEG audio frame at byte ", pos);
            return engine::str("is damaged: no frame header at byte ", pos, " after ", frames,
                               " frames");
        }
        if (*length > left) {
            return engine::str("is truncated: frame ", frames + 1, " at byte ", pos, " needs ",
                               *length, " bytes, only ", left, " are left");
        }
        // The shortest length the tables can give is 24 bytes, so the walk always moves forward
        // and ends.
        pos += *length;
        ++frames;
    }
    // The count is written only when the walk reaches the end; the earlier returns leave the
    // caller's value alone. An empty file, or one of tags alone, gets here with 0.
    if (frameCount) *frameCount = frames;
    if (frames == 0) return "holds no MPEG audio frames";
    return {};
}

}  // namespace assetcheck
