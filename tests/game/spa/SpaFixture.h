#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "game/spa/SpaItem.h"

namespace spa_test {

using catalogue_test::entry;
using catalogue_test::layerPixel;
using catalogue_test::near;
using catalogue_test::with;

constexpr int kSide = 40;                  // every fixture overlay picture is 40 x 40
constexpr engine::Vec2 kCentre{100, 100};  // where an overlay's layers sit in the world
constexpr engine::Vec2 kInBody{40, 40};    // ... which is this point of the body
constexpr int kBrushSide = 10;             // the fixture brush: an opaque white square,
constexpr float kBrushReach = 15;          // drawn 3 times its size

// World point of a point of an overlay layer (origin bottom-left, y up).
inline engine::Vec2 world(engine::Vec2 layerPoint) {
    return kCentre - engine::Vec2(kSide / 2, kSide / 2) + layerPoint;
}

// The catalogue fixture plus what the spa puts overlays on: an 80 x 80 body sprite in the
// running scene, placed so that its point kInBody is the world point kCentre, and the eraser
// brush picture. Log lines are collected.
class SpaFixture : public catalogue_test::CatalogueFixture {
protected:
    explicit SpaFixture(engine::Size surface = {64, 64}, std::filesystem::path assetRoot = {});
    ~SpaFixture() override;

    engine::Value maskable() const;
    engine::Value removable() const;
    engine::Value plain() const;
    engine::Ref<SpaItem> make(const engine::Value& entry);

    // Lines logged under `tag` since the fixture was made.
    std::vector<std::string> logged(const std::string& tag) const;

    engine::Ref<engine::Sprite> body_;
    std::vector<std::pair<std::string, std::string>> lines_;
    int sink_ = 0;
};

bool isEmpty(const engine::Image& layer);
int largestDifference(const engine::Image& a, const engine::Image& b);

}  // namespace spa_test
