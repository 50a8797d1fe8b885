#include "engine/render/DrawnTiles.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Whether a quad (bottom-left, bottom-right, top-left, top-right) fills its bounding box.
bool isUpright(const Vertex* v, size_t count) {
    return count == 4 && v[0].x == v[2].x && v[1].x == v[3].x && v[0].y == v[1].y &&
           v[2].y == v[3].y;
}

bool sourceAdds(BlendFunc blend) {
    return blend.src != BlendFunc::kZero && blend.src != BlendFunc::kDstAlpha &&
           blend.src != BlendFunc::kDstColor;
}

// The source scaled by the target's own alpha or colour: shows only where the target did.
bool sourceNeedsTarget(BlendFunc blend) {
    return blend.src == BlendFunc::kDstAlpha || blend.src == BlendFunc::kDstColor;
}

// Whether texture coordinates map to target pixels one to one, unturned (flips allowed),
// with texel edges on pixel edges: then each target pixel shows exactly one texel.
bool isTexelForTexel(const Affine& place, float w, float h) {
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-3f; };
    auto whole = [&](float v) { return near(v, std::round(v)); };
    return near(std::abs(place.a), w) && near(std::abs(place.d), h) && near(place.b, 0) &&
           near(place.c, 0) && whole(place.tx) && whole(place.ty);
}

// The tiles of the target a primitive's source may show in: its set tiles placed through the
// primitive, or the whole primitive when they are unknown.
TileMask footprint(const TileMask& target, Rect reach, const Texture* source, const Vertex* v,
                   size_t count) {
    TileMask shown = target.cleared();
    const TileMask* tiles = source ? source->tiles() : nullptr;
    Affine place;
    if (!tiles || !uvToTarget(v, count, place)) {
        shown.addBox(reach);
        return shown;
    }
    float w = float(source->width()), h = float(source->height());
    float u0 = v[0].u, u1 = v[0].u, v0 = v[0].v, v1 = v[0].v;
    for (size_t i = 1; i < count; ++i) {
        u0 = std::min(u0, v[i].u), u1 = std::max(u1, v[i].u);
        v0 = std::min(v0, v[i].v), v1 = std::max(v1, v[i].v);
    }
    bool exact = isTexelForTexel(place, w, h);
    int c0, c1, r0, r1;
    tiles->columnsOverlapping(u0 * w, u1 * w, c0, c1);
    tiles->rowsOverlapping(v0 * h, v1 * h, r0, r1);
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) {
            uint8_t f = tiles->flags(c, r);
            if (!(f & TileMask::kVisible)) continue;
            // The tile, and the texel beyond each edge its visible texels reach (a bilinear
            // sample there reads them).
            // The tile's texels, up to the edges its visible texels reach. Drawn with
            // filtering, they may also colour the target a source texel beyond such an
            // edge; drawn texel for texel (one to one, on whole pixels), they stay within
            // a texel of an edge they do not reach.
            Rect t = tiles->tileTexels(c, r);
            float inset = exact ? 1.0f : 0.0f;
            auto beyond = [&](uint8_t edge) { return ((f & edge) ? 1.0f : 0.0f) - inset; };
            float x0 = t.minX() - beyond(TileMask::kAtLeft);
            float x1 = t.maxX() + beyond(TileMask::kAtRight);
            float y0 = t.minY() - beyond(TileMask::kAtLow);
            float y1 = t.maxY() + beyond(TileMask::kAtHigh);
            if (x1 <= x0 || y1 <= y0) continue;
            Vec2 corners[4] = {
                {x0 / w, y0 / h}, {x1 / w, y0 / h}, {x0 / w, y1 / h}, {x1 / w, y1 / h}};
            float bx0 = INFINITY, bx1 = -INFINITY, by0 = INFINITY, by1 = -INFINITY;
            for (Vec2 corner : corners) {
                Vec2 p = place.apply(corner);
                bx0 = std::min(bx0, p.x), bx1 = std::max(bx1, p.x);
                by0 = std::min(by0, p.y), by1 = std::max(by1, p.y);
            }
            shown.addBox(intersection({bx0, by0, bx1 - bx0, by1 - by0}, reach));
        }
    }
    return shown;
}

