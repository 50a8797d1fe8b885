/*
 * Keeps one flag byte per square tile of a texture and turns those bytes into rectangles worth
 * drawing. Flags come from scanning an image's texels or from boxes added later; drawnTiles()
 * spreads them to neighbouring tiles, and workOutDrawnRects() joins the result into rectangles,
 * which drawnRects() keeps. Texel rows become tile rows after adding shift_; columns need no
 * shift. Once a mask has answered drawnRects(), code that changes tiles_ must clear drawn_.known,
 * or the old rectangles are returned again.
 */
#include "engine/render/TileMask.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds up, so a partial tile counts: 17 texels give 3 tiles, 16 give 2 and 0 gives 0.
int tilesFor(int texels) {
    return (texels + TileMask::kTile - 1) / TileMask::kTile;
}

// The edge flags of a texel at (x, y) of its tile.
uint8_t edgesOf(int x, int y) {
    constexpr int last = TileMask::kTile - 1;
    uint8_t f = TileMask::kVisible;
    if (x % TileMask::kTile == 0) f |= TileMask::kAtLeft;
    if (x % TileMask::kTile == last) f |= TileMask::kAtRight;
    if (y % TileMask::kTile == 0) f |= TileMask::kAtLow;
    if (y % TileMask::kTile == last) f |= TileMask::kAtHigh;
    return f;
}

}  // namespace

TileMask::TileMask(int width, int height, bool set, bool alignToLastRow)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      columns_(tilesFor(width_)),
      shift_(alignToLastRow ? (kTile - height_ % kTile) % kTile : 0) {
    // Set here because rows_ is declared before shift_ and would be initialised before it. For a
    // height of 20 aligned to the last row, shift_ is 4: tile row 0 holds texel rows 0 to 3, and
    // the 3 tile rows end exactly at 20.
    rows_ = tilesFor(height_ + shift_);
    tiles_.assign(size_t(columns_) * size_t(rows_), set ? kAll : 0);
}

TileMask TileMask::ofImage(const Image& image) {
    TileMask mask(image.width, image.height, false);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = &image.pixels[size_t(y) * size_t(image.width) * 4];
        uint8_t* tiles = &mask.tiles_[mask.index(0, y / kTile)];
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* p = row + size_t(x) * 4;
            // Colour counts as well as alpha: a texel with zero alpha but some colour still marks
            // its tile.
            if ((p[0] | p[1] | p[2] | p[3]) != 0) tiles[x / kTile] |= edgesOf(x, y);
        }
    }
    return mask;
}

TileMask TileMask::opaqueOfImage(const Image& image) {
    TileMask mask(image.width, image.height, true);
    for (auto& t : mask.tiles_) t = kVisible;
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = &image.pixels[size_t(y) * size_t(image.width) * 4];
        uint8_t* tiles = &mask.tiles_[mask.index(0, y / kTile)];
        for (int x = 0; x < image.width; ++x) {
            // One texel short of full alpha clears the tile for good; a partial tile is judged by
            // the texels it has.
            if (row[size_t(x) * 4 + 3] != 255) tiles[x / kTile] = 0;
        }
    }
    return mask;
}

bool TileMask::isEmpty() const {
    return std::none_of(tiles_.begin(), tiles_.end(), [](uint8_t t) { return t & kVisible; });
}

TileMask TileMask::cleared() const {
    TileMask mask = *this;
    mask.setAll(false);
    return mask;
}

void TileMask::setAll(bool set) {
    std::fill(tiles_.begin(), tiles_.end(), set ? kAll : 0);
    drawn_.known = false;
}

void TileMask::columnsOverlapping(float x0, float x1, int& first, int& last) const {
    // Rounds outwards: 5 to 17 gives tiles 0 to 2, as first 0 and last 3. An interval outside the
    // mask gives last <= first, an empty range.
    first = std::max(0, int(std::floor(x0 / kTile)));
    last = std::min(columns_, int(std::ceil(x1 / kTile)));
}

void TileMask::rowsOverlapping(float y0, float y1, int& first, int& last) const {
    first = std::max(0, int(std::floor((y0 + float(shift_)) / kTile)));
    last = std::min(rows_, int(std::ceil((y1 + float(shift_)) / kTile)));
}

// Tiles at the texture's edges are inside when the interval reaches the edge: there are no
// texels beyond it.
void TileMask::columnsInside(float x0, float x1, int& first, int& last) const {
    first = x0 <= 0 ? 0 : std::max(0, int(std::ceil(x0 / kTile)));
    // Rounds inwards, so 5 to 17 holds only tile 1. With a width of 20, x1 = 20 must still count
    // the partial third tile, which floor(20 / 8) = 2 would leave out.
    last = x1 >= float(width_) ? columns_ : std::min(columns_, int(std::floor(x1 / kTile)));
}

void TileMask::rowsInside(float y0, float y1, int& first, int& last) const {
    float s = float(shift_);
    first = y0 <= 0 ? 0 : std::max(0, int(std::ceil((y0 + s) / kTile)));
    last = y1 >= float(height_) ? rows_ : std::min(rows_, int(std::floor((y1 + s) / kTile)));
}

