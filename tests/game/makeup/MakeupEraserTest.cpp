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

TEST_F(MakeupEraserTest, OneEraserTakesOffEveryItemOfItsCategoryAndNothingElse) {
    Makeup& m = open();
    MakeupItem& lipstick = *item(114);
    MakeupItem& gloss = *item(115);
    MakeupItem& foundation = *item(110);  // another category, painted under the lips too
    paintAll(lipstick);
    paintAll(gloss);
    paintAll(foundation);
    int lips = covered(lipstick.getRTexture(), 16);
    ASSERT_GT(lips, 0);
    int face = covered(foundation.getRTexture(), 16);

    goToPage(7);
    MakeupEraser* eraser = eraserOnPage();
    ASSERT_NE(eraser, nullptr);
    engine::Vec2 home = eraser->position();
    down(centreOf(eraser));
    EXPECT_EQ(m.gesture().state(), ui::Gesture::Swiping);
    EXPECT_EQ(eraser->zOrder(), 12);
    EXPECT_FLOAT_EQ(eraser->position().y, home.y + 10);

    // Picking moved what was painted into the base layers of the lipstick and the gloss;
    // the sweep clears it there, and leaves the foundation's paint where it was.
    const engine::RenderTexture* base = lipstick.getBaseTexture();
    int before = covered(base, 16);
    int glossBefore = covered(gloss.getBaseTexture(), 16);
    ASSERT_GT(before, 0);
    ASSERT_GT(glossBefore, 0);
    EXPECT_EQ(covered(foundation.getRTexture(), 16), face);
    move(ref(320, 400));
    sweep(base, float(eraser->getEraserSize()));
    EXPECT_LT(covered(base, 16), before / 10);
    EXPECT_LT(covered(gloss.getBaseTexture(), 16), glossBefore / 10);
    EXPECT_EQ(covered(foundation.getRTexture(), 16), face);
    // The eraser is centred on the finger.
    engine::Vec2 last = ref(320, 500);
    move(last);
    engine::Vec2 centre = eraser->parent()->convertToWorldSpace(eraser->position());
    EXPECT_NEAR(centre.x, last.x, 0.5);
    EXPECT_NEAR(centre.y, last.y, 0.5);

    up(last);
    EXPECT_EQ(m.gesture().state(), ui::Gesture::Idle);
    wait(1.5);
    EXPECT_NEAR(eraser->position().x, home.x, 0.5);
    EXPECT_NEAR(eraser->position().y, home.y, 0.5);

    // Put back, it lets go of the lips: another category's eraser leaves them alone. (A new
    // colour chosen bakes the paint into the base layer, where an eraser works.)
    paintAll(lipstick);
    lipstick.applySubItem(lipstick.getSelectedSubItemNum() % lipstick.getSubItemsCount() + 1, true);
    int repainted = covered(base, 16);
    ASSERT_GT(repainted, before / 2);
    goToPage(3);
    MakeupEraser* other = eraserOnPage();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->getCategoryCode(), eraser->getCategoryCode());
    down(centreOf(other));
    move(ref(320, 400));
    sweep(base, float(other->getEraserSize()));
    up(ref(320, 400));
    EXPECT_EQ(covered(base, 16), repainted);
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

    // It matches no item: picked and dragged over painted lips, it erases nothing and is
    // centred on the finger.
    MakeupItem& lipstick = *item(114);
    paintAll(lipstick);
    int painted = covered(lipstick.getRTexture(), 16);
    int baked = covered(lipstick.getBaseTexture(), 16);
    ASSERT_GT(painted, 0);
    down(centreOf(eraser));
    sweep(lipstick.getBaseTexture(), float(eraser->getEraserSize()));
    EXPECT_EQ(covered(lipstick.getRTexture(), 16), painted);
    EXPECT_EQ(covered(lipstick.getBaseTexture(), 16), baked);
    move(ref(320, 500));
    engine::Vec2 centre = eraser->parent()->convertToWorldSpace(eraser->position());
    EXPECT_NEAR(centre.x, ref(320, 500).x, 0.5);
    EXPECT_NEAR(centre.y, ref(320, 500).y, 0.5);
    up(ref(320, 500));
}

}  // namespace
}  // namespace makeup_test
