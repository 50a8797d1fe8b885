#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture;

// What a subtree drew into one target in one frame, primitive by primitive, in order: enough
// to draw it again (replay) and to tell where the next frame's drawing differs (changedAreas),
// which is how a composition cache knows what to redraw.
class DrawList {
public:
    enum class Kind : uint8_t { Quad, Polygon, Disc, PushClip, PopClip, Clear };
    struct Primitive {
        Kind kind;
        BlendFunc blend;
        Filter filter;
        uint32_t first, count;       // the vertices (or the disc) it draws
        Rect bounds;                 // target pixels it can touch (a clip: the clip's box)
        Ref<const Texture> texture;  // held until released(): replay needs it
        uint64_t textureSerial = 0, textureVersion = 0;
    };

    void clear();
    void addQuad(const Texture* texture, BlendFunc blend, Filter filter, const Vertex* quad);
    void addPolygon(const Texture* texture, BlendFunc blend, Filter filter, const Vertex* vertices,
                    size_t count);
    void addDisc(BlendFunc blend, const Disc& disc);
    void addPushClip(Rect box);
    void addPopClip();
    // A clear of the clip `box`: it wipes what lies under the subtree too, so the list is
    // then not composable.
    void addClear(Rect box, Color4F color);
    // How many primitives from the start can be composed: drawing them into a transparent
    // cache and that "over" the target gives what drawing them onto the target gives. Not a
    // clear or a blend that reads or depends on what lies beneath (additive particles), nor
    // what follows one; a clip still open there is left out whole. What follows is drawn
    // straight onto the target after the cache.
    size_t composableCount() const;
    bool isComposable() const { return composableCount() == primitives_.size(); }

    const std::vector<Primitive>& primitives() const { return primitives_; }
    bool isEmpty() const { return primitives_.empty(); }
    // Every pixel the list can touch.
    Rect bounds() const;

    // Draws the primitives [first, end) again, in order, onto `renderer`'s current target.
    void replay(Renderer& renderer, size_t first, size_t end) const;
    // Lets go of the textures (a list kept only to compare the next frame with).
    void release();

    // The target pixels where drawing `next`'s composable primitives gives other pixels than
    // drawing `previous`'s: primitives added, removed or moved (their old and new bounds),
    // and, for those that stayed, what their textures had drawn into them meanwhile. Boxes,
    // possibly overlapping.
    static std::vector<Rect> changedAreas(const DrawList& previous, const DrawList& next);

private:
    Primitive& add(Kind kind, const Texture* texture, BlendFunc blend, Filter filter, Rect bounds);
    bool sameDrawing(const Primitive& a, const DrawList& other, const Primitive& b) const;
    // Equal for primitives that draw alike (sameDrawing), to find partners quickly.
    uint64_t drawingKey(const Primitive& p) const;
    // Where a primitive kept from `previous` shows what its texture changed since then.
    Rect changedShown(const Primitive& kept, uint64_t previousVersion) const;

    std::vector<Primitive> primitives_;
    std::vector<Vertex> vertices_;
    std::vector<Disc> discs_;
    std::vector<Color4F> clearColors_;
    std::vector<size_t> openClips_;  // indices of the PushClips not yet popped
    size_t firstUncomposable_ = kNone;
    static constexpr size_t kNone = ~size_t(0);
};

}  // namespace engine
