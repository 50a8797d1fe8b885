/*
 * Builds a makeup layer from the catalogue and helps tests touch and measure painted layers.
 * build() has to succeed before item() can find anything; zigzag() gives world points to feed as
 * touches, and coveredPixels() counts the pixels a layer holds.
 */
#include "CatalogueLayer.h"

#include "engine/core/Context.h"
#include "engine/files/Plist.h"
#include "engine/render/Sprite.h"
#include "game/services/Art.h"
#include "game/services/MultiRes.h"

namespace catalogue_test {

bool CatalogueLayer::build(engine::Node& scene) {
    auto& ctx = engine::Context::current();
    // Checked before any node is made, so a failed build leaves the scene as it was.
    if (!engine::readPlist(ctx.files(), catalogue::kMakeupCatalogue)) return false;

    layer = engine::Layer::create(MultiRes::windowSize());
    scene.addChild(layer);
    bar = engine::Node::create();
    MultiRes::doMultiResStretch(bar.get());
    layer->addChild(bar, 10);
    if (auto strip = Art::sprite("Makeup/bottombar.png")) {
        strip->setAnchorPoint({0, 0});
        bar->addChild(strip, -1);
    }
    for (int i = 0; i < kPages; ++i) {
        pages.push_back(engine::Node::create());
        pages.back()->setVisible(i == 0);
        bar->addChild(pages.back());
    }
    items = catalogue::readMakeupItems();
    catalogue::addDefaultItems(items, *layer, [this](int page) -> engine::Node* {
        // Catalogue pages count from 1: page 12 is pages[11], and 0 or 15 gives no page.
        return page >= 1 && page <= kPages ? pages[size_t(page - 1)].get() : nullptr;
    });
    return true;
}

MakeupItem* CatalogueLayer::item(int code) const {
    return catalogue::findItem(items, code);
}

engine::Vec2 worldOf(const engine::RenderTexture& layer, engine::Vec2 local) {
    return layer.sprite().convertToWorldSpace(local);
}

std::vector<engine::Vec2> zigzag(const engine::RenderTexture& layer, float spacing) {
    std::vector<engine::Vec2> points;
    float w = float(layer.pixelWidth()), h = float(layer.pixelHeight());
    bool rightwards = true;
    for (float y = spacing / 2; y < h; y += spacing, rightwards = !rightwards) {
        // Every other row mirrors the same steps: with width 100 and spacing 40, x runs 20, 60 and
        // then 80, 40. The spacing has to be above 0 for the loops to end.
        for (float i = spacing / 2; i < w; i += spacing) {
            float x = rightwards ? i : w - i;
            points.push_back(worldOf(layer, {x, y}));
        }
    }
    return points;
}

int coveredPixels(const engine::RenderTexture& layer, int minAlpha) {
    engine::Image image = layer.readPixels();
    int n = 0;
    // Alpha is the fourth byte of each pixel.
    for (size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i] >= minAlpha;
    return n;
}

}  // namespace catalogue_test
