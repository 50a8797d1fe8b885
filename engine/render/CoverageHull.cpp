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

// Calls onRun(y, x0, x1) for each run of covered texels x0 .. x1 - 1 of row y, in order.
template <class OnRun>
void forEachRun(const Image& image, OnRun&& onRun) {
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = &image.pixels[size_t(y) * size_t(image.width) * 4];
        int start = -1;
        for (int x = 0; x <= image.width; ++x) {
            bool empty = x == image.width ||
                         (row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2] | row[x * 4 + 3]) == 0;
            if (!empty && start < 0) start = x;
            if (empty && start >= 0) onRun(y, start, x), start = -1;
        }
    }
}

void addRun(Extents& e, int y, int first, int end) {
    float fy = float(y), x0 = float(first), x1 = float(end);
    e.xMin = std::min(e.xMin, x0), e.xMax = std::max(e.xMax, x1);
    e.yMin = std::min(e.yMin, fy), e.yMax = std::max(e.yMax, fy + 1);
    e.sumMin = std::min(e.sumMin, x0 + fy), e.sumMax = std::max(e.sumMax, x1 + fy + 1);
    e.diffMin = std::min(e.diffMin, x0 - fy - 1), e.diffMax = std::max(e.diffMax, x1 - fy);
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

std::optional<std::array<Vec2, 8>> octagonOf(const Extents& e, const Image& image) {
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

// The cells of a grid that the covered texels, grown by one, reach.
struct Grid {
    int cell, columns, rows;
    std::vector<bool> covered;

    explicit Grid(const Image& image)
        : cell(std::max(16, (std::max(image.width, image.height) + 15) / 16)),
          columns((image.width + cell - 1) / cell),
          rows((image.height + cell - 1) / cell),
          covered(size_t(columns) * size_t(rows), false) {}

    bool at(int r, int c) const { return covered[size_t(r) * size_t(columns) + size_t(c)]; }
    // Texels x0 .. x1 - 1 of row y.
    void mark(int y, int x0, int x1) {
        int c0 = std::max(0, (x0 - 1) / cell), c1 = std::min(columns - 1, x1 / cell);
        int r0 = std::max(0, (y - 1) / cell), r1 = std::min(rows - 1, (y + 1) / cell);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) covered[size_t(r) * size_t(columns) + size_t(c)] = true;
    }
};

std::vector<Rect> boxesOf(const Grid& grid, const Image& image, float drawnArea) {
    std::vector<Rect> boxes;
    float area = 0, w = float(image.width), h = float(image.height);
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns;) {
            if (!grid.at(r, c)) {
                ++c;
                continue;
            }
            int end = c;
            while (end < grid.columns && grid.at(r, end)) ++end;
            float x0 = float(c * grid.cell), x1 = std::min(w, float(end * grid.cell));
            float y0 = float(r * grid.cell), y1 = std::min(h, float((r + 1) * grid.cell));
            // A run under one just as wide extends it.
            auto above = std::find_if(boxes.begin(), boxes.end(), [&](const Rect& b) {
                return b.minX() == x0 && b.maxX() == x1 && b.maxY() == y0;
            });
            if (above != boxes.end())
                above->size.height = y1 - above->minY();
            else
                boxes.emplace_back(x0, y0, x1 - x0, y1 - y0);
            area += (x1 - x0) * (y1 - y0);
            c = end;
        }
    }
    if (boxes.empty() || area > 0.85f * drawnArea) return {};
    return boxes;
}

}  // namespace

std::optional<std::array<Vec2, 8>> coverageOctagon(const Image& image) {
    Extents e;
    forEachRun(image, [&](int y, int x0, int x1) { addRun(e, y, x0, x1); });
    return octagonOf(e, image);
}

std::vector<Rect> coverageBoxes(const Image& image, float drawnArea) {
    Grid grid(image);
    forEachRun(image, [&](int y, int x0, int x1) { grid.mark(y, x0, x1); });
    return boxesOf(grid, image, drawnArea);
}

Coverage measureCoverage(const Image& image) {
    Coverage coverage;
    coverage.opaque = coverage.blank = true;
    // Usually settled at the first pixels; an opaque or empty picture needs no outline.
    for (size_t i = 0; i < image.pixels.size() && (coverage.opaque || coverage.blank); i += 4) {
        const uint8_t* p = &image.pixels[i];
        coverage.opaque = coverage.opaque && p[3] == 255;
        coverage.blank = coverage.blank && (p[0] | p[1] | p[2] | p[3]) == 0;
    }
    if (coverage.opaque || coverage.blank) return coverage;
    // One pass for both the octagon and the boxes.
    Extents extents;
    Grid grid(image);
    forEachRun(image, [&](int y, int x0, int x1) {
        addRun(extents, y, x0, x1);
        grid.mark(y, x0, x1);
    });
    coverage.octagon = octagonOf(extents, image);
    float drawn = coverage.octagon ? polygonArea(*coverage.octagon)
                                   : float(image.width) * float(image.height);
    coverage.boxes = boxesOf(grid, image, drawn);
    return coverage;
}

}  // namespace engine
