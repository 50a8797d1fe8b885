#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/EventLog.h"
#include "engine/base/Value.h"
#include "engine/core/Context.h"
#include "engine/render/Image.h"
#include "engine/render/RenderSurface.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "game/catalogue/MakeupItem.h"

namespace catalogue_test {

// A headless engine with a scratch asset folder, recording audio and a running scene that
// holds a full-window layer (where items without a parent go) and one bar page. Items are
// made as the makeup scene makes them: from a catalogue entry, then addDefaultItem(layer,
// page). The layer and the scene sit at the origin, so world points are layer points.
class CatalogueFixture : public ::testing::Test {
protected:
    // Assets come from `assetRoot`, or from a scratch folder the test fills when it is empty.
    explicit CatalogueFixture(engine::Size surface = {64, 64},
                              std::filesystem::path assetRoot = {});
    ~CatalogueFixture() override;

    engine::Context& context() { return *context_; }
    // The size MultiRes fits artwork to: the surface's, or 640 x 960 for a surface narrower
    // than that.
    void setWindow(engine::Size size);
    // For tests whose missing files are the point: their logged errors stay off the console.
    void quietLog();
    // Runs frames of 1/60 s.
    void step(int frames = 1);

    // Fixture assets, under the scratch asset root.
    void writeFile(const std::string& path, const std::vector<uint8_t>& bytes);
    void writePicture(const std::string& path, const engine::Image& image);
    void writeSolid(const std::string& path, int width, int height, engine::Color4B colour);
    // A short silent WAVE file (what the recording audio needs to hand out an id).
    void writeSound(const std::string& path);
    // Flat-square emitter; `duration` < 0 emits for ever.
    void writeParticles(const std::string& path, float duration);

    engine::Ref<MakeupItem> makeItem(const engine::Value& entry);
    engine::Ref<MakeupItem> makeItem(const engine::Value& entry, engine::Node* parent,
                                     engine::Node* page);

    // Effect records ({"action":"play","file":...}) since the last clearEvents().
    std::vector<engine::EventLog::Record> effects() const;
    // Files of the effects played, in order.
    std::vector<std::string> played() const;
    void clearEvents() { context_->events().clear(); }

    std::filesystem::path root_;
    std::unique_ptr<engine::Context> context_;
    std::unique_ptr<engine::RenderSurface> surface_;
    engine::Ref<engine::Scene> scene_;
    engine::Ref<engine::Layer> layer_;
    engine::Ref<engine::Node> page_;
};

// A catalogue entry from key / value pairs.
engine::Value entry(std::initializer_list<std::pair<const char*, engine::Value>> pairs);
// Adds or replaces keys.
engine::Value with(engine::Value base,
                   std::initializer_list<std::pair<const char*, engine::Value>> pairs);

// Pictures: four quadrants of distinct colours (any flip or turn shows), and one colour.
engine::Image quadrants(int width, int height, engine::Color4B topLeft, engine::Color4B topRight,
                        engine::Color4B bottomLeft, engine::Color4B bottomRight);
engine::Image solid(int width, int height, engine::Color4B colour);

// A layer's pixel at a point of its own space (origin bottom-left, y up).
engine::Color4B layerPixel(const engine::Image& pixels, engine::Vec2 point);
::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected,
                                int tolerance = 2);

constexpr engine::Color4B kRed{255, 0, 0, 255};
constexpr engine::Color4B kGreen{0, 255, 0, 255};
constexpr engine::Color4B kBlue{0, 0, 255, 255};
constexpr engine::Color4B kYellow{255, 255, 0, 255};
constexpr engine::Color4B kWhite{255, 255, 255, 255};
constexpr engine::Color4B kNone{0, 0, 0, 0};

}  // namespace catalogue_test
