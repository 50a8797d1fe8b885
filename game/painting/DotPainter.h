#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Geometry.h"
#include "engine/render/DotNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace painting {

// Keeps a paint layer showing a picture through the dots painted on it, at the same cost for
// every dot however long the stroke already is.
//
// What the layer must look like is what clearing it, drawing every dot as opaque white and
// then the picture with stencil blending (DST_ALPHA / ZERO) would give: the picture weighted
// by the dots' coverage. Drawing that whole each move costs more with every dot. Instead the
// painter keeps the coverage (the dots drawn opaque white, "over") in a layer of its own,
// kept out of the scene; a move draws its dot there, copies the box the dot touches into the
// paint layer and stencils the picture over that box only. Outside the box nothing changed,
// so the layer matches the whole redraw within rounding.
//
// The owner keeps the dot node (its transform places the dots in the layer) and the
// picture, standing at the layer's origin with anchor (0, 0), covering it exactly. Anything
// else drawn into the paint layer (holes rubbed into it, a fade) is the owner's to undo by
// restart() before the next dot; only a change of the picture's opacity is noticed here and
// answered with one whole redraw from the coverage, still independent of the dot count.
class DotPainter {
public:
    // A painter for `paintLayer`, with a coverage layer of the same size and no dots.
    explicit DotPainter(engine::Ref<engine::RenderTexture> paintLayer);

    // Forgets every dot (the coverage is cleared). The paint layer is left as it is: the
    // owner empties it or bakes it away.
    void restart();

    // Adds a dot of `radius` at `dot` (in `dots`' space) to `dots` and shows `picture`
    // under it, drawing only the pixels the dot can touch.
    void paintDot(engine::DotNode& dots, engine::Vec2 dot, float radius,
                  const engine::Sprite& picture);

    // Draws the whole paint layer afresh from the coverage and `picture`.
    void redrawAll(const engine::Sprite& picture);

    const engine::RenderTexture& coverage() const { return *coverage_; }

private:
    void drawBox(engine::Rect box, const engine::Sprite& picture);

    engine::Ref<engine::RenderTexture> paint_;
    engine::Ref<engine::RenderTexture> coverage_;
    // The picture's opacity the paint layer shows it at; none while the layer is empty.
    std::optional<uint8_t> drawnOpacity_;
};

}  // namespace painting
