/*
 * Cuts quads around tiles that a later opaque draw is expected to fill, and keeps the whole quads
 * so that the missing parts can still be drawn. After begin() and cover(), cut() splits each quad
 * and numbers what it keeps by its place in kept_. Opaque draws either uncover the tiles that
 * waited for them or raise showsFrom_, which hides earlier kept quads there. Release, withdrawal
 * and the end use the same split, inverted, to hand back what still shows.
 */
#include "engine/render/CoveredTiles.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Reads corners 0, 1 and 2 only, so it holds for upright quads; min and max allow for mirrored
// ones.
Rect boundsOfQuad(const Vertex* q) {
    float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
    float y0 = std::min(q[0].y, q[2].y), y1 = std::max(q[0].y, q[2].y);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool sameColour(const Vertex& a, const Vertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

// The tests for unequal x and y also refuse quads of no width or height, which would make
// uprightQuadPart() divide by zero.
bool isUprightQuad(const Vertex* q) {
    bool upright = q[0].y == q[1].y && q[2].y == q[3].y && q[0].x == q[2].x && q[1].x == q[3].x &&
                   q[0].x != q[1].x && q[0].y != q[2].y;
    bool alongAxes = q[0].u == q[2].u && q[1].u == q[3].u && q[0].v == q[1].v && q[2].v == q[3].v;
    return upright && alongAxes && sameColour(q[0], q[1]) && sameColour(q[0], q[2]) &&
           sameColour(q[0], q[3]);
}

// Needs a quad that passed isUprightQuad(). For x from 10 to 30 and u from 0 to 1, a box starting
// at x = 15 gets u = 5 / 20 = 0.25 there.
void uprightQuadPart(const Vertex* q, Rect box, Vertex* part) {
    // u follows x from corner 0 to corner 1, v follows y from corner 0 to corner 2.
    auto u = [q](float x) { return q[0].u + (x - q[0].x) / (q[1].x - q[0].x) * (q[1].u - q[0].u); };
    auto v = [q](float y) { return q[0].v + (y - q[0].y) / (q[2].y - q[0].y) * (q[2].v - q[0].v); };
    // Keep the quad's own corner order (it may be mirrored).
    float xa = q[0].x < q[1].x ? box.minX() : box.maxX(),
          xb = q[0].x < q[1].x ? box.maxX() : box.minX();
    float ya = q[0].y < q[2].y ? box.minY() : box.maxY(),
          yb = q[0].y < q[2].y ? box.maxY() : box.minY();
    const float xs[4] = {xa, xb, xa, xb}, ys[4] = {ya, ya, yb, yb};
    for (int i = 0; i < 4; ++i) {
        // Corner 0 supplies the colour for each corner of the part, which is right because the
        // quad has a single colour.
        part[i] = q[0];
        part[i].x = xs[i], part[i].y = ys[i];
        // Corners on the quad's own edges keep its exact coordinates.
        part[i].u = xs[i] == q[0].x ? q[0].u : xs[i] == q[1].x ? q[1].u : u(xs[i]);
        part[i].v = ys[i] == q[0].y ? q[0].v : ys[i] == q[2].y ? q[2].v : v(ys[i]);
    }
}

void CoveredTiles::begin(uint64_t target, const TileMask& grid) {
    on_ = true;
    target_ = target;
    if (tiles_.laidOutAs(grid) && coveredSpans_.rows() == tiles_.rows()) {
        // The window's grid frame after frame: only tiles inside the rows' extents can still
        // be covered, so only those are cleared, not the whole window's.
        for (int r = 0; r < tiles_.rows(); ++r) {
            for (int c = coveredSpans_.first[size_t(r)]; c < coveredSpans_.last[size_t(r)]; ++c) {
                if (tiles_.isVisible(c, r)) tiles_.setFlags(c, r, 0);
            }
        }
    } else {
        tiles_ = grid.cleared();
        // Read only for covered tiles, and set when a tile is covered.
        waitsFor_.resize(size_t(tiles_.columns()) * size_t(tiles_.rows()));
        showsFrom_.resize(waitsFor_.size());
    }
    covered_ = 0;
    bounds_ = {};
    kept_.clear();
    // Reset only now, since the clearing loop above needs the extents of the previous covering.
    coveredSpans_.reset(tiles_.rows());
}

// Call it only for a covered tile, or the unsigned covered_ would go wrong. The extents and
// bounds_ are not shrunk, so scans must still test each tile's flag.
void CoveredTiles::uncoverTile(int column, int row) {
    tiles_.setFlags(column, row, 0);
    --covered_;
}

bool CoveredTiles::meets(Rect box) const {
    if (!on_ || covered_ == 0) return false;
    Rect inside = intersection(box, bounds_);
    if (inside.size.width <= 0 || inside.size.height <= 0) return false;
    int c0, c1, r0, r1;
    tiles_.columnsOverlapping(inside.minX(), inside.maxX(), c0, c1);
    tiles_.rowsOverlapping(inside.minY(), inside.maxY(), r0, r1);
    for (int r = r0; r < r1; ++r) {
        int last = std::min(c1, coveredSpans_.last[size_t(r)]);
        for (int c = std::max(c0, coveredSpans_.first[size_t(r)]); c < last; ++c) {
            if (tiles_.isVisible(c, r)) return true;
        }
    }
    return false;
}

// Replaces the contents of `out` with rectangles that do not overlap, built from runs of like
// tiles in each row. With tiles 8 wide, a box from x = 4 to 28 and columns 1 and 2 covered, the
// uncovered pieces are 4 to 8 and 24 to 28.
void CoveredTiles::split(Rect box, bool covered, std::vector<Rect>& out, size_t kept,
                         int only) const {
    out.clear();
    box = intersection(box, {0, 0, float(tiles_.width()), float(tiles_.height())});
    if (box.size.width <= 0 || box.size.height <= 0) return;
    int c0, c1, r0, r1;
    tiles_.columnsOverlapping(box.minX(), box.maxX(), c0, c1);
    tiles_.rowsOverlapping(box.minY(), box.maxY(), r0, r1);
    size_t previousRow = 0;  // where the last row's rectangles start in `out`
    for (int r = r0; r < r1; ++r) {
        // Only the band's vertical range is used: the row's, cut to the box.
        Rect band =
            intersection(tiles_.tileTexels(c0, r), {box.minX(), box.minY(), 1, box.size.height});
        float y0 = band.minY(), y1 = band.maxY();
        if (y1 <= y0) continue;
        size_t start = out.size();
        // Outside the row's covered extent every tile is uncovered.
        int first = std::clamp(coveredSpans_.first[size_t(r)], c0, c1);
        // Clamping against `first` makes the range empty when the covered extent lies wholly to
        // one side of the box.
        int last = std::clamp(coveredSpans_.last[size_t(r)], first, c1);
        auto isCovered = [&](int c) {
            if (c < first || c >= last || !tiles_.isVisible(c, r)) return false;
            if (!covered) return true;
            // Inside: where this kept quad still shows and the tile waits for `only`.
            size_t i = at(c, r);
            // Kept quads numbered below showsFrom_ lie under an opaque draw: with 3 stored, quads
            // 0 to 2 are skipped and quad 3 is returned.
            return showsFrom_[i] <= kept && (only == kAnyDrawer || waitsFor_[i] == only);
        };
        for (int c = c0; c < c1;) {
            if (isCovered(c) != covered) {
                // Looking for covered tiles: there are none before `first` or from `last`.
                c = covered && c < first ? first : covered && c >= last ? c1 : c + 1;
                continue;
            }
            // Uncovered up to `first`, and from `last` to the end.
            int end = !covered && c < first ? first : !covered && c >= last ? c1 : c + 1;
            while (end < c1 && isCovered(end) == covered) ++end;
            float x0 = std::max(box.minX(), tiles_.tileTexels(c, r).minX());
            float x1 = std::min(box.maxX(), tiles_.tileTexels(end - 1, r).maxX());
            if (x1 > x0) out.push_back({x0, y0, x1 - x0, y1 - y0});
            c = end;
        }
        // A row like the one below it widens that row's rectangles instead.
        size_t count = out.size() - start;
        bool same = r > r0 && count == start - previousRow && count > 0;
        for (size_t i = 0; same && i < count; ++i) {
            const Rect &below = out[previousRow + i], &here = out[start + i];
            same = below.minX() == here.minX() && below.maxX() == here.maxX() &&
                   below.maxY() == here.minY();
        }
        if (same) {
            // previousRow stays where it is, so a third matching row extends the same rectangles:
            // three rows of height 8 become one of 24.
            for (size_t i = 0; i < count; ++i) out[previousRow + i].size.height += y1 - y0;
            out.resize(start);
        } else {
            previousRow = start;
        }
    }
}

// Quads are handled in order, and a release made for one that cannot be cut leaves fewer covered
// tiles for those after it.
void CoveredTiles::cut(const Texture* texture, BlendFunc blend, Filter filter, Rect clip,
                       const Vertex* quads, size_t quadCount, std::vector<Vertex>& out,
                       std::vector<Kept>& released) {
    for (size_t q = 0; q < quadCount; ++q) {
        const Vertex* quad = quads + q * 4;
        if (!isUprightQuad(quad)) {
            // A turned quad may reach its extremes at any corner, so all four are measured here.
            float x0 = quad[0].x, x1 = quad[0].x, y0 = quad[0].y, y1 = quad[0].y;
            for (int i = 1; i < 4; ++i) {
                x0 = std::min(x0, quad[i].x), x1 = std::max(x1, quad[i].x);
                y0 = std::min(y0, quad[i].y), y1 = std::max(y1, quad[i].y);
            }
            release(intersection({x0, y0, x1 - x0, y1 - y0}, clip), released);
            out.insert(out.end(), quad, quad + 4);
            continue;
        }
        Rect box = boundsOfQuad(quad);
        // Covered tiles outside the clip do not count, so a quad that meets covered tiles only
        // there is passed on whole.
        if (!meets(intersection(box, clip))) {
            out.insert(out.end(), quad, quad + 4);
            continue;
        }
        // The parts outside the clip draw nothing anyway.
        Rect drawn = intersection(intersection(box, clip),
                                  {0, 0, float(tiles_.width()), float(tiles_.height())});
        split(drawn, false, pieces_);
        // Starts as the visible area and loses each piece drawn, leaving the pixels cut away: a 64
        // x 32 quad with a 32 x 32 block covered gives 2048 - 1024 = 1024.
        double left = double(drawn.size.width) * double(drawn.size.height);
        for (const Rect& piece : pieces_) {
            Vertex part[4];
            uprightQuadPart(quad, piece, part);
            out.insert(out.end(), part, part + 4);
            left -= double(piece.size.width) * double(piece.size.height);
        }
        // The whole quad is kept, not its missing pieces, because which tiles will need it is
        // known only when they are handed back.
        Kept kept{Ref<const Texture>(texture), blend, filter, clip, {}};
        std::copy(quad, quad + 4, kept.quad);
        kept_.push_back(std::move(kept));
        cutPixels_ += uint64_t(std::max(0.0, left + 0.5));
    }
}

// Walks kept_ from the oldest quad, so the parts come out in drawing order. It changes neither the
// tiles nor kept_: the caller must uncover the tiles or drop kept_ afterwards, or the same parts
// would be handed back twice.
void CoveredTiles::handBack(Rect within, int only, std::vector<Kept>& out) {
    if (covered_ == 0) return;
    for (size_t k = 0; k < kept_.size(); ++k) {
        const Kept& kept = kept_[k];
        split(intersection(intersection(boundsOfQuad(kept.quad), kept.clip), within), true, pieces_,
              k, only);
        for (const Rect& piece : pieces_) {
            Kept part{kept.texture, kept.blend, kept.filter, kept.clip, {}};
            uprightQuadPart(kept.quad, piece, part.quad);
            out.push_back(std::move(part));
            handedBack_ += uint64_t(piece.size.width) * uint64_t(piece.size.height);
        }
    }
}

void CoveredTiles::release(Rect box, std::vector<Kept>& released) {
    if (!meets(box)) return;
    int c0, c1, r0, r1;
    tiles_.columnsOverlapping(box.minX(), box.maxX(), c0, c1);
    tiles_.rowsOverlapping(box.minY(), box.maxY(), r0, r1);
    // Widened to whole tiles because a tile is uncovered as a whole: kept parts in it but outside
    // `box` would otherwise be lost.
    Rect tiles = tiles_.tileTexels(c0, r0).unionWith(tiles_.tileTexels(c1 - 1, r1 - 1));
    // Must come before the tiles are uncovered, since split() finds kept parts in covered tiles
    // only.
    handBack(tiles, kAnyDrawer, released);
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) {
            if (tiles_.isVisible(c, r)) uncoverTile(c, r);
        }
    }
}

