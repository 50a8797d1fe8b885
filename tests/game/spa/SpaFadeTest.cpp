// Fading overlays when their page is left: the timed steps, what the layers show on the way,
// where each fade ends, and painting after a fade.
#include <gtest/gtest.h>

#include <vector>

#include "SpaFixture.h"
#include "engine/actions/Actions.h"

namespace spa_test {
namespace {

using catalogue_test::kGreen;
using catalogue_test::kRed;
using engine::Color4B;
using engine::Ref;
using engine::Vec2;

Color4B scaled(Color4B c, int opacity) {
    auto k = [opacity](uint8_t v) { return uint8_t((v * opacity + 127) / 255); };
    return {k(c.r), k(c.g), k(c.b), k(c.a)};
}

class SpaFadeTest : public SpaFixture {
protected:
    // Runs frames until `done` holds (at most a second's worth); how many it took.
    template <class Done>
    int stepUntil(Done done) {
        for (int frame = 0; frame < 60; ++frame) {
            if (done()) return frame;
            step();
        }
        return -1;
    }
    Ref<SpaItem> paintedFoam() {
        Ref<SpaItem> item = make(maskable());
        for (float x = 4; x <= 36; x += 2) item->applyMask(world({x, 30}));
        return item;
    }
};

TEST_F(SpaFadeTest, RemoveMaskPassesAtFallingOpacitiesAndEndsWithBothLayersEmpty) {
    Ref<SpaItem> item = paintedFoam();
    // Something in the base layer too: rub once, paint again (the bake moves the row there).
    item->eraseMask(world({2, 2}));
    item->applyMask(world({20, 10}));
    Vec2 inRow{10, 30};
    ASSERT_TRUE(near(layerPixel(item->getBaseTexture()->readPixels(), inRow), kRed));

    // The passes multiply what is left by the picture's opacity before it drops by 30.
    std::vector<int> passes;
    item->removeMask();
    passes.push_back(255);
    EXPECT_EQ(item->getMaskSprite()->opacity(), 225);
    EXPECT_TRUE(near(layerPixel(item->getBaseTexture()->readPixels(), inRow), kRed));
    Color4B expected = kRed;
    for (int opacity = 225; opacity >= 45; opacity -= 30) {
        SCOPED_TRACE(testing::Message() << "pass at " << opacity);
        ASSERT_GE(stepUntil([&] { return item->getMaskSprite()->opacity() == opacity - 30; }), 0);
        expected = scaled(expected, opacity);
        EXPECT_TRUE(near(layerPixel(item->getBaseTexture()->readPixels(), inRow), expected, 3));
        EXPECT_FALSE(item->isBakePending());
    }
    // The pass at 15 goes straight to 0 and empties both layers.
    ASSERT_GE(stepUntil([&] { return item->getMaskSprite()->opacity() == 0; }), 0);
    EXPECT_TRUE(item->isBakePending());
    EXPECT_TRUE(isEmpty(item->getBaseTexture()->readPixels()));
    EXPECT_TRUE(isEmpty(item->getPaintTexture()->readPixels()));
    EXPECT_EQ(item->runningActionCount(), 0u) << "the fade has stopped";

    // Painting again shows the picture at full strength.
    item->applyMask(world({30, 30}));
    EXPECT_TRUE(near(layerPixel(item->getPaintTexture()->readPixels(), {30, 30}), kGreen));
    EXPECT_TRUE(isEmpty(item->getBaseTexture()->readPixels()));
}

TEST_F(SpaFadeTest, RemoveMaskAtOpacityZeroEmptiesAtOnceAndStops) {
    Ref<SpaItem> item = paintedFoam();
    item->getMaskSprite()->setOpacity(0);
    item->removeMask();
    EXPECT_EQ(item->getMaskSprite()->opacity(), 0);
    EXPECT_TRUE(item->isBakePending());
    EXPECT_TRUE(isEmpty(item->getPaintTexture()->readPixels()));
    EXPECT_EQ(item->runningActionCount(), 0u);
}

TEST_F(SpaFadeTest, LeavingThePageTwiceRunsOneFade) {
    Ref<SpaItem> item = paintedFoam();
    item->removeMask();
    item->removeMask();
    EXPECT_EQ(item->getMaskSprite()->opacity(), 195);
    EXPECT_EQ(item->runningActionCount(), 1u);
    ASSERT_GE(stepUntil([&] { return item->isBakePending(); }), 0);
    EXPECT_TRUE(isEmpty(item->getPaintTexture()->readPixels()));
}

TEST_F(SpaFadeTest, RemoveRemovableMaskStepsDownThenHidesForGood) {
    const struct {
        const char* what;
        uint8_t opacity;
        bool visible;
        uint8_t afterFirst;
        bool visibleAfterFirst;
    } cases[] = {
        {"full", 255, true, 225, true},
        {"at 231", 231, true, 201, true},
        {"at 230", 230, true, 230, false},
        {"already hidden", 255, false, 225, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        body_->removeAllChildren();
        Ref<SpaItem> item = make(removable());
        engine::Sprite& shown = item->getBaseTexture()->sprite();
        shown.setOpacity(c.opacity);
        shown.setVisible(c.visible);
        item->removeRemovableMask();
        EXPECT_EQ(shown.opacity(), c.afterFirst);
        EXPECT_EQ(shown.isVisible(), c.visibleAfterFirst);
        EXPECT_EQ(item->runningActionCount(), c.visibleAfterFirst ? 1u : 0u);
        ASSERT_GE(stepUntil([&] { return !shown.isVisible(); }), 0);
        step(5);
        EXPECT_FALSE(shown.isVisible()) << "nothing shows it again";
        EXPECT_EQ(item->runningActionCount(), 0u);
        // Its pixels are still there; the layer is hidden, not emptied.
        EXPECT_TRUE(near(layerPixel(item->getBaseTexture()->readPixels(), {20, 20}), kRed));
    }
}

TEST_F(SpaFadeTest, FadeOutMaskTakesBothLayersTo180InThreeSecondsAndTheNextStrokeBakes) {
    Ref<SpaItem> item = paintedFoam();
    item->fadeOutMask();
    EXPECT_TRUE(item->isBakePending());
    step(90);
    EXPECT_GT(item->getPaintTexture()->sprite().opacity(), 180);
    step(95);
    EXPECT_EQ(item->getPaintTexture()->sprite().opacity(), 180);
    EXPECT_EQ(item->getBaseTexture()->sprite().opacity(), 180);
    item->applyMask(world({20, 10}));
    EXPECT_FALSE(item->isBakePending());
    EXPECT_TRUE(near(layerPixel(item->getBaseTexture()->readPixels(), {10, 30}), kRed))
        << "the stroke was baked";

    Ref<SpaItem> rub = make(removable());
    rub->fadeOutMask();
    step(185);
    EXPECT_EQ(rub->getBaseTexture()->sprite().opacity(), 180);
}

TEST_F(SpaFadeTest, AFadeStopsWhenTheOverlayLeavesTheScene) {
    Ref<SpaItem> paint = paintedFoam();
    Ref<SpaItem> rub = make(removable());
    paint->removeMask();
    rub->removeRemovableMask();
    body_->removeFromParent();
    body_.reset();
    step(20);
    EXPECT_EQ(paint->getMaskSprite()->opacity(), 225) << "no step ran after leaving";
    EXPECT_EQ(rub->getBaseTexture()->sprite().opacity(), 225);
    // Released with the scene while a step is pending: nothing runs later.
    paint.reset();
    rub.reset();
    step(20);
}

}  // namespace
}  // namespace spa_test
