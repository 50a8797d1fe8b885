#pragma once

#include <cstddef>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/TileMask.h"

namespace engine {

class Texture;

// Keeping a render texture's TileMask true while the renderer draws into it: what a draw can
// have made visible is set, and what a draw that replaces the target's pixels (destination
// factor zero) covers wholly is set only where its source may show. Conservative everywhere
// else: a tile that might hold a visible texel stays set.
//
// `clip` is the area drawing reaches in the target (its pixels, y up, which are also the
// texture's texels in its own row order).

// A convex primitive (a quad's four corners, bottom-left, bottom-right, top-left, top-right,
// or a polygon in order around it) drawn from `source` (null: flat colour).
void noteDrawn(TileMask& target, Rect clip, const Texture* source, BlendFunc blend,
               const Vertex* vertices, size_t count);
// A box of flat colour (a disc's quad): as noteDrawn without a texture.
void noteDrawnBox(TileMask& target, Rect clip, Rect box, BlendFunc blend);
void noteCleared(TileMask& target, Rect clip, Color4F color);

// The affine map from texture coordinates to target pixels under a primitive's vertices (at
// least three), from the best-conditioned pair of edges out of its first vertex; false when
// its texture coordinates are degenerate.
bool uvToTarget(const Vertex* v, size_t count, Affine& out);

}  // namespace engine