// Call this before cut() for the same draw. With 5 quads kept, showsFrom_ becomes 5: quads 0 to 4
// are hidden there, while the draw itself, if cut, is kept as number 5 and still shows. Where its
// own drawer was awaited, the tile is uncovered first and the draw fills it.
void CoveredTiles::drawnOver(const std::vector<TileRun>& runs, Drawer drawer) {
    // With nothing kept and nobody awaited there is nothing to hide or uncover (the first
    // draw of a frame, its background).
    if (!on_ || covered_ == 0 || (kept_.empty() && drawer == kNobody)) return;
    for (const TileRun& run : runs) {
        if (run.row < 0 || run.row >= tiles_.rows()) continue;
        int last = std::min(run.last, coveredSpans_.last[size_t(run.row)]);
        for (int c = std::max(run.first, coveredSpans_.first[size_t(run.row)]); c < last; ++c) {
            if (!tiles_.isVisible(c, run.row)) continue;
            if (drawer != kNobody && waitsFor_[at(c, run.row)] == drawer) {
                uncoverTile(c, run.row);
            } else {
                showsFrom_[at(c, run.row)] = uint32_t(kept_.size());
            }
        }
    }
}

// Uncovering is enough to discard the kept parts here, as handBack() looks only at covered tiles.
// The entries stay in kept_ because showsFrom_ refers to quads by index.
void CoveredTiles::drawnOver(Drawer drawer) {
    if (!on_ || covered_ == 0 || drawer == kNobody) return;
    for (int r = 0; r < tiles_.rows(); ++r) {
        for (int c = coveredSpans_.first[size_t(r)]; c < coveredSpans_.last[size_t(r)]; ++c) {
            if (tiles_.isVisible(c, r) && waitsFor_[at(c, r)] == drawer) uncoverTile(c, r);
        }
    }
}