Rect TileMask::tileTexels(int column, int row) const {
    float x0 = float(column * kTile), x1 = std::min(float(width_), x0 + kTile);
    float y0 = std::max(0.0f, float(row * kTile - shift_));
    float y1 = std::min(float(height_), float((row + 1) * kTile - shift_));
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect TileMask::wholeTilesAround(Rect texels) const {
    int c0, c1, r0, r1;
    columnsOverlapping(texels.minX(), texels.maxX(), c0, c1);
    rowsOverlapping(texels.minY(), texels.maxY(), r0, r1);
    if (c1 <= c0 || r1 <= r0) return {};
    Rect first = tileTexels(c0, r0), last = tileTexels(c1 - 1, r1 - 1);
    return {first.minX(), first.minY(), last.maxX() - first.minX(), last.maxY() - first.minY()};
}

void TileMask::addBox(Rect texels) {
    if (texels.size.width <= 0 || texels.size.height <= 0) return;
    int c0, c1, r0, r1;
    columnsOverlapping(texels.minX(), texels.maxX(), c0, c1);
    rowsOverlapping(texels.minY(), texels.maxY(), r0, r1);
    for (int r = r0; r < r1; ++r) {
        float low = float(r * kTile - shift_), high = low + kTile;
        for (int c = c0; c < c1; ++c) {
            float left = float(c * kTile), right = left + kTile;
            // A texel is covered when its centre is: the box reaches an edge's texels when
            // it comes within a texel of the edge.
            uint8_t f = kVisible;
            // A box from 6 to 18 marks the right edge of tile 0, both sides of tile 1 and the left
            // edge of tile 2.
            if (texels.minX() < left + 1) f |= kAtLeft;
            if (texels.maxX() > right - 1) f |= kAtRight;
            if (texels.minY() < low + 1) f |= kAtLow;
            if (texels.maxY() > high - 1) f |= kAtHigh;
            tiles_[index(c, r)] |= f;
        }
    }
    drawn_.known = false;
}

std::vector<uint8_t> TileMask::drawnTiles() const {
    // Marks go to a separate array, so a neighbour marked here does not spread further.
    std::vector<uint8_t> drawn(tiles_.size(), 0);
    auto mark = [&](int c, int r) {
        if (c >= 0 && r >= 0 && c < columns_ && r < rows_) drawn[index(c, r)] = 1;
    };
    for (int r = 0; r < rows_; ++r) {
        for (int c = 0; c < columns_; ++c) {
            uint8_t f = flags(c, r);
            if (!(f & kVisible)) continue;
            mark(c, r);
            int dx0 = (f & kAtLeft) ? -1 : 0, dx1 = (f & kAtRight) ? 1 : 0;
            int dy0 = (f & kAtLow) ? -1 : 0, dy1 = (f & kAtHigh) ? 1 : 0;
            // Across each edge reached, and across the corners where two meet.
            for (int dy = dy0; dy <= dy1; ++dy) {
                for (int dx = dx0; dx <= dx1; ++dx) mark(c + dx, r + dy);
            }
        }
    }
    return drawn;
}

double TileMask::drawnArea() const {
    double area = 0;
    // The rectangles never overlap, so their areas add up without counting a texel twice. This
    // call replaces the answer kept for another `within`, so a reference held from drawnRects()
    // then shows other rectangles.
    for (const Rect& r : drawnRects({0, 0, float(width_), float(height_)}))
        area += double(r.size.width) * double(r.size.height);
    return area;
}

const std::vector<Rect>& TileMask::drawnRects(Rect within) const {
    // This const method writes drawn_, so threads sharing a mask need their own locking.
    if (!drawn_.known || !(drawn_.within == within)) {
        drawn_.rects = workOutDrawnRects(within);
        drawn_.within = within;
        drawn_.known = true;
    }
    return drawn_.rects;
}

std::vector<Rect> TileMask::workOutDrawnRects(Rect within) const {
    std::vector<Rect> out;
    float wx0 = std::max(0.0f, within.minX()), wy0 = std::max(0.0f, within.minY());
    float wx1 = std::min(float(width_), within.maxX());
    float wy1 = std::min(float(height_), within.maxY());
    if (wx1 <= wx0 || wy1 <= wy0) return out;
    // Worked out for the whole mask: a tile inside `within` may be drawn only because of a visible
    // neighbour outside it.
    std::vector<uint8_t> drawn = drawnTiles();
    int c0, c1, r0, r1;
    columnsOverlapping(wx0, wx1, c0, c1);
    rowsOverlapping(wy0, wy1, r0, r1);
    // Rectangles still growing downwards: a column range and their first row.
    struct Open {
        int c0, c1, r0;
        bool extended;
    };
    std::vector<Open> open, next;
    auto close = [&](const Open& o, int rowEnd) {
        float x0 = std::max(wx0, float(o.c0 * kTile)), x1 = std::min(wx1, float(o.c1 * kTile));
        float y0 = std::max(wy0, float(o.r0 * kTile - shift_));
        float y1 = std::min(wy1, float(rowEnd * kTile - shift_));
        if (x1 > x0 && y1 > y0) out.push_back({x0, y0, x1 - x0, y1 - y0});
    };
    // One pass beyond the last row finds no runs, so every rectangle still open is closed; `r <
    // r1` keeps that pass from reading `drawn`.
    for (int r = r0; r <= r1; ++r) {
        next.clear();
        for (Open& o : open) o.extended = false;
        for (int c = c0; r < r1 && c < c1;) {
            if (!drawn[index(c, r)]) {
                ++c;
                continue;
            }
            int start = c;
            while (c < c1 && drawn[index(c, r)]) ++c;
            // Only a run over exactly the same columns extends a rectangle. If rows 0 and 1 run
            // over columns 2 to 4 and row 2 over 2 to 5, the first rectangle closes after row 1
            // and another opens at row 2.
            auto same = std::find_if(open.begin(), open.end(),
                                     [&](const Open& o) { return o.c0 == start && o.c1 == c; });
            if (same != open.end()) {
                same->extended = true;
                next.push_back(*same);
            } else {
                next.push_back({start, c, r, true});
            }
        }
        for (const Open& o : open) {
            if (!o.extended) close(o, r);
        }
        open.swap(next);
    }
    return out;
}

}  // namespace engine
