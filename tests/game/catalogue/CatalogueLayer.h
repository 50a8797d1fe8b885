#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/catalogue/CatalogueBuilder.h"
#include "game/catalogue/MakeupItem.h"

namespace catalogue_test {

// The makeup scene's part that these records need, built by the scene's own catalogue builder
// on a bar of plain pages. The bar is fitted to the screen so that its pages are in reference
// units.
struct CatalogueLayer {
    static constexpr int kPages = 14;

    // False when the catalogue cannot be read.
    bool build(engine::Node& scene);
    MakeupItem* item(int code) const;

    engine::Ref<engine::Layer> layer;
    engine::Ref<engine::Node> bar;
    std::vector<engine::Ref<engine::Node>> pages;
    catalogue::MakeupItems items;
};

// World point of a point in a layer's own pixels.
engine::Vec2 worldOf(const engine::RenderTexture& layer, engine::Vec2 local);
// Touch points that zigzag over a whole layer, `spacing` apart.
std::vector<engine::Vec2> zigzag(const engine::RenderTexture& layer, float spacing);
// Pixels of a layer with at least `minAlpha`.
int coveredPixels(const engine::RenderTexture& layer, int minAlpha = 1);

}  // namespace catalogue_test
