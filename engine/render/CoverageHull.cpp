#include "engine/render/CoverageHull.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Extremes of the covered texels along the octagon's four directions. A texel (x, y) spans
// [x, x+1] x [y, y+1].
struct Extents {
    float xMin = std::numeric_limits<float>::max(), xMax = std::numeric_limits<float>::lowest();
    float yMin = xMin, yMax = xMax;
    float sumMin = xMin, sumMax = xMax;    // x + y
    float diffMin = xMin, diffMax = xMax;  // x - y
    bool empty() const { return xMax < xMin; }
};

Extents measure(const Image& image) {
    Extents e;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = &image.pixels[size_t(y) * size_t(image.width) * 4];
        int first = -1, last = -1;
        for (int x = 0; x < image.width; ++x) {
            if (row[x * 4 + 3] == 0 && (row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2]) == 0)
                continue;
            if (first < 0) first = x;
            last = x;
        }
        if (first < 0) continue;
        float fy = float(y), x0 = float(first), x1 = float(last + 1);
        e.xMin = std::min(e.xMin, x0), e.xMax = std::max(e.xMax, x1);
        e.yMin = std::min(e.yMin, fy), e.yMax = std::max(e.yMax, fy + 1);
        e.sumMin = std::min(e.sumMin, x0 + fy), e.sumMax = std::max(e.sumMax, x1 + fy + 1);
        e.diffMin = std::min(e.diffMin, x0 - fy - 1), e.diffMax = std::max(e.diffMax, x1 - fy);
    }
    return e;
}

float polygonArea(const std::array<Vec2, 8>& p) {
    float twice = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

}  // namespace

std::optional<std::array<Vec2, 8>> coverageOctagon(const Image& image) {
    Extents e = measure(image);
    if (e.empty()) return std::nullopt;
    // Grow by a texel (two along the diagonals, whose units are 1/sqrt(2) long) so that a
    // bilinear sample outside reads no covered texel; keep inside the picture.
    float w = float(image.width), h = float(image.height);
    float x0 = std::max(0.0f, e.xMin - 1), x1 = std::min(w, e.xMax + 1);
    float y0 = std::max(0.0f, e.yMin - 1), y1 = std::min(h, e.yMax + 1);
    float s0 = e.sumMin - 2, s1 = e.sumMax + 2, d0 = e.diffMin - 2, d1 = e.diffMax + 2;
    std::array<Vec2, 8> c = {{
        {std::clamp(s0 - y0, x0, x1), y0},  // top edge, left end
        {std::clamp(d1 + y0, x0, x1), y0},  // top edge, right end
        {x1, std::clamp(x1 - d1, y0, y1)},  // right edge, top end
        {x1, std::clamp(s1 - x1, y0, y1)},  // right edge, bottom end
        {std::clamp(s1 - y1, x0, x1), y1},  // bottom edge, right end
        {std::clamp(d0 + y1, x0, x1), y1},  // bottom edge, left end
        {x0, std::clamp(x0 - d0, y0, y1)},  // left edge, bottom end
        {x0, std::clamp(s0 - x0, y0, y1)},  // left edge, top end
    }};
    // Cuts so deep that neighbouring corners cross (a thin diagonal line) would not give a
    // convex octagon; the rectangle is right for those.
    bool ordered = c[0].x <= c[1].x && c[2].y <= c[3].y && c[4].x >= c[5].x && c[6].y >= c[7].y;
    if (!ordered || polygonArea(c) > 0.9f * w * h) return std::nullopt;
    return c;
}

}  // namespace engine
