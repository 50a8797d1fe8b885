#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"

// Helpers for the render-texture layers that painted and rubbed overlays draw into: the
// makeup items and the spa overlays build, fill and bake their layers the same way.
namespace painting {

// A layer of `box` (each side truncated to whole pixels, at least 1) placed at `position` in
// its parent, its display sprite drawing premultiplied "over" with linear filtering.
engine::Ref<engine::RenderTexture> makeLayer(engine::Size box, engine::Vec2 position);

// Draws `node` once into `layer`, over what is there (no clearing).
void drawInto(engine::RenderTexture& layer, engine::Node& node);

// Draws what `paint` shows over `base`, pixel for pixel (both are the same size). The paint
// layer's texture is stored bottom-up, hence the flip of the snapshot sprite.
void bake(engine::RenderTexture& base, const engine::RenderTexture& paint);

}  // namespace painting
