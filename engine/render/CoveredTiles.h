#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/render/OpaqueRuns.h"
#include "engine/render/Renderer.h"
#include "engine/render/TileMask.h"
#include "engine/render/TileRowSpans.h"

namespace engine {

class Texture;

// Tiles of a target that something drawn later in the frame will cover with fully opaque
// pixels, so that what is drawn beneath them need not fill them. Quads drawn into the target
// meanwhile are cut to their parts outside those tiles, and the parts cut away are kept: if
// tiles end up not covered after all, drawing the kept parts in them then gives the pixels
// that drawing the quads whole would have given, since nothing else was drawn there
// meanwhile. A primitive that cannot be cut (turned, a polygon, a disc) first releases the
// tiles it reaches: their kept parts are drawn, and they are no longer covered.
class CoveredTiles {
public:
    // A quad cut away, to draw again inside the covered tiles if they are not covered.
    struct Kept {
        Ref<const Texture> texture;
        BlendFunc blend;
        Filter filter;
        Rect clip;  // the target's clip when it was drawn
        Vertex quad[4];
    };
    // Who is to draw over covered tiles, numbered by the caller; kNobody: nothing known will,
    // so they stay covered until released or the end.
    using Drawer = uint8_t;
    static constexpr Drawer kNobody = 0;

    bool isOn() const { return on_; }
    bool anyCovered() const { return covered_ > 0; }
    uint64_t target() const { return target_; }

    // Starts covering on `target`, whose tiles `grid` lays out (its flags do not matter);
    // nothing is covered yet.
    void begin(uint64_t target, const TileMask& grid);
    // Also covers the tiles for which `drawerOf(column, row)` names a drawer, where not
    // covered yet and only as whole blocks of such tiles, until that drawer draws over them.
    template <typename DrawerOf>
    void cover(DrawerOf drawerOf);
    // Whether `box` (target pixels) reaches a covered tile.
    bool meets(Rect box) const;
    // Appends to `out` the parts of `quads` outside the covered tiles, keeping what it cut
    // away. A quad that cannot be cut (turned, or shaded across its corners) releases the
    // tiles it reaches into `released` and is appended whole: draw `released` before `out`
    // (they lie in tiles that nothing in `out` before that quad reaches).
    void cut(const Texture* texture, BlendFunc blend, Filter filter, Rect clip, const Vertex* quads,
             size_t quadCount, std::vector<Vertex>& out, std::vector<Kept>& released);
    // Fully opaque pixels are about to be drawn over the tiles of `runs` by `drawer`: what was
    // kept in them so far will never show. Those that waited for `drawer` stop being covered
    // (the draw itself fills them); the others stay covered, and the draw is cut there too.
    void drawnOver(const std::vector<TileRun>& runs, Drawer drawer);
    // `drawer` drew fully opaque pixels over every tile that waited for it: they stop being
    // covered, and what was kept in them will never show.
    void drawnOver(Drawer drawer);
    // Stops covering the tiles `box` reaches; `released` gets the kept quads' parts in them,
    // in the order they were drawn, to draw now.
    void release(Rect box, std::vector<Kept>& released);
    // Stops waiting for `drawer`: into `released` (to draw now) go the kept parts of the
    // tiles that waited for it, which stop being covered; without `released` they stay
    // covered, waiting for nobody.
    void withdraw(Drawer drawer, std::vector<Kept>* released);
    // Ends the covering: `notCovered` (unless null: the tiles were drawn over) gets the kept
    // quads' parts still inside covered tiles, in the order they were drawn, to draw now.
    void end(std::vector<Kept>* notCovered);

    // Pixels left out by cut() so far and not handed back.
    uint64_t sparedPixels() const { return cutPixels_ - handedBack_; }

private:
    // Covers only whole blocks of kBlockTiles x kBlockTiles covered tiles: a cut along every
    // tile of an outline makes many thin quads, whose set-up on the calling thread costs
    // more than the fill they spare.
    static constexpr int kBlockTiles = 4;
    static constexpr int kAnyDrawer = -1;
    size_t at(int column, int row) const {
        return size_t(row) * size_t(tiles_.columns()) + size_t(column);
    }
    // Appends to `out` the parts of kept quads that still show in covered tiles within
    // `within` (of those waiting for `only`, unless kAnyDrawer).
    void handBack(Rect within, int only, std::vector<Kept>& out);
    // The rectangles of `box` outside (covered = false) or inside the covered tiles; inside,
    // only tiles where kept quad number `kept` still shows and that wait for `only`.
    void split(Rect box, bool covered, std::vector<Rect>& out, size_t kept = 0,
               int only = kAnyDrawer) const;
    void uncoverTile(int column, int row);

    bool on_ = false;
    uint64_t target_ = 0;
    TileMask tiles_;      // kVisible: covered; never outside the rows' extents below
    size_t covered_ = 0;  // how many tiles are
    Rect bounds_;         // around every tile covered since begin()
    // Where tiles were covered since begin(), so that rows are scanned only there.
    TileRowSpans coveredSpans_;
    // Per tile, meaningful only while it is covered: whom it waits for.
    std::vector<Drawer> waitsFor_;
    // Per tile, the same: the first kept quad that still shows there (those before it lie
    // beneath an opaque draw).
    std::vector<uint32_t> showsFrom_;
    std::vector<Kept> kept_;
    mutable std::vector<Rect> pieces_;
    uint64_t cutPixels_ = 0, handedBack_ = 0;
};

template <typename DrawerOf>
void CoveredTiles::cover(DrawerOf drawerOf) {
    const int n = kBlockTiles;
    for (int r0 = 0; r0 < tiles_.rows(); r0 += n) {
        for (int c0 = 0; c0 < tiles_.columns(); c0 += n) {
            int r1 = std::min(r0 + n, tiles_.rows()), c1 = std::min(c0 + n, tiles_.columns());
            bool whole = true;
            for (int r = r0; whole && r < r1; ++r) {
                for (int c = c0; whole && c < c1; ++c)
                    whole = tiles_.isVisible(c, r) || drawerOf(c, r) != kNobody;
            }
            if (!whole) continue;
            bool any = false;
            for (int r = r0; r < r1; ++r) {
                bool inRow = false;
                for (int c = c0; c < c1; ++c) {
                    if (tiles_.isVisible(c, r)) continue;
                    tiles_.setFlags(c, r, TileMask::kVisible);
                    waitsFor_[at(c, r)] = drawerOf(c, r);
                    showsFrom_[at(c, r)] = uint32_t(kept_.size());
                    ++covered_;
                    inRow = true;
                }
                if (!inRow) continue;
                any = true;
                coveredSpans_.add(r, c0, c1);
            }
            if (!any) continue;
            Rect block = tiles_.tileTexels(c0, r0).unionWith(tiles_.tileTexels(c1 - 1, r1 - 1));
            bounds_ = bounds_.size.width > 0 ? bounds_.unionWith(block) : block;
        }
    }
}

// Whether a quad (corners as Renderer::drawQuads takes them) is upright, of one colour, with
// texture coordinates that vary along its axes only: any box of it is then a quad too.
bool isUprightQuad(const Vertex* quad);
// The part of such a quad inside `box` (within it), its texture coordinates interpolated.
void uprightQuadPart(const Vertex* quad, Rect box, Vertex* part);

}  // namespace engine
