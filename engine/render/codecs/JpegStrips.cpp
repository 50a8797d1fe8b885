// Joining strip-encoded JPEGs. Our encoder writes SOI, APP0, DQT, SOF0, DHT and SOS, then the
// entropy-coded data (ending byte-aligned, padded with 1-bits) and EOI. The joined file keeps
// the top strip's headers with the frame's height made the picture's, adds a DRI segment just
// before SOS (where libjpeg itself puts it), and follows it with every strip's data, RST0..RST7
// in turn between them.
#include "engine/render/JpegStrips.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

namespace engine {
namespace {

constexpr int kMcuSize = 16;  // 2x2 chroma subsampling
constexpr uint8_t kSof0 = 0xC0, kSos = 0xDA, kEoi = 0xD9, kSoi = 0xD8, kDri = 0xDD;
constexpr uint8_t kRestartMarkers[8][2] = {{0xFF, 0xD0}, {0xFF, 0xD1}, {0xFF, 0xD2}, {0xFF, 0xD3},
                                           {0xFF, 0xD4}, {0xFF, 0xD5}, {0xFF, 0xD6}, {0xFF, 0xD7}};
constexpr uint8_t kEndOfImage[2] = {0xFF, kEoi};

// Rounds up, since a partly filled block at the right edge is still coded whole: 33 pixels take
// (33 + 15) / 16 = 3 MCUs.
int mcusAcross(int width) {
    return (width + kMcuSize - 1) / kMcuSize;
}

// Where a strip's parts lie: its SOF0 segment, its SOS marker and its entropy-coded data.
struct StripParts {
    size_t sof = 0, sos = 0, dataBegin = 0, dataEnd = 0;
};

// The big-endian length counts its own two bytes but not the marker's, so the next segment starts
// at marker + 2 + length. Reads up to marker + 3, which the caller must have checked.
size_t segmentLength(const std::vector<uint8_t>& b, size_t marker) {
    return size_t(b[marker + 2]) << 8 | b[marker + 3];
}

// Hops from segment to segment, starting after SOI, until it meets SOS. EOI must be the very last
// two bytes, so a strip with anything after it is refused, as is one whose SOS comes before a
// SOF0.
std::optional<StripParts> findParts(const std::vector<uint8_t>& b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != kSoi || b[b.size() - 2] != 0xFF ||
        b[b.size() - 1] != kEoi)
        return std::nullopt;
    StripParts parts;
    bool haveSof = false;
    for (size_t at = 2; at + 4 <= b.size();) {
        if (b[at] != 0xFF) return std::nullopt;
        const uint8_t marker = b[at + 1];
        const size_t length = segmentLength(b, at);
        // A length below 2 could not cover its own field, and a segment may not reach into the
        // closing EOI. This also keeps dataBegin <= dataEnd.
        if (length < 2 || at + 2 + length > b.size() - 2) return std::nullopt;
        // A length of 8 puts the height at sof + 5 and the width at sof + 7 inside the segment, so
        // both can be read, and the height rewritten, without further checks.
        if (marker == kSof0) parts.sof = at, haveSof = length >= 8;
        if (marker == kSos) {
            if (!haveSof) return std::nullopt;
            parts.sos = at;
            parts.dataBegin = at + 2 + length;
            parts.dataEnd = b.size() - 2;
            return parts;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

int frameHeight(const std::vector<uint8_t>& b, size_t sof) {
    return int(b[sof + 5]) << 8 | b[sof + 6];
}
int frameWidth(const std::vector<uint8_t>& b, size_t sof) {
    return int(b[sof + 7]) << 8 | b[sof + 8];
}

}  // namespace

// Strips are whole MCU rows high, so that joins fall on block boundaries. Height 1000 with 4
// strips has 63 MCU rows, 16 per strip, giving stripRows 256 and a last strip of 232. Rounding up
// can yield fewer strips than asked: height 80 with 4 gives stripRows 32 and 3 strips.
JpegStripPlan planJpegStrips(int width, int height, int maxStrips) {
    const int mcuRows = (height + kMcuSize - 1) / kMcuSize;
    const int strips = std::clamp(maxStrips, 1, std::max(mcuRows, 1));
    const int stripRows = (mcuRows + strips - 1) / strips * kMcuSize;
    JpegStripPlan plan{stripRows, (height + stripRows - 1) / stripRows};
    // The restart interval is a 16-bit field in DRI, so a strip of more than 65535 MCUs cannot be
    // joined and the picture is planned as one strip.
    if (plan.strips <= 1 || long(mcusAcross(width)) * (stripRows / kMcuSize) > 0xFFFF)
        return {height, 1};
    return plan;
}

JpegStripJoin::JpegStripJoin(int width, int height, const JpegStripPlan& plan)
    : width_(width), height_(height), plan_(plan) {}

// Returns views, not copies: they point into `strip`, into head_ or into the constant markers, so
// the strip and this object must outlive them. An empty result means the strip was refused.
std::vector<std::span<const uint8_t>> JpegStripJoin::partOf(int index,
                                                            const std::vector<uint8_t>& strip) {
    if (index < 0 || index >= plan_.strips) return {};
    if (plan_.strips == 1) {
        if (strip.empty()) return {};
        return {strip};
    }
    const std::optional<StripParts> found = findParts(strip);
    // Only the last strip may be shorter; it takes the rows left over. A strip of another size
    // would put its blocks in the wrong place.
    const int rows = index + 1 < plan_.strips ? plan_.stripRows : height_ - index * plan_.stripRows;
    if (!found || frameWidth(strip, found->sof) != width_ || frameHeight(strip, found->sof) != rows)
        return {};
    const std::span<const uint8_t> data =
        std::span(strip).subspan(found->dataBegin, found->dataEnd - found->dataBegin);
    // Strip 1 follows RST0, strip 8 RST7, and strip 9 RST0 again. A decoder resets its DC
    // predictions at a restart marker, which matches each strip having been encoded from a fresh
    // start.
    if (index > 0) return {std::span(kRestartMarkers[(index - 1) % 8]), data};
    head_.assign(strip.begin(), strip.begin() + ptrdiff_t(found->sos));
    // Height is stored high byte first: 1000 becomes 0x03, 0xE8.
    head_[found->sof + 5] = uint8_t(height_ >> 8);
    head_[found->sof + 6] = uint8_t(height_);
    // Counts the MCUs of a full strip, so a marker is due exactly where one strip ends. The
    // shorter last strip needs none, as EOI follows it.
    const int interval = mcusAcross(width_) * (plan_.stripRows / kMcuSize);
    head_.insert(head_.end(), {0xFF, kDri, 0, 4, uint8_t(interval >> 8), uint8_t(interval)});
    head_.insert(head_.end(), strip.begin() + ptrdiff_t(found->sos),
                 strip.begin() + ptrdiff_t(found->dataBegin));
    return {std::span<const uint8_t>(head_), data};
}

// A single strip is passed through whole and already carries its own EOI.
std::span<const uint8_t> JpegStripJoin::end() const {
    if (plan_.strips == 1) return {};
    return kEndOfImage;
}

std::vector<uint8_t> joinJpegStrips(std::vector<std::vector<uint8_t>> strips, int width, int height,
                                    const JpegStripPlan& plan) {
    // Checked first because the code below indexes strips by the plan's count.
    if (int(strips.size()) != plan.strips || plan.strips < 1) return {};
    if (plan.strips == 1) return std::move(strips[0]);
    JpegStripJoin join(width, height, plan);
    std::vector<uint8_t> out;
    for (int i = 0; i < plan.strips; ++i) {
        const std::vector<std::span<const uint8_t>> part = join.partOf(i, strips[size_t(i)]);
        // One refused strip voids the whole picture; no partial file is returned.
        if (part.empty()) return {};
        for (std::span<const uint8_t> piece : part)
            out.insert(out.end(), piece.begin(), piece.end());
    }
    const std::span<const uint8_t> end = join.end();
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

}  // namespace engine
