#include "engine/render/CoverForecast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ClipNode.h"
#include "RenderFixture.h"
#include "engine/render/CompositionCache.h"
#include "engine/render/DotNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"

namespace engine::test {
namespace {

constexpr int kWidth = 96, kHeight = 128;

// A bar as wide as the window: opaque but for a soft top and bottom edge, so
// that only its middle rows hide what lies beneath.
Image barPicture() {
    Image image = solidImage(kWidth, 88, {230, 120, 170, 255});
    for (int y : {0, 1, 2, 3, 4, 5, 6, 7, 80, 81, 82, 83, 84, 85, 86, 87}) {
        auto fade = uint8_t(y < 8 ? 30 * y : 30 * (87 - y));
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &image.pixels[(size_t(y) * kWidth + size_t(x)) * 4];
            p[0] = uint8_t(230 * fade / 255), p[1] = uint8_t(120 * fade / 255);
            p[2] = uint8_t(170 * fade / 255), p[3] = fade;
        }
    }
    return image;
}

// One copy of the test's scene: an opaque background, a character (composed in one copy)
// with an opaque block and a translucent glow, and a bar drawn over both with a cell on it.
struct Scenery {
    Ref<Scene> scene = Scene::create();
    Ref<Node> girl = Node::create(), above = Node::create();
    Ref<Sprite> block, glow, bar, cell;

    Scenery(const Ref<Texture>& background, const Ref<Texture>& solid, const Ref<Texture>& soft,
            const Ref<Texture>& barTexture) {
        auto bg = Sprite::createWithTexture(background);
        bg->setPosition(kWidth / 2.0f, kHeight / 2.0f);
        scene->addChild(bg, 0);
        scene->addChild(girl, 1);
        block = Sprite::createWithTexture(solid);
        block->setPosition(40, 60);
        girl->addChild(block, 0);
        glow = Sprite::createWithTexture(soft);
        glow->setPosition(60, 80);
        girl->addChild(glow, 1);
        scene->addChild(above, 2);  // what comes between her and the bar
        bar = Sprite::createWithTexture(barTexture);
        // Its opaque rows, 8 to 80, hold one row of whole blocks of 32 x 32, at 32 to 64: the
        // edges' tiles of 8 x 8 and a texel's margin for filtering are not counted.
        bar->setPosition(kWidth / 2.0f, 44);
        scene->addChild(bar, 3);
        cell = Sprite::createWithTexture(soft);
        cell->setPosition(20, 30);
        cell->setScale(0.5f);
        scene->addChild(cell, 4);
    }
};

class CoverForecastTest : public RenderFixture {
protected:
    CoverForecastTest() : RenderFixture({kWidth, kHeight}) {
        background_ = Texture::create(device(), solidImage(kWidth, kHeight, {40, 90, 160, 255}));
        solid_ = Texture::create(device(), solidImage(56, 64, {200, 60, 90, 255}));
        soft_ = Texture::create(device(), solidImage(40, 40, {60, 120, 60, 128}));
        bar_ = Texture::create(device(), barPicture());
        composed_.emplace(background_, solid_, soft_, bar_);
        plain_.emplace(background_, solid_, soft_, bar_);
        setComposed(*composed_->girl, true);
        reference_ = RenderTexture::create(device(), kWidth, kHeight);
    }

    void change(const std::function<void(Scenery&)>& edit) {
        edit(*composed_);
        edit(*plain_);
    }

    // The largest channel difference between a frame of the composed copy, drawn as a frame
    // of the window, and the plain copy walked into a texture (nothing is covered there).
    int frameDifference() {
        renderer().drawScene(*composed_->scene);
        Image frame = renderer().readPixels();
        reference_->beginWithClear({0, 0, 0, 1});
        reference_->drawNode(*plain_->scene);
        reference_->end();
        Image plain = reference_->readPixels();
        int worst = 0;
        for (size_t i = 0; i < plain.pixels.size(); ++i)
            worst = std::max(worst, std::abs(int(frame.pixels[i]) - int(plain.pixels[i])));
        return worst;
    }

