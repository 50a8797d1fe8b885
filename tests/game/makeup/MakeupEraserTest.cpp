// Erasers: picked from their page, they take off the makeup of their category along the
// finger's path, and glide home at 1500 points a second.
#include <cmath>

#include "engine/files/Plist.h"
#include "game/services/MultiRes.h"
#include "tests/game/makeup/MakeupFixture.h"

namespace makeup_test {
namespace {

int covered(const engine::RenderTexture* layer, int minAlpha) {
    engine::Image image = layer->readPixels();
    int n = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i] >= minAlpha;
    return n;
}

class MakeupEraserTest : public MakeupFixture {
protected:
    MakeupEraser* eraserOnPage() { return dynamic_cast<MakeupEraser*>(barNode(10)); }
    // Paints the whole of a painted item's layer through the item itself.
    void paintAll(MakeupItem& item) {
        auto* layer = item.getRTexture();
        float step = float(std::max(4, item.getMaskSize()));
        item.setUpApplierPrefs();
        for (float y = step / 2; y < float(layer->pixelHeight()); y += step) {
            for (float x = step / 2; x < float(layer->pixelWidth()); x += step)
                item.applyMask(layer->sprite().convertToWorldSpace({x, y}));
        }
        item.putBackApplier();
    }
    // Drags the held eraser over the whole of `layer`, one row at a time.
    void sweep(const engine::RenderTexture* layer, float step) {
        for (float y = step / 2; y < float(layer->pixelHeight()); y += step) {
            for (float x = step / 2; x < float(layer->pixelWidth()); x += step)
                move(layer->sprite().convertToWorldSpace({x, y}));
        }
    }
};

TEST_F(MakeupEraserTest, OneEraserTakesOffEveryItemOfItsCategoryInOrder) {
    Makeup& m = open();
    MakeupItem& lipstick = *item(114);
    MakeupItem& gloss = *item(115);
    paintAll(lipstick);
    paintAll(gloss);
    int lips = covered(lipstick.getRTexture(), 16);
    ASSERT_GT(lips, 0);

    goToPage(7);
    MakeupEraser* eraser = eraserOnPage();
    ASSERT_NE(eraser, nullptr);
    engine::Vec2 home = eraser->position();
    down(centreOf(eraser));
    EXPECT_EQ(m.gesture().state(), ui::Gesture::Swiping);
    EXPECT_EQ(eraser->zOrder(), 12);
    EXPECT_FLOAT_EQ(eraser->position().y, home.y + 10);
    const auto& chosen = m.getItemsBeingErased();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].get(), &lipstick);
    EXPECT_EQ(chosen[1].get(), &gloss);

    // Picking moved what was painted into the base layer; the sweep clears it there.
    const engine::RenderTexture* base = lipstick.getBaseTexture();
    int before = covered(base, 16);
    ASSERT_GT(before, 0);
    move(ref(320, 400));
    sweep(base, float(eraser->getEraserSize()));
    EXPECT_LT(covered(base, 16), before / 10);
    // The eraser is centred on the finger.
    engine::Vec2 last = ref(320, 500);
    move(last);
    engine::Vec2 centre = eraser->parent()->convertToWorldSpace(eraser->position());
    EXPECT_NEAR(centre.x, last.x, 0.5);
    EXPECT_NEAR(centre.y, last.y, 0.5);

    up(last);
    EXPECT_EQ(m.gesture().state(), ui::Gesture::Idle);
    EXPECT_TRUE(m.getItemsBeingErased().empty());
    wait(1.5);
    EXPECT_NEAR(eraser->position().x, home.x, 0.5);
    EXPECT_NEAR(eraser->position().y, home.y, 0.5);
}

TEST_F(MakeupEraserTest, ItGlidesHomeAtFifteenHundredPointsASecond) {
    Makeup& m = open();
    goToPage(3);
    MakeupEraser* eraser = eraserOnPage();
    ASSERT_NE(eraser, nullptr);
    down(centreOf(eraser));
    up(centreOf(eraser));  // the touch is over; put it 300 points from home and let go
    wait(0.5);
    engine::Vec2 home = eraser->getInitialPos();
    eraser->setPosition(home + engine::Vec2{300, 0});
    m.putBackEraser();
    wait(0.1);
    EXPECT_GT(eraser->position().x, home.x + 1);
    wait(0.1);
    EXPECT_NEAR(eraser->position().x, home.x, 0.01);
}

TEST_F(MakeupEraserTest, CatalogueCasesTheShippedListLacks) {
    useCatalogue("MakeupEraserList.plist",
                 plist("<array><dict>"
                       "<key>Image Name</key><string>Makeup/Erasers/eraser1.png</string>"
                       "<key>Category Code</key><integer>99</integer>"
                       "<key>Page Number</key><integer>1</integer>"
                       "<key>Position</key><string>{560,70}</string>"
                       "<key>Hold Position Offset</key><string>{40,40}</string>"
                       "<key>Size</key><integer>20</integer>"
                       "<key>HasBottle</key><false/>"
                       "<key>Bottle Name</key><string>Makeup/Tools/compact.png</string>"
                       "<key>Bottle Position</key><string>{500,70}</string>"
                       "</dict></array>"));
    Makeup& m = open();
    MakeupEraser* eraser = eraserOnPage();
    ASSERT_NE(eraser, nullptr);
    EXPECT_EQ(eraser->getCategoryCode(), 99);
    EXPECT_EQ(eraser->getPageNum(), 1);
    EXPECT_EQ(eraser->getEraserSize(), 20);
    EXPECT_EQ(eraser->getHoldPositionOffset(), (engine::Vec2{40, 40}));
    EXPECT_EQ(eraser->getMaskPositionOffset(), (engine::Vec2{0, 0}));
    // No bottle although one is named: only the girl's two tools and the eraser.
    EXPECT_EQ(m.toolBar().page(1)->childCount(), 3u);

    // It matches no item: picked and dragged, it erases nothing and is centred on the finger.
    down(centreOf(eraser));
    EXPECT_TRUE(m.getItemsBeingErased().empty());
    move(ref(320, 500));
    engine::Vec2 centre = eraser->parent()->convertToWorldSpace(eraser->position());
    EXPECT_NEAR(centre.x, ref(320, 500).x, 0.5);
    EXPECT_NEAR(centre.y, ref(320, 500).y, 0.5);
    up(ref(320, 500));
}

}  // namespace
}  // namespace makeup_test
