#pragma once

#include <array>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/render/Image.h"

namespace engine {

// The eight corners, in order around it, of an octagon that holds every texel of `image` that
// is not fully transparent, grown by enough that linear filtering reads only transparent texels
// outside it. In texel units from the image's top-left corner (y down). Sprites draw this
// octagon instead of the whole rectangle: round art leaves its transparent corners unfilled,
// about a sixth of the pixels, for the same picture. Nothing when it would not save a tenth of
// the rectangle (or the picture is empty), so plain rectangles stay two triangles.
// Costs one pass over the pixels, once, when the texture is made.
std::optional<std::array<Vec2, 8>> coverageOctagon(const Image& image);

}  // namespace engine
