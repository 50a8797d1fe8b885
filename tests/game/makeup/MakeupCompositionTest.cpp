// The girl drawn from her composition cache against the same scene walked as usual, frame by
// frame, while she is painted, given another look, dressed, hidden and shown.
#include <algorithm>
#include <cstdlib>

#include "engine/render/CompositionCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "game/services/Art.h"
#include "game/services/MultiRes.h"
#include "tests/game/makeup/MakeupFixture.h"

namespace makeup_test {
namespace {

constexpr engine::Size kWindow{360, 640};
// Where translucent layers meet, the cache rounds to 8 bits once more than the plain walk.
constexpr int kTolerance = 2;

class MakeupCompositionTest : public MakeupFixture {
protected:
    MakeupCompositionTest() : MakeupFixture(kWindow) {}

    void SetUp() override {
        MakeupFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        open();
        composed_ = Art::renderTexture(int(kWindow.width), int(kWindow.height));
        plain_ = Art::renderTexture(int(kWindow.width), int(kWindow.height));
        // The cache follows a target drawn into twice running; a draw anywhere else between
        // (here the plain copy, and the fixture's own window) walks the girl as usual.
        shoot(*composed_);
        shoot(*composed_);
    }

    engine::Image shoot(engine::RenderTexture& target) {
        target.beginWithClear({0, 0, 0, 1});
        target.drawNode(*ctx().director().runningScene());
        target.end();
        return target.readPixels();
    }

    // The largest channel difference between the two draws of the frame on show.
    int difference() {
        engine::Image plain = shoot(*plain_);
        engine::Image composed = shoot(*composed_);
        int worst = 0;
        for (size_t i = 0; i < plain.pixels.size(); ++i)
            worst = std::max(worst, std::abs(int(plain.pixels[i]) - int(composed.pixels[i])));
        return worst;
    }

    const engine::CompositionCache& cache() {
        const engine::CompositionCache* cache = engine::compositionOf(*item(101)->getItemSprite());
        EXPECT_NE(cache, nullptr) << "the girl is composed";
        static const engine::CompositionCache none;
        return cache ? *cache : none;
    }

    engine::Vec2 face() { return centreOf(item(110)->getRTexture()); }

    engine::Ref<engine::RenderTexture> composed_, plain_;
};

TEST_F(MakeupCompositionTest, EveryFrameMatchesTheSceneDrawnAsUsual) {
    uint64_t cachedBefore = cache().counts().cachedFrames;
    int frames = 0;
    auto check = [&](const char* what) {
        ++frames;
        EXPECT_LE(difference(), kTolerance) << what;
    };
    // A stroke of foundation across her face, the tool carried from the bar.
    goToPage(3);
    check("page 3");
    down(centreOf(barNode(110)));
    check("the tool picked");
    engine::Vec2 from = face() - engine::Vec2{MultiRes::getMultiResX(50), 0};
    for (int i = 0; i <= 10; ++i) {
        move(from + engine::Vec2{MultiRes::getMultiResX(10) * float(i), 0});
        check("painting");
    }
    up(face());
    check("the tool let go");
    // Another look for her eyes (their change fades), then her hair.
    item(104)->applySubItem(2, true);
    for (int i = 0; i < 40; ++i) {
        frame();
        check("the eyes' look fading in");
    }
    item(117)->applySubItem(2, true);
    frame();
    check("another hairstyle");
    // A picture on her hidden and shown, then dragged.
    engine::Sprite* hair = item(117)->getItemSprite();
    hair->setVisible(false);
    check("her hair hidden");
    hair->setVisible(true);
    check("shown again");
    engine::Vec2 at = hair->position();
    for (int i = 1; i <= 5; ++i) {
        hair->setPosition(at + engine::Vec2{float(4 * i), float(-3 * i)});
        frame();
        check("dragged");
    }
    for (int i = 0; i < 30; ++i) {
        frame();
        check("the scene going on");
    }
    EXPECT_EQ(cache().counts().cachedFrames - cachedBefore, uint64_t(frames))
        << "every compared frame came from the cache";
}

TEST_F(MakeupCompositionTest, AStillFrameRedrawsNothingOfHer) {
    wait(0.5);
    difference();
    uint64_t redrawn = cache().counts().redrawnPixels;
    for (int i = 0; i < 5; ++i) {
        frame();
        EXPECT_LE(difference(), kTolerance);
    }
    EXPECT_EQ(cache().counts().redrawnPixels, redrawn);
}

}  // namespace
}  // namespace makeup_test