void CoveredTiles::withdraw(Drawer drawer, std::vector<Kept>* released) {
    if (!on_ || covered_ == 0 || drawer == kNobody) return;
    // bounds_ encloses every tile covered since begin(), so no tile waiting for this drawer is
    // missed.
    if (released) handBack(bounds_, drawer, *released);
    for (int r = 0; r < tiles_.rows(); ++r) {
        for (int c = coveredSpans_.first[size_t(r)]; c < coveredSpans_.last[size_t(r)]; ++c) {
            if (!tiles_.isVisible(c, r) || waitsFor_[at(c, r)] != drawer) continue;
            if (released) {
                uncoverTile(c, r);
            } else {
                // The kept parts stay pending, and a later release() or end() can still hand them
                // back.
                waitsFor_[at(c, r)] = kNobody;
            }
        }
    }
}

// Unlike release() and withdraw(), which append, this empties its output list first.
void CoveredTiles::end(std::vector<Kept>* notCovered) {
    if (notCovered) {
        notCovered->clear();
        handBack(bounds_, kAnyDrawer, *notCovered);
    }
    // The flags in tiles_ stay set; begin() clears them through coveredSpans_, which is therefore
    // left alone here.
    kept_.clear();
    covered_ = 0;
    on_ = false;
}

}  // namespace engine
