#include "engine/render/OpaqueRuns.h"

#include <algorithm>

#include "engine/render/CoveredTiles.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The texels [first, last) that samples between target coordinates a and b can read, along
// one axis where texel = (t0 + (p - p0) / (p1 - p0) * (t1 - t0)) * texels: one texel of
// margin each way for a bilinear sample, cut to the texture (edges clamp).
void texelsRead(float a, float b, float p0, float p1, float t0, float t1, int texels, float& first,
                float& last) {
    auto texel = [&](float p) { return (t0 + (p - p0) / (p1 - p0) * (t1 - t0)) * float(texels); };
    float s0 = texel(a), s1 = texel(b);
    if (s0 > s1) std::swap(s0, s1);
    first = std::clamp(s0 - 1, 0.0f, float(texels - 1));
    last = std::clamp(s1 + 1, first + 1, float(texels));
}

}  // namespace

void opaqueRuns(const Texture* texture, BlendFunc blend, const Vertex* quad, Rect clip,
                const TileMask& grid, std::vector<TileRun>& out) {
    out.clear();
    bool over = blend == BlendFunc::premultipliedOver() || blend == BlendFunc::replace();
    if (!over || quad[0].a != 255 || !isUprightQuad(quad)) return;
    const TileMask* opaque = nullptr;
    if (texture && !texture->isOpaque()) {
        opaque = texture->opaqueTiles();
        if (!opaque) return;
    }
    Rect box = intersection(boundsOf(quad, 4), clip);
    // Covering goes by blocks of 4 x 4 tiles (CoveredTiles): a smaller draw never makes one.
    if (box.size.width < 4 * TileMask::kTile || box.size.height < 4 * TileMask::kTile) return;
    int c0, c1, r0, r1;
    grid.columnsInside(box.minX(), box.maxX(), c0, c1);
    grid.rowsInside(box.minY(), box.maxY(), r0, r1);
    if (c1 <= c0 || r1 <= r0) return;
    if (!opaque) {
        for (int r = r0; r < r1; ++r) out.push_back({r, c0, c1});
        return;
    }
    // Corner 0 to 1 runs along x (u), corner 0 to 2 along y (v). Each column of target tiles
    // reads the same columns of texture tiles in every row: worked out once.
    const Vertex &q0 = quad[0], &q1 = quad[1], &q2 = quad[2];
    thread_local std::vector<int> firstColumn, lastColumn, notOpaqueBefore;
    firstColumn.resize(size_t(c1 - c0)), lastColumn.resize(size_t(c1 - c0));
    for (int c = c0; c < c1; ++c) {
        Rect tile = grid.tileTexels(c, r0);
        float tx0, tx1;
        texelsRead(tile.minX(), tile.maxX(), q0.x, q1.x, q0.u, q1.u, texture->width(), tx0, tx1);
        opaque->columnsOverlapping(tx0, tx1, firstColumn[size_t(c - c0)],
                                   lastColumn[size_t(c - c0)]);
    }
    notOpaqueBefore.resize(size_t(opaque->columns()) + 1);
    for (int r = r0; r < r1; ++r) {
        Rect row = grid.tileTexels(c0, r);
        float ty0, ty1;
        texelsRead(row.minY(), row.maxY(), q0.y, q2.y, q0.v, q2.v, texture->height(), ty0, ty1);
        int tr0, tr1;
        opaque->rowsOverlapping(ty0, ty1, tr0, tr1);
        // How many texture columns before each are not opaque in all of those rows.
        notOpaqueBefore[0] = 0;
        for (int tc = 0; tc < opaque->columns(); ++tc) {
            bool all = tr1 > tr0;
            for (int tr = tr0; all && tr < tr1; ++tr) all = opaque->isVisible(tc, tr);
            notOpaqueBefore[size_t(tc) + 1] = notOpaqueBefore[size_t(tc)] + (all ? 0 : 1);
        }
        int start = -1;
        for (int c = c0; c <= c1; ++c) {
            bool covered = false;
            if (c < c1) {
                int first = firstColumn[size_t(c - c0)], last = lastColumn[size_t(c - c0)];
                covered =
                    last > first && notOpaqueBefore[size_t(last)] == notOpaqueBefore[size_t(first)];
            }
            if (covered && start < 0) start = c;
            if (!covered && start >= 0) {
                out.push_back({r, start, c});
                start = -1;
            }
        }
    }
}

}  // namespace engine
