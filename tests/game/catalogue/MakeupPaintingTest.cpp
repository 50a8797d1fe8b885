// Painting, erasing and rubbing off, checked on the pixels of the item's layers.
#include <algorithm>
#include <cmath>
#include <vector>

#include "CatalogueFixture.h"
#include "engine/scene/Node.h"
#include "game/services/Art.h"
#include "tests/game/support/Strokes.h"

namespace catalogue_test {
namespace {

using engine::Color4B;
using engine::Image;
using engine::Ref;
using engine::Vec2;

constexpr int kSide = 40;          // every fixture picture is 40 x 40
constexpr Vec2 kCentre{100, 100};  // where the layers sit in the world
// Written to the entry as Mask Size and used in the pixel checks as the radius of a dot, so a dot
// is about 8 across.
constexpr int kMaskSize = 4;

// World point of a point of a layer centred on kCentre.
Vec2 world(Vec2 layerPoint) {
    // The layer's lower left corner lies at {80,80} in the world, so the layer point {10,30}
    // becomes {90,110}.
    return kCentre - Vec2(kSide / 2, kSide / 2) + layerPoint;
}

// Colour of a quadrant picture at a layer point (the layer shows the picture upright).
struct Quadrants {
    Color4B topLeft, topRight, bottomLeft, bottomRight;
    // Layer points count y upwards, so the top half is y >= 20. In kLook1, {10,30} is red and
    // {30,10} is yellow.
    Color4B at(Vec2 p) const {
        bool left = p.x < kSide / 2, top = p.y >= kSide / 2;
        return top ? (left ? topLeft : topRight) : (left ? bottomLeft : bottomRight);
    }
    Image image() const {
        return quadrants(kSide, kSide, topLeft, topRight, bottomLeft, bottomRight);
    }
};

// kLook1 and kLook2 differ in every quadrant, so a single pixel shows which of the two was
// painted. kLook3 is white all over and shares no colour with either.
constexpr Quadrants kLook1{kRed, kGreen, kBlue, kYellow};
constexpr Quadrants kLook2{kGreen, kBlue, kYellow, kRed};
constexpr Quadrants kLook3{kWhite, kWhite, kWhite, kWhite};

// Every pixel well inside the line the finger drew through `dots` (one touch) shows `look`,
// every pixel well outside it is empty; the antialiased rim in between may be either.
void expectPaintedExactlyAt(const Image& layer, const std::vector<Vec2>& dots, float radius,
                            const Quadrants& look) {
    int wrong = 0;
    for (int y = 0; y < layer.height; ++y) {
        for (int x = 0; x < layer.width; ++x) {
            Vec2 pixel{x + 0.5f, y + 0.5f};
            float nearest = test::distanceToStroke(pixel, dots);
            Color4B got = layerPixel(layer, {float(x), float(y)});
            if (nearest <= radius - 1.5f && !near(got, look.at(pixel), 3)) ++wrong;
            if (nearest >= radius + 1.5f && got.a != 0) ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

bool isEmpty(const Image& layer) {
    // Pixels are four bytes each with alpha last, so starting at 3 and stepping by 4 reads alpha
    // alone. Colour left in a transparent pixel does not count.
    for (size_t i = 3; i < layer.pixels.size(); i += 4) {
        if (layer.pixels[i] != 0) return false;
    }
    return true;
}

class PaintingTest : public CatalogueFixture {
protected:
    PaintingTest() {
        writePicture("Paint/1.png", kLook1.image());
        writePicture("Paint/2.png", kLook2.image());
        writePicture("Paint/3.png", kLook3.image());
        writeSolid("Tools/brush.png", 8, 8, kWhite);
        writeSolid("Rub/1.png", kSide, kSide, kRed);
        writeSolid("Rub/2.png", kSide, kSide, kBlue);
        writeSolid("Tools/pad.png", 8, 8, kWhite);
    }

    // Maskable gives the item two layers that start empty: painting shows on the paint layer, and
    // earlier strokes are kept in the base.
    engine::Value painted() const {
        return entry({{"Item Code", 110},
                      {"Category Code", 1},
                      {"Maskable", true},
                      {"Position", "{100,100}"},
                      {"ZOrder", 3},
                      {"Mask Size", kMaskSize},
                      {"Subitems Count", 3},
                      {"Subitems Name Prefix", "Paint/"},
                      {"Applier Name", "Tools/brush.png"},
                      {"Applier Position", "{30,20}"}});
    }
    // Removable gives the item only a base layer, which starts with the whole look and loses it
    // where rubbed. Its Mask Size of 5 differs from kMaskSize.
    engine::Value rubOff() const {
        return entry({{"Item Code", 102},
                      {"Category Code", 20},
                      {"Removable", true},
                      {"Position", "{100,100}"},
                      {"ZOrder", 4},
                      {"Mask Size", 5},
                      {"Subitems Count", 2},
                      {"Subitems Name Prefix", "Rub/"},
                      {"Applier Name", "Tools/pad.png"},
                      {"Applier Position", "{60,20}"}});
    }

    // Sends one applyMask call per point, as a moving finger would, after turning layer points
    // into the world points that the item expects.
    void paint(MakeupItem& item, const std::vector<Vec2>& layerPoints) {
        for (Vec2 p : layerPoints) item.applyMask(world(p));
    }
};

TEST_F(PaintingTest, LayersStartEmptyAndSitAtThePositionSizedToThePicture) {
    auto item = makeItem(painted());
    ASSERT_TRUE(item->getRTexture() && item->getBaseTexture());
    for (engine::RenderTexture* layer : {item->getBaseTexture(), item->getRTexture()}) {
        EXPECT_EQ(layer->parent(), layer_.get());
        EXPECT_EQ(layer->position(), kCentre);
        EXPECT_EQ(layer->zOrder(), 3);
        EXPECT_EQ(layer->pixelWidth(), kSide);
        EXPECT_EQ(layer->pixelHeight(), kSide);
        EXPECT_TRUE(isEmpty(layer->readPixels()));
    }
    // The paint layer draws above the base layer.
    const auto& order = layer_->sortedChildren();
    // Both layers have the same zOrder, so what counts is how sortedChildren() places equals: the
    // base must come first to lie underneath.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0].get(), item->getBaseTexture());
    EXPECT_EQ(order[1].get(), item->getRTexture());
    // The picture itself never enters the scene.
    EXPECT_EQ(item->getItemSprite()->parent(), nullptr);
}

TEST_F(PaintingTest, PaintShowsThePictureExactlyWhereTheDotsLie) {
    auto item = makeItem(painted());
    // A stroke from the top-left to the bottom-right quadrant in one fast move: each part
    // shows its quadrant's colour, so a flipped or shifted picture is caught, and beads with
    // gaps along the line are too.
    std::vector<Vec2> dots{{10, 30}, {30, 10}, {31, 12}};
    paint(*item, dots);
    expectPaintedExactlyAt(item->getRTexture()->readPixels(), dots, kMaskSize, kLook1);
    EXPECT_TRUE(isEmpty(item->getBaseTexture()->readPixels()));

    // The tool taken up again: the new touch's paint does not join the last one's end.
    item->setUpApplierPrefs();
    paint(*item, {{30, 34}});
    Image after = item->getRTexture()->readPixels();
    EXPECT_TRUE(near(layerPixel(after, {30, 34}), kLook1.at({30, 34}), 3));
    EXPECT_EQ(layerPixel(after, {30, 22}).a, 0) << "the new touch joined the last one";
}

TEST_F(PaintingTest, MaskOffsetShiftsTheDotsFromTheFinger) {
    auto item = makeItem(with(painted(), {{"Mask Image Position Offset", "{4,6}"}}));
    // x loses the offset and y gains it: 20 - 4 = 16 and 20 + 6 = 26.
    item->applyMask(world({20, 20}));
    // d = (p.x - offset.x, p.y + offset.y)
    expectPaintedExactlyAt(item->getRTexture()->readPixels(), {{16, 26}}, kMaskSize, kLook1);
}

TEST_F(PaintingTest, ANewSubItemKeepsEarlierStrokesInTheBaseAndShowsOnlyWhereNextPainted) {
    auto item = makeItem(painted());
    item->applySubItem(2, true);
    std::vector<Vec2> strokeOf2{{10, 30}, {12, 30}};
    paint(*item, strokeOf2);

    item->applySubItem(3, true);
    // Choosing 3 moves the strokes of 2 into the base with the look they were painted in, and
    // empties the paint layer. Were they left there, they would turn into look 3.
    expectPaintedExactlyAt(item->getBaseTexture()->readPixels(), strokeOf2, kMaskSize, kLook2);
    EXPECT_TRUE(isEmpty(item->getRTexture()->readPixels())) << "sub-item 3 shows unpainted";

    std::vector<Vec2> strokeOf3{{30, 10}};
    paint(*item, strokeOf3);
    expectPaintedExactlyAt(item->getRTexture()->readPixels(), strokeOf3, kMaskSize, kLook3);
    // Checked again after painting, because strokes of sub-item 3 must not reach the base yet.
    expectPaintedExactlyAt(item->getBaseTexture()->readPixels(), strokeOf2, kMaskSize, kLook2);
    EXPECT_EQ(item->getDotNode()->dotCount(), 1u) << "each sub-item starts a fresh stroke";
}

TEST_F(PaintingTest, EraserRemovesPaintUnderItsDotsAndPaintingAgainKeepsWhatWasLeft) {
    auto item = makeItem(painted());
    std::vector<Vec2> row;
    // Fifteen dots 2 apart with a radius of 4 overlap into one unbroken band around y = 20.
    for (float x = 6; x <= 34; x += 2) row.push_back({x, 20});
    paint(*item, row);

    item->eraseSelected();
    EXPECT_TRUE(item->getEraseMode());
    EXPECT_EQ(item->getSelectedSubItemNum(), 1);
    EXPECT_TRUE(isEmpty(item->getRTexture()->readPixels())) << "all paint moved to the base";
    // Radius 7 around {20,20} clears x from about 13 to 27. {16,22} is about 4.5 away and goes,
    // while {7,20} and {33,20} are 13 away and stay.
    item->eraseMakeup(world({20, 20}), 7);
    Image base = item->getBaseTexture()->readPixels();
    EXPECT_EQ(layerPixel(base, {20, 20}).a, 0);
    EXPECT_EQ(layerPixel(base, {16, 22}).a, 0);
    EXPECT_TRUE(near(layerPixel(base, {7, 20}), kLook1.at({7, 20})));
    EXPECT_TRUE(near(layerPixel(base, {33, 20}), kLook1.at({33, 20})));

    // Painting again with the same sub-item: the rest stays, new strokes show on top.
    paint(*item, {{20, 21}});
    EXPECT_FALSE(item->getEraseMode());
    base = item->getBaseTexture()->readPixels();
    EXPECT_EQ(layerPixel(base, {20, 20}).a, 0) << "the erased hole stays erased";
    EXPECT_TRUE(near(layerPixel(base, {7, 20}), kLook1.at({7, 20})));
    // Only the new dot may show: the dots of the first row must not be drawn again, or the erased
    // paint would come back.
    expectPaintedExactlyAt(item->getRTexture()->readPixels(), {{20, 21}}, kMaskSize, kLook1);
}

// A move draws only what its own dot adds; the layers must look as if the whole stroke had
// been drawn at once (within rounding), which is what the dot collection does when drawn.
int largestDifference(const Image& a, const Image& b) {
    int worst = 0;
    // The loop runs over a and indexes b alike, so both images must have the same size. The bytes
    // are widened to int before subtracting, so negative differences come out right.
    for (size_t i = 0; i < a.pixels.size(); ++i)
        worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
    return worst;
}

std::vector<Vec2> wigglyStroke() {
    std::vector<Vec2> points;
    for (int i = 0; i < 120; ++i) {
        float t = float(i) * 0.21f;
        // x stays within 5 to 35 and y within 6 to 34, so the path keeps inside the layer. It
        // crosses itself and its points lie close together, so many pixels are covered by several
        // dots.
        points.push_back({20 + 15 * std::sin(t * 0.7f), 20 + 14 * std::cos(t * 1.3f)});
    }
    return points;
}

TEST_F(PaintingTest, MoveByMovePaintingLooksLikeTheWholeStrokeDrawnAtOnce) {
    writePicture("Paint/1.png", quadrants(kSide, kSide, {200, 20, 60, 200}, {10, 90, 30, 120},
                                          {0, 0, 0, 0}, {40, 40, 250, 255}));
    auto item = makeItem(painted());
    paint(*item, wigglyStroke());
    auto reference = Art::renderTexture(kSide, kSide);
    reference->beginWithClear({0, 0, 0, 0});
    reference->drawNode(*item->getDotNode());
    reference->drawNode(*item->getItemSprite());
    reference->end();
    EXPECT_LE(largestDifference(item->getRTexture()->readPixels(), reference->readPixels()), 2);
}

TEST_F(PaintingTest, MoveByMoveErasingLooksLikeTheWholeStrokeErasedAtOnce) {
    auto item = makeItem(rubOff());
    for (Vec2 p : wigglyStroke()) item->eraseMakeup(world(p), 0);
    auto reference = Art::renderTexture(kSide, kSide);
    reference->begin();
    reference->drawNode(*item->getItemSprite());
    reference->drawNode(*item->getDotNode());
    reference->end();
    EXPECT_LE(largestDifference(item->getBaseTexture()->readPixels(), reference->readPixels()), 2);
}

TEST_F(PaintingTest, EraserOnAnItemWithoutLayersDoesNothing) {
    writeSolid("Plain/1.png", 10, 10, kRed);
    auto plain = makeItem(entry({{"Item Code", 130},
                                 {"Subitems Name Prefix", "Plain/"},
                                 {"Applier Name", "Tools/brush.png"}}));
    plain->eraseSelected();
    plain->eraseMakeup({5, 5}, 10);
    EXPECT_EQ(plain->getBaseTexture(), nullptr);
    // The look of a plain item is its sprite in the scene, and the eraser must leave it there.
    EXPECT_EQ(plain->getItemSprite()->parent(), layer_.get());
}

TEST_F(PaintingTest, RubOffStartsWholeAndLosesItsLookWhereRubbed) {
    auto item = makeItem(rubOff());
    EXPECT_EQ(item->getRTexture(), nullptr);
    Image base = item->getBaseTexture()->readPixels();
    for (Vec2 p : {Vec2{0, 0}, Vec2{39, 39}, Vec2{20, 20}})
        EXPECT_TRUE(near(layerPixel(base, p), kRed));

    // The passed radius of 0 is not used; the item's own Mask Size of 5 clears the centre and
    // leaves {20,27}, 7 away, untouched.
    item->eraseMakeup(world({20, 20}), 0);
    base = item->getBaseTexture()->readPixels();
    EXPECT_EQ(layerPixel(base, {20, 20}).a, 0);
    EXPECT_TRUE(near(layerPixel(base, {20, 27}), kRed));
}

// The item's own size wins over whatever radius the caller passes, the tool's 0 and an
// eraser's size alike.
TEST_F(PaintingTest, RubOffIgnoresThePassedRadiusAndUsesMaskSize) {
    // The two probes lie about 3 and 7 from the centre. A radius of 2 would leave the first
    // standing and one of 15 would clear the second, so only the item's own 5 fits both in each
    // case.
    for (float radius : {0.0f, 2.0f, 15.0f}) {
        auto item = makeItem(rubOff());
        item->eraseSelected();
        item->eraseMakeup(world({20, 20}), radius);
        Image base = item->getBaseTexture()->readPixels();
        EXPECT_EQ(layerPixel(base, {20, 23}).a, 0) << "radius " << radius;
        EXPECT_TRUE(near(layerPixel(base, {20, 27}), kRed)) << "radius " << radius;
        item->getBaseTexture()->removeFromParent();
    }
}

TEST_F(PaintingTest, ResetRemovableItemRestoresTheWholeLook) {
    auto item = makeItem(rubOff());
    // Nine dots 4 apart with a radius of 5 rub out a strip right across the layer, the same row
    // that is probed after the reset.
    for (float x = 4; x <= 36; x += 4) item->eraseMakeup(world({x, 20}), 0);
    // The reference keeps the replaced layer alive, so its parent can still be read and the new
    // layer cannot turn up at the same address.
    Ref<engine::RenderTexture> old = item->getBaseTexture();

    item->resetRemovableItem(2);
    engine::RenderTexture* fresh = item->getBaseTexture();
    ASSERT_NE(fresh, old.get());
    EXPECT_EQ(old->parent(), nullptr) << "the rubbed layer left the scene";
    EXPECT_EQ(fresh->parent(), layer_.get());
    EXPECT_EQ(fresh->zOrder(), 4);
    EXPECT_EQ(fresh->position(), kCentre);
    Image base = fresh->readPixels();
    // Blue comes from Rub/2.png, the sub-item passed in, although the selection stays at 1.
    for (float x = 0; x < kSide; x += 3) EXPECT_TRUE(near(layerPixel(base, {x, 20}), kBlue)) << x;
    EXPECT_EQ(item->getSelectedSubItemNum(), 1) << "the selection is not changed";
    // The old dots must be gone, or the next rub would start from a stroke that belongs to the
    // removed layer.
    EXPECT_EQ(item->getDotNode()->dotCount(), 0u);

    // Rubbing works on the new layer.
    item->eraseMakeup(world({20, 20}), 0);
    EXPECT_EQ(layerPixel(item->getBaseTexture()->readPixels(), {20, 20}).a, 0);
}

TEST_F(PaintingTest, RubOffSubItemIsDrawnOverWhatIsLeft) {
    // Only the top-left quarter has colour. The transparent rest must leave the layer as it was
    // when this picture is drawn over it.
    writePicture("Rub/2.png", quadrants(kSide, kSide, kBlue, kNone, kNone, kNone));
    auto item = makeItem(rubOff());
    item->eraseMakeup(world({30, 30}), 0);  // a hole in the top-right
    item->eraseMakeup(world({10, 30}), 0);  // and one in the top-left
    item->applySubItem(2, true);
    Image base = item->getBaseTexture()->readPixels();
    EXPECT_TRUE(near(layerPixel(base, {10, 30}), kBlue)) << "the new variant covers its part";
    EXPECT_EQ(layerPixel(base, {30, 30}).a, 0) << "elsewhere the old hole stays";
    // Red from the first sub-item is still there: a choice draws on top of the layer and does not
    // clear it first, unlike resetRemovableItem, which starts a new one.
    EXPECT_TRUE(near(layerPixel(base, {30, 10}), kRed));
    EXPECT_EQ(item->getDotNode()->dotCount(), 0u);
}

}  // namespace
}  // namespace catalogue_test
