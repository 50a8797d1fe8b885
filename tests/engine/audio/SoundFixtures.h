#pragma once

// Tiny sound files built in memory: only their headers matter to the code under test.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testing_sounds {

using Bytes = std::vector<uint8_t>;

// MPEG-1 layer III, 128 kbit/s, 44.1 kHz, stereo: 417-byte frames of 1152 samples.
inline Bytes mp3Frame() {
    Bytes f(417, 0);
    f[0] = 0xFF, f[1] = 0xFB, f[2] = 0x90, f[3] = 0x00;
    return f;
}
constexpr double kMp3FrameSeconds = 1152.0 / 44100.0;

// MPEG-2 layer III, 64 kbit/s, 24 kHz, stereo: 192-byte frames of 576 samples.
inline Bytes mpeg2Frame() {
    Bytes f(192, 0);
    f[0] = 0xFF, f[1] = 0xF3, f[2] = 0x84, f[3] = 0x00;
    return f;
}

inline void append(Bytes& out, const Bytes& more) {
    out.insert(out.end(), more.begin(), more.end());
}

inline Bytes frames(int count, const Bytes& frame = mp3Frame()) {
    Bytes out;
    for (int i = 0; i < count; ++i) append(out, frame);
    return out;
}

// An MP3 of `count` frames lasting count * 1152 / 44100 seconds.
inline Bytes mp3OfFrames(int count) {
    return frames(count);
}

// A RIFF WAVE file of 16-bit mono samples: `byteRate` bytes a second, `dataBytes` of them.
inline Bytes wav(uint32_t byteRate, uint32_t dataBytes) {
    auto le32 = [](Bytes& b, uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    Bytes b = {'R', 'I', 'F', 'F'};
    le32(b, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<uint8_t>(c));
    le32(b, 16);
    b.insert(b.end(), {1, 0, 1, 0});  // PCM, mono
    le32(b, byteRate / 2);            // sample rate
    le32(b, byteRate);
    b.insert(b.end(), {2, 0, 16, 0});
    for (char c : std::string("data")) b.push_back(static_cast<uint8_t>(c));
    le32(b, dataBytes);
    b.insert(b.end(), dataBytes, 0);
    return b;
}

// A sound of exactly `seconds` (to the 1/8000 s): a WAVE file at 8 kHz.
inline Bytes soundLasting(double seconds) {
    return wav(16000, static_cast<uint32_t>(seconds * 8000) * 2);
}

inline void writeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_sounds
