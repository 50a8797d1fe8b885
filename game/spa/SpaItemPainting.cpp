// Painting, rubbing and baking. Painting goes through painting::DotPainter, which paints the
// line from the last move and keeps a move's cost to its own segment's box; rubbing stamps one
// brush into each layer; a bake carries what the paint layer shows, holes included, into the base
// layer and starts afresh.
#include "game/painting/PaintLayers.h"
#include "game/spa/SpaItem.h"

using engine::BlendFunc;
using engine::Vec2;

namespace {

constexpr engine::Color4F kTransparent{0, 0, 0, 0};

}  // namespace

Vec2 SpaItem::dotPoint(const engine::RenderTexture& layer, Vec2 touch) const {
    Vec2 p = layer.sprite().convertToNodeSpace(touch);
    return {p.x - maskPositionOffset.x, p.y + maskPositionOffset.y};
}

void SpaItem::applyMask(Vec2 touch) {
    // Only a maskable item has a paint layer; anything else has nothing to paint.
    if (!paintTexture || !painter || !maskSprite || !dotNode) return;
    if (bakePending) {
        bakePending = false;
        resetMaskSprite();
    }
    painter->paintLineTo(*dotNode, dotPoint(*paintTexture, touch), float(maskSize), *maskSprite);
    setHolding(*paintTexture, true);
}

void SpaItem::endStroke() {
    if (painter) painter->endStroke();
}

void SpaItem::stampBrush(engine::RenderTexture& layer) {
    painting::drawInto(layer, *eraserBrush);
}

void SpaItem::eraseMask(Vec2 touch) {
    if (!baseTexture) return;
    Vec2 p = dotPoint(*baseTexture, touch);
    bakePending = true;
    if (!eraserBrush) return;
    eraserBrush->setPosition(p);
    if (paintTexture) stampBrush(*paintTexture);
    stampBrush(*baseTexture);
}

// Needed because painting shows the picture under every dot since the last bake, and would
// otherwise fill in again what was rubbed off the paint layer.
void SpaItem::resetMaskSprite() {
    dotNode = newDotNode(BlendFunc::premultipliedOver());
    if (auto fresh = newMaskSprite(BlendFunc::stencil())) {
        maskSprite = fresh;
    } else if (maskSprite) {
        maskSprite->setOpacity(255);  // the picture went missing: go on with the one we have
    }
    if (!paintTexture) return;
    if (baseTexture && isHolding(*paintTexture)) {
        painting::bake(*baseTexture, *paintTexture);
        setHolding(*baseTexture, true);
    }
    // No dots: the stencilled picture would leave nothing, so clearing is the whole redraw.
    paintTexture->clear(kTransparent);
    setHolding(*paintTexture, false);
    if (painter) painter->restart();
}
