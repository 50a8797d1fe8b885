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

    bool isOn() const { return on_; }
    const void* owner() const { return owner_; }
    uint64_t target() const { return target_; }

    // Covers the set tiles (kVisible) of `tiles`, laid over `target`'s pixels.
    void begin(const void* owner, uint64_t target, TileMask tiles);
    // Whether `box` (target pixels) reaches a covered tile.
    bool meets(Rect box) const;
    // Appends to `out` the parts of `quads` outside the covered tiles, keeping what it cut
    // away. A quad that cannot be cut (turned, or shaded across its corners) releases the
    // tiles it reaches into `released` and is appended whole: draw `released` before `out`
    // (they lie in tiles that nothing in `out` before that quad reaches).
    void cut(const Texture* texture, BlendFunc blend, Filter filter, Rect clip, const Vertex* quads,
             size_t quadCount, std::vector<Vertex>& out, std::vector<Kept>& released);
    // Stops covering the tiles `box` reaches; `released` gets the kept quads' parts in them,
    // in the order they were drawn, to draw now.
    void release(Rect box, std::vector<Kept>& released);
    // Ends the covering: the tiles were drawn over (null), or `notCovered` gets the kept
    // quads' parts inside the covered tiles, in the order they were drawn, for the caller to
    // draw now.
    void end(std::vector<Kept>* notCovered);

    // Pixels left out by cut() so far and not handed back by end().
    uint64_t sparedPixels() const { return cutPixels_ - handedBack_; }

private:
    // Covers only whole blocks of kBlockTiles x kBlockTiles covered tiles: a cut along every
    // tile of an outline makes many thin quads, whose set-up on the calling thread costs
    // more than the fill they spare.
    void keepWholeBlocks();
    static constexpr int kBlockTiles = 4;
    // Appends to `out` the kept quads' parts in covered tiles within `within`.
    void handBack(Rect within, std::vector<Kept>& out);
    // The rectangles of `box` outside (covered = false) or inside the covered tiles.
    void split(Rect box, bool covered, std::vector<Rect>& out) const;

    bool on_ = false;
    const void* owner_ = nullptr;
    uint64_t target_ = 0;
    TileMask tiles_;
    Rect bounds_;  // around the covered tiles
    // Per row of tiles, the covered columns lie in [first, last) (first == last: none), so
    // that rows are scanned only there.
    std::vector<int> rowFirst_, rowLast_;
    std::vector<Kept> kept_;
    std::vector<Rect> pieces_;
    uint64_t cutPixels_ = 0, handedBack_ = 0;
};

// Whether a quad (corners as Renderer::drawQuads takes them) is upright, of one colour, with
// texture coordinates that vary along its axes only: any box of it is then a quad too.
bool isUprightQuad(const Vertex* quad);
// The part of such a quad inside `box` (within it), its texture coordinates interpolated.
void uprightQuadPart(const Vertex* quad, Rect box, Vertex* part);

}  // namespace engine
