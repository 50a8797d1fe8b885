#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace assetcheck {

// Walks an MP3 file from its first byte to its last, frame by frame: an ID3v2 tag at the
// start, MPEG audio frames (every header read, every frame's length taken from its bit rate
// and sample rate), an ID3v1 tag at the end. A file cut short shows as a last frame longer
// than the bytes left; a damaged one as bytes where a frame header should be. This finds
// what a player's decoder glosses over (it stops early, silently).
//
// Empty when the whole file is frames; otherwise the reason, with the byte offset.
std::string checkMp3Frames(std::span<const uint8_t> bytes, size_t* frameCount = nullptr);

}  // namespace assetcheck