// Calls `fn(column, row)` for the tiles wholly inside `box`.
template <typename Fn>
void forTilesInside(const TileMask& mask, Rect box, Fn fn) {
    int c0, c1, r0, r1;
    mask.columnsInside(box.minX(), box.maxX(), c0, c1);
    mask.rowsInside(box.minY(), box.maxY(), r0, r1);
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) fn(c, r);
    }
}

// Applies what a draw over `reach` did: `shown` may now be visible (when the source adds);
// where the draw replaced the target's pixels wholly, the tiles hold what the source left.
void apply(TileMask& target, Rect reach, bool wholeBox, const TileMask& shown, BlendFunc blend,
           bool transparentSource) {
    bool adds = !transparentSource && sourceAdds(blend);
    if (wholeBox && blend.dst == BlendFunc::kZero) {
        bool needsTarget = !transparentSource && sourceNeedsTarget(blend);
        forTilesInside(target, reach, [&](int c, int r) {
            uint8_t left = adds          ? shown.flags(c, r)
                           : needsTarget ? uint8_t(shown.flags(c, r) & target.flags(c, r))
                                         : uint8_t(0);
            target.setFlags(c, r, (left & TileMask::kVisible) ? left : uint8_t(0));
        });
    }
    if (!adds) return;
    int c0, c1, r0, r1;
    target.columnsOverlapping(reach.minX(), reach.maxX(), c0, c1);
    target.rowsOverlapping(reach.minY(), reach.maxY(), r0, r1);
    for (int r = r0; r < r1; ++r) {
        for (int c = c0; c < c1; ++c) target.setFlags(c, r, target.flags(c, r) | shown.flags(c, r));
    }
}

}  // namespace

bool uvToTarget(const Vertex* v, size_t count, Affine& out) {
    float best = 0;
    size_t bi = 0, bj = 0;
    for (size_t i = 1; i < count; ++i) {
        for (size_t j = i + 1; j < count; ++j) {
            float det =
                (v[i].u - v[0].u) * (v[j].v - v[0].v) - (v[j].u - v[0].u) * (v[i].v - v[0].v);
            if (std::abs(det) > std::abs(best)) best = det, bi = i, bj = j;
        }
    }
    if (std::abs(best) < 1e-12f) return false;
    Affine uv{v[bi].u - v[0].u, v[bi].v - v[0].v, v[bj].u - v[0].u, v[bj].v - v[0].v, 0, 0};
    Affine xy{v[bi].x - v[0].x, v[bi].y - v[0].y, v[bj].x - v[0].x, v[bj].y - v[0].y, 0, 0};
    out = xy * uv.inverse();
    Vec2 at = out.apply({v[0].u, v[0].v});
    out.tx = v[0].x - at.x, out.ty = v[0].y - at.y;
    return true;
}

void noteDrawn(TileMask& target, Rect clip, const Texture* source, BlendFunc blend,
               const Vertex* vertices, size_t count) {
    if (count < 3) return;
    Rect bounds = boundsOf(vertices, count);
    Rect reach = intersection(bounds, clip);
    if (isEmpty(reach)) return;
    bool transparent = std::all_of(vertices, vertices + count,
                                   [](const Vertex& v) { return (v.r | v.g | v.b | v.a) == 0; });
    TileMask shown =
        transparent ? target.cleared() : footprint(target, reach, source, vertices, count);
    apply(target, reach, isUpright(vertices, count), shown, blend, transparent);
}

void noteDrawnBox(TileMask& target, Rect clip, Rect box, BlendFunc blend) {
    Rect reach = intersection(box, clip);
    if (isEmpty(reach)) return;
    TileMask shown = target.cleared();
    shown.addBox(reach);
    apply(target, reach, true, shown, blend, false);
}

void noteCleared(TileMask& target, Rect clip, Color4F color) {
    Rect reach = intersection(clip, {0, 0, float(target.width()), float(target.height())});
    if (isEmpty(reach)) return;
    if (color.a > 0) {
        target.addBox(reach);
        return;
    }
    // Premultiplied, a transparent clear is all zero.
    forTilesInside(target, reach, [&](int c, int r) { target.setFlags(c, r, 0); });
}

}  // namespace engine
