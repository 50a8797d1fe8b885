#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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
//
// A stroke is a line, not one dot per touch move: a finger sampled once a frame moves tens of
// pixels at speed, and single dots would leave beads with gaps. paintLineTo() stamps dots
// from the stroke's last dot to the new point, never further apart than half the brush's
// radius, and draws them as one box; a move costs what its own segment covers, so a stroke
// still costs the same at its end as at its start.
class DotPainter {
public:
    // A painter for `paintLayer`, with a coverage layer of the same size and no dots.
    explicit DotPainter(engine::Ref<engine::RenderTexture> paintLayer);

    // Forgets every dot (the coverage is cleared) and ends the stroke. The paint layer is
    // left as it is: the owner empties it or bakes it away.
    void restart();

    // The next paintLineTo() starts a new line (a finger lifted and put down again).
    void endStroke() { lastDot_.reset(); }

    // Paints the line of `radius` from the stroke's last dot to `dot` (in `dots`' space) as
    // paintDot() paints one dot; the first point of a stroke is a single dot.
    void paintLineTo(engine::DotNode& dots, engine::Vec2 dot, float radius,
                     const engine::Sprite& picture);

    // Adds a dot of `radius` at `dot` (in `dots`' space) to `dots` and shows `picture`
    // under it, drawing only the pixels the dot can touch.
    void paintDot(engine::DotNode& dots, engine::Vec2 dot, float radius,
                  const engine::Sprite& picture);

    // Draws the whole paint layer afresh from the coverage and `picture`.
    void redrawAll(const engine::Sprite& picture);

    const engine::RenderTexture& coverage() const { return *coverage_; }

    // The dots a line from `from` to `to` is stamped with, `to` last and `from` left out:
    // evenly spaced, at most half of `radius` apart (a whole pixel at least).
    static std::vector<engine::Vec2> lineDots(engine::Vec2 from, engine::Vec2 to, float radius);

private:
    void paintDots(engine::DotNode& dots, const std::vector<engine::Vec2>& points, float radius,
                   const engine::Sprite& picture);
    void drawBox(engine::Rect box, const engine::Sprite& picture);

    engine::Ref<engine::RenderTexture> paint_;
    engine::Ref<engine::RenderTexture> coverage_;
    // The picture's opacity the paint layer shows it at; none while the layer is empty.
    std::optional<uint8_t> drawnOpacity_;
    // The stroke's last dot, in the dot node's space; none before a stroke's first point.
    std::optional<engine::Vec2> lastDot_;
};

}  // namespace painting
