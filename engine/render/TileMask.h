#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

// Which square tiles of a texture may hold texels that are not fully transparent: a coarse
// outline that lets a sprite fill only the parts of its picture that show. Coordinates are
// texels in the texture's own row order (row 0 at v = 0: a picture's top row, a render
// texture's bottom row, which is also its target's y = 0).
//
// Each tile says whether it may hold visible texels and, for each of its four edges, whether
// they may lie in the texels along that edge. A bilinear sample just across such an edge
// reads them, so the tiles to draw (drawnRects) are the tiles that may hold visible texels
// and their neighbours across such edges: drawing only those reads, under linear filtering,
// exactly what drawing the whole texture reads.
class TileMask {
public:
    static constexpr int kTile = 8;
    // A tile's flags.
    static constexpr uint8_t kVisible = 1;
    static constexpr uint8_t kAtLeft = 2, kAtRight = 4, kAtLow = 8, kAtHigh = 16;
    static constexpr uint8_t kAll = 31;

    TileMask() = default;
    // A mask of a `width` x `height` texture, every tile set (anything anywhere) or clear.
    // Tiles line up with the texture's first row, or with its last one when `alignToLastRow`
    // (a render texture, whose last row is the top of what is drawn into it, so that its
    // tiles line up with those of pictures placed at its top-left corner).
    TileMask(int width, int height, bool set, bool alignToLastRow = false);
    // The tiles of `image` (rows as stored) that hold a texel that is not fully transparent.
    static TileMask ofImage(const Image& image);
    // The tiles of `image` whose every texel is fully opaque (kVisible alone).
    static TileMask opaqueOfImage(const Image& image);

    int width() const { return width_; }
    int height() const { return height_; }
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    uint8_t flags(int column, int row) const { return tiles_[index(column, row)]; }
    void setFlags(int column, int row, uint8_t flags) {
        tiles_[index(column, row)] = flags;
        drawn_.known = false;
    }
    bool isVisible(int column, int row) const { return (flags(column, row) & kVisible) != 0; }
    // No tile may hold a visible texel.
    bool isEmpty() const;

    void setAll(bool set);
    // A mask of the same texture and tiles with no tile set.
    TileMask cleared() const;
    // Whether `other` lays out the same tiles over a texture of the same size.
    bool laidOutAs(const TileMask& other) const {
        return width_ == other.width_ && height_ == other.height_ && shift_ == other.shift_;
    }
    // Visible texels may now lie anywhere in `texels` (nothing for an empty box).
    void addBox(Rect texels);

    // The tile range [first, last) a texel interval overlaps, and the range wholly inside
    // it, cut to the mask (tiles at the texture's edge are inside when it reaches the edge).
    void columnsOverlapping(float x0, float x1, int& first, int& last) const;
    void rowsOverlapping(float y0, float y1, int& first, int& last) const;
    void columnsInside(float x0, float x1, int& first, int& last) const;
    void rowsInside(float y0, float y1, int& first, int& last) const;

    // The texels of a tile, cut to the texture.
    Rect tileTexels(int column, int row) const;
    // `texels` grown to whole tiles (cut to the texture).
    Rect wholeTilesAround(Rect texels) const;

    // The tiles to draw as few rectangles (in texels, cut to the texture and to `within`):
    // runs along each row, runs of identical rows merged. Kept for the last `within` until the
    // mask changes (a sprite asks every frame, and working them out walks every tile), so the
    // reference holds until then or until another `within` is asked for.
    const std::vector<Rect>& drawnRects(Rect within) const;
    // The texels of those tiles.
    double drawnArea() const;

private:
    size_t index(int column, int row) const {
        return size_t(row) * size_t(columns_) + size_t(column);
    }
    std::vector<uint8_t> drawnTiles() const;
    std::vector<Rect> workOutDrawnRects(Rect within) const;

    // Rows of tiles start `shift_` texels before the first row.
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0, shift_ = 0;
    std::vector<uint8_t> tiles_;
    // The last drawnRects answer; every change to tiles_ forgets it.
    struct DrawnRects {
        bool known = false;
        Rect within;
        std::vector<Rect> rects;
    };
    mutable DrawnRects drawn_;
};

}  // namespace engine
