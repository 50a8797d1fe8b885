#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/TileMask.h"

namespace engine {

class Texture;

// Columns [first, last) of one row of a target's tiles.
struct TileRun {
    int row, first, last;
};

// The whole tiles of a target (laid out as `grid`) that a quad drawn there covers with fully
// opaque pixels inside `clip`, as runs along each row (appended to `out` after clearing it).
// Only an upright quad at full opacity drawn "over" or replacing says so: of one colour (or a
// picture wholly opaque) everywhere in its box; of a picture that is opaque in some tiles,
// where every texel a sample of the tile can read (a texel's margin around what it maps to,
// for linear filtering) is opaque. Whatever was drawn beneath such tiles no longer shows.
void opaqueRuns(const Texture* texture, BlendFunc blend, const Vertex* quad, Rect clip,
                const TileMask& grid, std::vector<TileRun>& out);

}  // namespace engine