    Ref<Texture> background_, solid_, soft_, bar_;
    std::optional<Scenery> composed_, plain_;
    Ref<RenderTexture> reference_;
};

// Frame after frame on one grid, the forecast keeps only what the last frame recorded:
// nothing of earlier frames, of a frame that never ended, or of another scene.
TEST(CoverForecastFramesTest, EachFrameForecastsOnlyWhatTheLastOneHid) {
    const TileMask grid(64, 48, false);  // 8 x 6 tiles
    struct Note {
        uint64_t drawer;
        int row, first, last;
    };
    struct Frame {
        std::string what;
        const void* scene;
        std::vector<Note> notes;
        bool ended;
        // The forecast for the next frame of the same scene: per row, 1 + the drawer's index
        // for each tile, or '.'.
        std::vector<std::string> next;
    };
    const int scenes[2] = {};
    const void *sceneA = &scenes[0], *sceneB = &scenes[1];
    const std::vector<std::string> none(6, "........");
    const std::vector<Frame> frames{
        {"a background and a bar over rows 1 and 2",
         sceneA,
         {{7, 0, 0, 8}, {7, 1, 0, 8}, {7, 2, 0, 8}, {9, 1, 2, 6}, {9, 2, 2, 6}},
         true,
         {"........", "..1111..", "..1111..", "........", "........", "........"}},
        {"the bar moved down a row, a panel over the background's right",
         sceneA,
         {{7, 2, 0, 8}, {7, 3, 0, 8}, {9, 2, 2, 6}, {9, 3, 2, 6}, {4, 3, 6, 8}, {4, 4, 6, 8}},
         true,
         {"........", "........", "..1111..", "..111122", "........", "........"}},
        {"only one draw a tile", sceneA, {{7, 0, 0, 8}, {9, 5, 0, 3}}, true, none},
        {"never ended", sceneA, {{7, 0, 0, 8}, {9, 0, 0, 8}}, false, none},
        {"after it",
         sceneA,
         {{9, 5, 0, 8}, {4, 5, 4, 8}},
         true,
         {"........", "........", "........", "........", "........", "....1111"}},
    };
    CoverForecast forecast;
    for (const Frame& frame : frames) {
        forecast.startFrame(frame.scene, grid);
        for (const Note& n : frame.notes) forecast.note(n.drawer, {{n.row, n.first, n.last}});
        if (!frame.ended) continue;
        forecast.endFrame();
        forecast.startFrame(frame.scene, grid);  // the next frame sees what this one hid
        std::vector<std::string> seen;
        for (int r = 0; r < grid.rows(); ++r) {
            std::string row;
            for (int c = 0; c < grid.columns(); ++c) {
                uint8_t e = forecast.expected()[size_t(r * grid.columns() + c)];
                row += e ? char('0' + e) : '.';
            }
            seen.push_back(row);
        }
        EXPECT_EQ(seen, frame.next) << frame.what;
        forecast.endFrame();  // an empty frame: the next step starts from nothing again
    }
    // Another scene on the same grid forecasts nothing from this one's last frame.
    forecast.startFrame(sceneA, grid);
    forecast.note(7, {{0, 0, 8}});
    forecast.note(9, {{0, 0, 8}});
    forecast.endFrame();
    forecast.startFrame(sceneB, grid);
    EXPECT_TRUE(std::all_of(forecast.expected().begin(), forecast.expected().end(),
                            [](uint8_t e) { return e == 0; }));
}

// The cache may round a translucent layer by a level.
constexpr int kTolerance = 1;

TEST_F(CoverForecastTest, PicturesMeasureTheirOpaqueTiles) {
    const TileMask* opaque = bar_->opaqueTiles();
    ASSERT_NE(opaque, nullptr);
    EXPECT_FALSE(opaque->isVisible(0, 0)) << "the soft top edge";
    EXPECT_TRUE(opaque->isVisible(0, 1));
    EXPECT_TRUE(opaque->isVisible(11, 9));
    EXPECT_FALSE(opaque->isVisible(11, 10)) << "the soft bottom edge";
    EXPECT_EQ(background_->opaqueTiles(), nullptr) << "wholly opaque: isOpaque() says it";
    EXPECT_EQ(soft_->opaqueTiles(), nullptr) << "nowhere opaque";
}

// What the bar hid in the last frame is not filled beneath it in the next, and whatever
// changes between frames (the forecast then wrong), every frame is the plain walk's.
TEST_F(CoverForecastTest, WhatTheLastFramesOpaqueDrawsHidIsNotFilledBeneathThem) {
    // The bar's opaque rows hold one row of three whole blocks of 32 x 32.
    constexpr uint64_t kNone = 0, kUnderBar = 3 * 32 * 32;
    constexpr uint64_t kAny = ~uint64_t(0);
    struct Step {
        std::string what;
        std::function<void(Scenery&)> edit;
        uint64_t least, most;  // pixels spared beneath the bar, over what the cache spares
    };
    const std::vector<Step> steps{
        {"the first frame with the bar", [](Scenery&) {}, kNone, kNone},
        {"the forecast made", [](Scenery&) {}, kUnderBar, kAny},
        {"nothing changed", [](Scenery&) {}, kUnderBar, kAny},
        {"the bar moved up", [](Scenery& s) { s.bar->setPosition(kWidth / 2.0f, 50); }, kNone,
         kAny},
        {"where it moved", [](Scenery&) {}, kUnderBar, kAny},
        {"the bar hidden", [](Scenery& s) { s.bar->setVisible(false); }, kNone, kNone},
        {"still hidden", [](Scenery&) {}, kNone, kNone},
        {"shown", [](Scenery& s) { s.bar->setVisible(true); }, kNone, kNone},
        {"shown again", [](Scenery&) {}, kUnderBar, kAny},
        {"faded", [](Scenery& s) { s.bar->setOpacity(200); }, kNone, kNone},
        {"opaque", [](Scenery& s) { s.bar->setOpacity(255); }, kNone, kNone},
        {"opaque again", [](Scenery&) {}, kUnderBar, kAny},
        {"the bar stretched", [](Scenery& s) { s.bar->setScale(1.13f, 0.93f); }, kNone, kAny},
        {"stretched still", [](Scenery&) {}, kUnderBar, kAny},
        {"her block moved beneath it", [](Scenery& s) { s.block->setPosition(44, 50); }, kUnderBar,
         kAny},
        {"a translucent picture between her and the bar",
         [](Scenery& s) {
             auto veil = Sprite::createWithTexture(s.glow->texture());
             veil->setPosition(50, 40);
             s.above->addChild(veil);
         },
         kUnderBar, kAny},
        {"a turned picture between them",
         [](Scenery& s) {
             auto turned = Sprite::createWithTexture(s.glow->texture());
             turned->setPosition(30, 50);
             turned->setRotation(30);
             s.above->addChild(turned);
         },
         kNone, kAny},
        {"dots between them",
         [](Scenery& s) {
             s.above->removeAllChildren();
             auto dots = DotNode::create();
             dots->addDot({70, 40}, 5);
             s.above->addChild(dots);
         },
         kNone, kAny},
        {"nothing between them", [](Scenery& s) { s.above->removeAllChildren(); }, kNone, kAny},
        {"another picture in the bar's place",
         [](Scenery& s) { s.bar->setTexture(s.block->texture()); }, kNone, kAny},
        {"the bar back", [](Scenery&) {}, kNone, kAny},
        {"the bar's own picture", [&](Scenery& s) { s.bar->setTexture(bar_); }, kNone, kAny},
        {"and again", [](Scenery&) {}, kUnderBar, kAny},
        {"the bar clipped to its left half",
         [](Scenery& s) {
             Ref<Sprite> bar = s.bar;
             s.scene->removeChild(bar.get(), false);
             auto clip = makeRef<ClipNode>(Rect{0, 0, kWidth / 2.0f, kHeight});
             clip->addChild(bar);
             s.scene->addChild(clip, 3);
         },
         kNone, kAny},
        {"clipped still", [](Scenery&) {}, 32 * 32, 2 * kUnderBar / 3},
    };
    // What the cache alone spares, with the bar's covering out of the way.
    auto cacheAlone = [&] {
        change([](Scenery& s) { s.bar->setVisible(false); });
        frameDifference();
        uint64_t before = renderer().sparedPixels();
        frameDifference();
        uint64_t alone = renderer().sparedPixels() - before;
        change([](Scenery& s) { s.bar->setVisible(true); });
        return alone;
    };
    uint64_t cache = 0;
    for (const Step& step : steps) {
        if (step.what == "the first frame with the bar") {
            frameDifference();
            frameDifference();     // the cache is made on the second frame in the window
            cache = cacheAlone();  // the bar is shown from the next frame
        }
        change(step.edit);
        uint64_t before = renderer().sparedPixels();
        EXPECT_LE(frameDifference(), kTolerance) << step.what;
        uint64_t spared = renderer().sparedPixels() - before;
        uint64_t beneathBar = spared > cache ? spared - cache : 0;
        EXPECT_GE(beneathBar, step.least) << step.what;
        EXPECT_LE(beneathBar, step.most) << step.what;
    }
}

}  // namespace
}  // namespace engine::test
