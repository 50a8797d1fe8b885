#pragma once

#include <cstdint>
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

// The joined file, strip by strip, for a writer that writes each strip as soon as it and
// those above it are done: the top strip's part is its headers with the picture's height and
// a DRI segment, then its entropy-coded data; every other strip's part is the next restart
// marker, then its data; the file ends with end(). The parts point into the strip's bytes
// (written as they lie, not copied) and into this object.
class JpegStripJoin {
public:
    JpegStripJoin(int width, int height, const JpegStripPlan& plan);

    // Strip `index`'s part of the file; none if the strip is not what was planned. A single
    // strip's part is the strip whole.
    std::vector<std::span<const uint8_t>> partOf(int index, const std::vector<uint8_t>& strip);
    std::span<const uint8_t> end() const;

private:
    int width_, height_;
    JpegStripPlan plan_;
    std::vector<uint8_t> head_;  // the top strip's headers, kept while they are written
};

// Joins the strips (each a whole JPEG from JpegRowEncoder, top strip first, cut by `plan`)
// into one file of `width` x `height`. Empty if any strip is missing or not what was planned.
std::vector<uint8_t> joinJpegStrips(std::vector<std::vector<uint8_t>> strips, int width, int height,
                                    const JpegStripPlan& plan);

}  // namespace engine
