#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/render/Renderer.h"
#include "engine/render/TileMask.h"

namespace engine {

class Texture;

// Tiles of a target that something drawn later in the frame will cover with fully opaque
// pixels, so that what is drawn beneath them need not fill them. Quads drawn into the target
// meanwhile are cut to their parts outside those tiles, and the parts cut away are kept: if
// the tiles end up not covered after all, drawing the kept parts then gives the pixels that
// drawing the quads whole would have given, since nothing else was drawn there meanwhile (a
// primitive that cannot be cut ends the covering first).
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

    bool isOn() const { return on_; }
    const void* owner() const { return owner_; }
    uint64_t target() const { return target_; }

    // Covers the set tiles (kVisible) of `tiles`, laid over `target`'s pixels.
    void begin(const void* owner, uint64_t target, TileMask tiles);
    // Whether `box` (target pixels) reaches a covered tile.
    bool meets(Rect box) const;
    // Appends to `out` the parts of `quads` outside the covered tiles, keeping what it cut
    // away. False, with nothing appended, when a quad reaches a covered tile but is not one
    // that can be cut (turned, or shaded across its corners): end the covering first.
    bool cut(const Texture* texture, BlendFunc blend, Filter filter, Rect clip,
             const Vertex* quads, size_t quadCount, std::vector<Vertex>& out);
    // Ends the covering. `out` gets the kept quads' parts inside the covered tiles (and their
    // clip), in the order they were drawn, for the caller to draw if they were not covered.
    void end(std::vector<Kept>& out);

    // Pixels left out by cut() so far.
    uint64_t cutPixels() const { return cutPixels_; }

private:
    // The rectangles of `box` outside (covered = false) or inside the covered tiles.
    void split(Rect box, bool covered, std::vector<Rect>& out) const;

    bool on_ = false;
    const void* owner_ = nullptr;
    uint64_t target_ = 0;
    TileMask tiles_;
    Rect bounds_;  // around the covered tiles
    std::vector<Kept> kept_;
    std::vector<Rect> pieces_;
    uint64_t cutPixels_ = 0;
};

// Whether a quad (corners as Renderer::drawQuads takes them) is upright, of one colour, with
// texture coordinates that vary along its axes only: any box of it is then a quad too.
bool isUprightQuad(const Vertex* quad);
// The part of such a quad inside `box` (within it), its texture coordinates interpolated.
void uprightQuadPart(const Vertex* quad, Rect box, Vertex* part);

}  // namespace engine
