#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace engine {

// How long a sound file plays, in seconds, read from its headers without decoding: MP3 (an
// ID3v2 tag is skipped; a Xing/Info frame gives the frame count at once, otherwise every
// frame header is walked, which costs one read per frame and no decoding) and RIFF WAVE.
// No value for other formats or for data with no valid frame.
//
// Why headers and not the mixer's decoders: those need an opened audio device, which tests
// and headless runs do not have, and walking headers is exact for constant and variable
// bit rates alike.
std::optional<double> soundLengthSeconds(std::span<const uint8_t> data);

}  // namespace engine
