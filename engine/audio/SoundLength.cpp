#include "engine/audio/SoundLength.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t littleEndian32(const uint8_t* p) {
    return (uint32_t{p[3]} << 24) | (uint32_t{p[2]} << 16) | (uint32_t{p[1]} << 8) | p[0];
}

// --- MP3 ---

struct FrameHeader {
    int sampleRate = 0;
    int samples = 0;      // samples per channel in the frame
    size_t bytes = 0;     // whole frame, header included
    size_t sideInfo = 0;  // bytes of side information after the header (layer III)
};

// kBitrates[row][index] in kbit/s; rows: MPEG-1 layers I, II, III, then MPEG-2/2.5 layer I and
// layers II/III. Index 0 (free format) and 15 (invalid) are refused.
constexpr int kBitrates[5][16] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
};
constexpr int kSampleRates[3] = {44100, 48000, 32000};

std::optional<FrameHeader> parseFrameHeader(const uint8_t* p) {
    uint32_t h = bigEndian32(p);
    if ((h >> 21) != 0x7FF) return std::nullopt;
    int version = (h >> 19) & 3;  // 0: MPEG-2.5, 1: reserved, 2: MPEG-2, 3: MPEG-1
    int layer = 4 - static_cast<int>((h >> 17) & 3);  // 1, 2, 3 (4 = reserved)
    int bitrateIndex = (h >> 12) & 15;
    int rateIndex = (h >> 10) & 3;
    int padding = (h >> 9) & 1;
    bool mono = ((h >> 6) & 3) == 3;
    if (version == 1 || layer == 4 || rateIndex == 3) return std::nullopt;
    bool mpeg1 = version == 3;
    int row = mpeg1 ? layer - 1 : (layer == 1 ? 3 : 4);
    int bitrate = kBitrates[row][bitrateIndex] * 1000;
    if (bitrate == 0) return std::nullopt;

    FrameHeader f;
    f.sampleRate = kSampleRates[rateIndex] >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
    if (layer == 1) {
        f.samples = 384;
        f.bytes = static_cast<size_t>((12 * bitrate / f.sampleRate + padding) * 4);
    } else {
        f.samples = (layer == 3 && !mpeg1) ? 576 : 1152;
        f.bytes = static_cast<size_t>(f.samples / 8 * bitrate / f.sampleRate + padding);
    }
    if (layer == 3) f.sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return f;
}

// The frame count a Xing or Info frame announces, if `frame` is one.
std::optional<uint32_t> xingFrameCount(const uint8_t* frame, size_t available,
                                       const FrameHeader& f) {
    size_t at = 4 + f.sideInfo;
    if (f.sideInfo == 0 || at + 12 > available) return std::nullopt;
    const uint8_t* tag = frame + at;
    if (std::memcmp(tag, "Xing", 4) != 0 && std::memcmp(tag, "Info", 4) != 0) return std::nullopt;
    uint32_t flags = bigEndian32(tag + 4);
    if (!(flags & 1)) return std::nullopt;
    return bigEndian32(tag + 8);
}

size_t skipId3v2(std::span<const uint8_t> data) {
    if (data.size() < 10 || std::memcmp(data.data(), "ID3", 3) != 0) return 0;
    const uint8_t* s = data.data() + 6;  // sync-safe size: 7 bits a byte
    size_t size = (size_t{s[0]} << 21) | (size_t{s[1]} << 14) | (size_t{s[2]} << 7) | s[3];
    bool footer = data[5] & 0x10;
    return 10 + size + (footer ? 10 : 0);
}

// Where the reader has lost the frame sequence (at the start, after junk), a header is believed
// only when the next frame (or the end of the data) follows it, so that stray 0xFF bytes in
// junk or in another format do not count as audio.
bool followedByFrame(std::span<const uint8_t> data, size_t next) {
    if (next + 4 > data.size()) return true;  // the last frame (perhaps cut short)
    return parseFrameHeader(data.data() + next) || std::memcmp(data.data() + next, "TAG", 3) == 0;
}

std::optional<double> mp3Length(std::span<const uint8_t> data) {
    size_t pos = skipId3v2(data);
    uint64_t samples = 0;
    int sampleRate = 0;
    bool first = true;
    bool synced = false;  // after a frame, the next header is trusted; after junk, confirmed
    while (pos + 4 <= data.size()) {
        if (std::memcmp(data.data() + pos, "TAG", 3) == 0) break;  // ID3v1 at the end
        auto f = parseFrameHeader(data.data() + pos);
        if (!f || (!synced && !followedByFrame(data, pos + f->bytes))) {
            synced = false;
            ++pos;  // junk between frames, or a false sync: look for the next one
            continue;
        }
        synced = true;
        if (first) {
            first = false;
            sampleRate = f->sampleRate;
            if (auto frames = xingFrameCount(data.data() + pos, data.size() - pos, *f)) {
                return static_cast<double>(*frames) * f->samples / f->sampleRate;
            }
        }
        samples += static_cast<uint64_t>(f->samples);
        pos += f->bytes;
    }
    if (sampleRate == 0) return std::nullopt;
    return static_cast<double>(samples) / sampleRate;
}

// --- WAVE ---

std::optional<double> wavLength(std::span<const uint8_t> data) {
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= data.size()) {
        const uint8_t* chunk = data.data() + pos;
        uint32_t size = littleEndian32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && pos + 16 <= data.size()) {
            byteRate = littleEndian32(chunk + 16);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            size_t bytes = std::min<size_t>(size, data.size() - pos - 8);
            return static_cast<double>(bytes) / byteRate;
        }
        pos += 8 + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> soundLengthSeconds(std::span<const uint8_t> data) {
    if (data.size() >= 12 && std::memcmp(data.data(), "RIFF", 4) == 0 &&
        std::memcmp(data.data() + 8, "WAVE", 4) == 0) {
        return wavLength(data);
    }
    return mp3Length(data);
}

}  // namespace engine
