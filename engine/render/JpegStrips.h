#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// A picture encoded as horizontal strips on several threads and joined into one baseline
// JPEG with restart markers. Each strip is a whole number of MCU rows (16 pixel rows with the
// 2x2 chroma of our encoder) encoded on its own with the same quality and standard tables, so
// its DCT blocks are those of the one-stream encode; only the DC prediction starts afresh,
// which is exactly what a restart marker tells the decoder. The joined file therefore decodes
// to the one-stream file's pixels, and any baseline decoder reads it.

// How a picture is cut: `strips` strips of `stripRows` rows (the last one may be shorter).
struct JpegStripPlan {
    int stripRows = 0;
    int strips = 1;
};

// Up to `maxStrips` strips of equal height. One strip when the picture is too small to cut or
// a strip would hold more MCUs than a restart interval can count.
JpegStripPlan planJpegStrips(int width, int height, int maxStrips);

// The joined file as the pieces to write one after the other, so that the strips' data goes
// to the file as it lies, without a copy: the top strip's headers with the picture's height
// and a DRI segment, each strip's entropy-coded data with RSTn between them, and EOI. The
// pieces point into the strips and into this value, which both must outlive the writing.
struct JpegStripPieces {
    JpegStripPieces() = default;
    JpegStripPieces(const JpegStripPieces&) = delete;
    JpegStripPieces& operator=(const JpegStripPieces&) = delete;
    // Vectors keep their storage when moved, so the pieces stay valid.
    JpegStripPieces(JpegStripPieces&&) = default;
    JpegStripPieces& operator=(JpegStripPieces&&) = default;

    std::vector<uint8_t> head;
    std::vector<std::array<uint8_t, 2>> markers;
    std::vector<std::span<const uint8_t>> pieces;
};

// The pieces of the strips (each a whole JPEG from JpegRowEncoder, top strip first, cut by
// `plan`) joined into one file of `width` x `height`; nullopt if any strip is missing or not
// what was planned.
std::optional<JpegStripPieces> jpegStripPieces(const std::vector<std::vector<uint8_t>>& strips,
                                               int width, int height, const JpegStripPlan& plan);

// The same pieces in one buffer; empty if they cannot be joined.
std::vector<uint8_t> joinJpegStrips(std::vector<std::vector<uint8_t>> strips, int width, int height,
                                    const JpegStripPlan& plan);

}  // namespace engine
