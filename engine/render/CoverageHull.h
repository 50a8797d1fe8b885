#pragma once

#include <array>
#include <optional>
#include <vector>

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

// Rectangles (texel units from the top-left corner) that together hold every texel of `image`
// that is not fully transparent, each such texel grown by one on every side (so linear
// filtering outside them reads none), cut along a grid of about a sixteenth of the picture.
// For art whose covered parts lie apart (a pair of earrings, hair around a face) they leave
// out what an octagon cannot. Empty when they would not save more than a seventh of `drawnArea`
// (what is drawn without them) or the picture is empty. Costs one pass over the pixels.
std::vector<Rect> coverageBoxes(const Image& image, float drawnArea);

// What a texture made from a picture knows of its pixels, measured once (on any thread).
struct Coverage {
    std::optional<std::array<Vec2, 8>> octagon;
    std::vector<Rect> boxes;
    bool opaque = false;  // every alpha 255
    bool blank = false;   // every byte 0
};
Coverage measureCoverage(const Image& image);

}  // namespace engine
