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
constexpr uint8_t kSof0 = 0xC0, kSos = 0xDA, kEoi = 0xD9, kSoi = 0xD8, kRst0 = 0xD0, kDri = 0xDD;

int mcusAcross(int width) {
    return (width + kMcuSize - 1) / kMcuSize;
}

// Where a strip's parts lie: its SOF0 segment, its SOS marker and its entropy-coded data.
struct StripParts {
    size_t sof = 0, sos = 0, dataBegin = 0, dataEnd = 0;
};

size_t segmentLength(const std::vector<uint8_t>& b, size_t marker) {
    return size_t(b[marker + 2]) << 8 | b[marker + 3];
}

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
        if (length < 2 || at + 2 + length > b.size() - 2) return std::nullopt;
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

JpegStripPlan planJpegStrips(int width, int height, int maxStrips) {
    const int mcuRows = (height + kMcuSize - 1) / kMcuSize;
    const int strips = std::clamp(maxStrips, 1, std::max(mcuRows, 1));
    const int stripRows = (mcuRows + strips - 1) / strips * kMcuSize;
    JpegStripPlan plan{stripRows, (height + stripRows - 1) / stripRows};
    if (plan.strips <= 1 || long(mcusAcross(width)) * (stripRows / kMcuSize) > 0xFFFF)
        return {height, 1};
    return plan;
}

std::optional<JpegStripPieces> jpegStripPieces(const std::vector<std::vector<uint8_t>>& strips,
                                               int width, int height, const JpegStripPlan& plan) {
    if (int(strips.size()) != plan.strips || plan.strips < 1) return std::nullopt;
    JpegStripPieces joined;
    if (plan.strips == 1) {
        if (strips[0].empty()) return std::nullopt;
        joined.pieces.push_back(strips[0]);
        return joined;
    }
    std::vector<StripParts> parts;
    for (int i = 0; i < plan.strips; ++i) {
        const std::vector<uint8_t>& b = strips[size_t(i)];
        std::optional<StripParts> found = findParts(b);
        const int rows = i + 1 < plan.strips ? plan.stripRows : height - i * plan.stripRows;
        if (!found || frameWidth(b, found->sof) != width || frameHeight(b, found->sof) != rows)
            return std::nullopt;
        parts.push_back(*found);
    }
    const std::vector<uint8_t>& top = strips[0];
    const StripParts& first = parts[0];
    std::vector<uint8_t>& head = joined.head;
    head.assign(top.begin(), top.begin() + ptrdiff_t(first.sos));
    head[first.sof + 5] = uint8_t(height >> 8);
    head[first.sof + 6] = uint8_t(height);
    const int interval = mcusAcross(width) * (plan.stripRows / kMcuSize);
    head.insert(head.end(), {0xFF, kDri, 0, 4, uint8_t(interval >> 8), uint8_t(interval)});
    head.insert(head.end(), top.begin() + ptrdiff_t(first.sos),
                top.begin() + ptrdiff_t(first.dataBegin));
    // Every marker is in place before a piece points at one: the vector does not move again.
    for (int i = 1; i < plan.strips; ++i)
        joined.markers.push_back({0xFF, uint8_t(kRst0 + (i - 1) % 8)});
    joined.markers.push_back({0xFF, kEoi});
    joined.pieces.push_back(head);
    for (int i = 0; i < plan.strips; ++i) {
        if (i > 0) joined.pieces.push_back(joined.markers[size_t(i - 1)]);
        const StripParts& p = parts[size_t(i)];
        joined.pieces.push_back(std::span<const uint8_t>(strips[size_t(i)])
                                    .subspan(p.dataBegin, p.dataEnd - p.dataBegin));
    }
    joined.pieces.push_back(joined.markers.back());
    return joined;
}

std::vector<uint8_t> joinJpegStrips(std::vector<std::vector<uint8_t>> strips, int width, int height,
                                    const JpegStripPlan& plan) {
    if (plan.strips == 1 && strips.size() == 1) return std::move(strips[0]);
    std::optional<JpegStripPieces> joined = jpegStripPieces(strips, width, height, plan);
    if (!joined) return {};
    std::vector<uint8_t> out;
    for (std::span<const uint8_t> piece : joined->pieces)
        out.insert(out.end(), piece.begin(), piece.end());
    return out;
}

}  // namespace engine
