// Making overlays from catalogue entries: the three kinds, their fields and layers, and the
// entries that cannot be made.
#include <gtest/gtest.h>

#include "SpaFixture.h"

namespace spa_test {
namespace {

using engine::Ref;
using engine::Value;

class SpaItemTest : public SpaFixture {};

// The flags put into the entry and the layers they must lead to; with both flags set, maskable
// wins and the item gets a paint layer as well.
struct KindCase {
    const char* what;
    bool maskable, removable;
    bool paintLayer, baseLayer;
};

// Runs one entry through the flag combinations and checks both the item's own node state and its
// getters, then each layer it built. ZOrder 3 and Tag 7 differ from the fixture's 2 and 1, so
// values that ignore the entry would fail.
TEST_F(SpaItemTest, EachKindGetsItsLayersInTheBodyAtTheEntrysPlaceAndOrder) {
    const KindCase cases[] = {
        {"maskable", true, false, true, true},
        {"removable", false, true, false, true},
        {"both flags: maskable", true, true, true, true},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The body is shared between cases; leftovers from the previous one would break the child
        // count and order below.
        body_->removeAllChildren();
        Ref<SpaItem> item = make(with(
            maskable(),
            {{"Maskable", c.maskable}, {"Removable", c.removable}, {"ZOrder", 3}, {"Tag", 7}}));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->parent(), body_.get());
        EXPECT_EQ(item->zOrder(), 3);
        EXPECT_EQ(item->tag(), 7);
        EXPECT_EQ(item->position(), kInBody);
        EXPECT_EQ(item->texture(), nullptr) << "the item itself shows nothing";
        EXPECT_EQ(item->getTargetSprite(), body_.get());
        EXPECT_EQ(item->getTextureZOrder(), 3);
        EXPECT_EQ(item->getItemTag(), 7);
        EXPECT_EQ(item->getTexturePosition(), kInBody);
        EXPECT_EQ(item->getPaintTexture() != nullptr, c.paintLayer);
        // This one must be an ASSERT: the loop below dereferences the base layer.
        ASSERT_EQ(item->getBaseTexture() != nullptr, c.baseLayer);
        std::vector<engine::RenderTexture*> layers{item->getBaseTexture()};
        if (c.paintLayer) layers.push_back(item->getPaintTexture());
        for (engine::RenderTexture* layer : layers) {
            EXPECT_EQ(layer->parent(), body_.get());
            EXPECT_EQ(layer->zOrder(), 3);
            EXPECT_EQ(layer->position(), kInBody);
            EXPECT_EQ(layer->pixelWidth(), kSide);
            EXPECT_EQ(layer->pixelHeight(), kSide);
            EXPECT_EQ(layer->sprite().blendFunc(), engine::BlendFunc::premultipliedOver());
            EXPECT_EQ(layer->sprite().filtering(), engine::Filter::Linear);
        }
        // Item, then the base layer, then the paint layer above it.
        const auto& order = body_->sortedChildren();
        // A maskable item adds three children to the body, a removable one two. All of them have
        // z-order 3, so what is checked is the order among equals.
        ASSERT_EQ(order.size(), layers.size() + 1);
        EXPECT_EQ(order[0].get(), item.get());
        for (size_t i = 0; i < layers.size(); ++i) EXPECT_EQ(order[i + 1].get(), layers[i]);
        EXPECT_EQ(item->getMaskSprite()->parent(), nullptr) << "the picture stays out of the scene";
        EXPECT_FALSE(item->isBakePending());
    }
}

// With neither flag in the entry, the item is itself the visible sprite: it carries the texture
// and takes its 12 x 8 size from the picture, where the other kinds leave the item without a
// texture.
TEST_F(SpaItemTest, APlainItemShowsItsPictureAndHasNoLayers) {
    Ref<SpaItem> item = make(plain());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->parent(), body_.get());
    EXPECT_EQ(item->position(), engine::Vec2(60, 70));
    EXPECT_EQ(item->zOrder(), 5);
    EXPECT_EQ(item->tag(), 30);
    ASSERT_TRUE(item->texture());
    EXPECT_EQ(item->contentSize(), engine::Size(12, 8));
    EXPECT_EQ(item->getPaintTexture(), nullptr);
    EXPECT_EQ(item->getBaseTexture(), nullptr);
    EXPECT_EQ(body_->children().size(), 1u);
    // Painting, rubbing and fading have nothing to work on.
    item->applyMask(world({20, 20}));
    item->eraseMask(world({20, 20}));
    item->removeMask();
    item->removeRemovableMask();
    item->resetMaskSprite();
    // Time has to pass here, because a fade started by the remove calls would not show at once.
    step(3);
    EXPECT_TRUE(item->isVisible());
}

// Checks the two ways a field gets its value. The overridden entry keys differ from the fixture's
// (offset {0,0}, size 4, page 1), so a field stuck at those values is caught; the second half goes
// through the setters on an item that was never made.
TEST_F(SpaItemTest, FieldsComeFromTheEntryAndTheSettersAndGettersKeepThem) {
    Ref<SpaItem> item = make(
        with(maskable(),
             {{"Mask Image Position Offset", "{3,-5}"}, {"Mask Size", 9}, {"Page Number", 5}}));
    ASSERT_TRUE(item);
    EXPECT_STREQ(item->getName(), "Foam");
    EXPECT_EQ(item->getItemCode(), 102);
    EXPECT_EQ(item->getImgName(), "Over/paint.png");
    EXPECT_EQ(item->getPageNum(), 5);
    EXPECT_TRUE(item->getMaskable());
    EXPECT_FALSE(item->getRemovable());
    EXPECT_EQ(item->getMaskSize(), 9);
    EXPECT_EQ(item->getMaskPositionOffset(), engine::Vec2(3, -5));

    Ref<SpaItem> bare = SpaItem::create();
    bare->setName("Serum");
    bare->setItemCode(110);
    bare->setImgName("Over/rub.png");
    bare->setPageNum(5);
    bare->setMaskable(false);
    bare->setRemovable(true);
    bare->setMaskSize(12);
    bare->setMaskPositionOffset({1, 2});
    std::string copy = bare->getImgName();
    copy += "changed";
    EXPECT_STREQ(bare->getName(), "Serum");
    EXPECT_EQ(bare->getItemCode(), 110);
    EXPECT_EQ(bare->getImgName(), "Over/rub.png") << "the getter hands out a copy";
    EXPECT_EQ(bare->getPageNum(), 5);
    EXPECT_FALSE(bare->getMaskable());
    EXPECT_TRUE(bare->getRemovable());
    EXPECT_EQ(bare->getMaskSize(), 12);
    EXPECT_EQ(bare->getMaskPositionOffset(), engine::Vec2(1, 2));
    EXPECT_EQ(bare->getBaseTexture(), nullptr) << "nothing is built before a make operation";
}

// Feeds each kind an unloadable picture, then entries broken in other ways. Each case must return
// null, leave the body without children and log exactly one line under "spa", so a failure is
// reported once and no half-built layer stays in the scene.
TEST_F(SpaItemTest, AnEntryWhosePictureCannotLoadIsNotMadeAndLeavesNothingBehind) {
    quietLog();
    const Value missing = Value("Over/none.png");
    const struct {
        const char* what;
        Value entry;
    } cases[] = {
        {"maskable", with(maskable(), {{"Image", missing}})},
        {"removable", with(removable(), {{"Image", missing}})},
        {"plain", with(plain(), {{"Image", missing}})},
        {"no image key", entry({{"Name", "Nameless"}, {"Maskable", true}})},
        {"a path out of the asset root", with(maskable(), {{"Image", "../../etc/passwd"}})},
        {"not a dictionary", Value("Spa/Overlays/foam.png")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Lines from the previous case would spoil the count of one below.
        lines_.clear();
        EXPECT_EQ(make(c.entry), nullptr);
        EXPECT_TRUE(body_->children().empty());
        EXPECT_EQ(logged("spa").size(), 1u);
    }
    // The direct factory gets a missing file and a null name; createFromEntry then gets a good
    // entry without a body. Only the null result is checked for these, not the log.
    EXPECT_EQ(SpaItem::createSpaItem("Over/none.png"), nullptr);
    EXPECT_EQ(SpaItem::createSpaItem(nullptr), nullptr);
    EXPECT_EQ(SpaItem::createFromEntry(maskable(), nullptr), nullptr);
}

// Calls the make operations directly on a bare item, first with a good target and a missing
// picture, then with a good picture and a null target, so each refusal has a single cause. The
// same item is used for both, so a failed make must leave it fit to be tried again.
TEST_F(SpaItemTest, MakeOperationsRefuseAMissingPictureOrTarget) {
    quietLog();
    for (bool paints : {true, false}) {
        SCOPED_TRACE(paints ? "maskable" : "removable");
        Ref<SpaItem> item = SpaItem::create();
        item->setImgName("Over/none.png");
        bool made = paints ? item->makeMaskableItem(body_.get(), kInBody, 1, 1)
                           : item->makeRemovableItem(body_.get(), kInBody, 1, 1);
        EXPECT_FALSE(made);
        EXPECT_TRUE(body_->children().empty());
        EXPECT_EQ(item->getBaseTexture(), nullptr);
        // Everything after a failed make does nothing.
        item->applyMask(world({20, 20}));
        // No layers exist at this point, so these calls must cope with null layers; the test
        // passes if they return without crashing.
        item->eraseMask(world({20, 20}));
        item->removeMask();
        item->removeRemovableMask();
        item->fadeOutMask();

        item->setImgName("Over/paint.png");
        made = paints ? item->makeMaskableItem(nullptr, kInBody, 1, 1)
                      : item->makeRemovableItem(nullptr, kInBody, 1, 1);
        EXPECT_FALSE(made);
    }
}

// Scale and content size are separate: the picture stays 10 x 10 and is drawn 30 wide, which is
// where kBrushReach, half of that, comes from. Opacity 100 of 255 with the erasing blend takes
// about 39% of what is under the brush with each stamp.
TEST_F(SpaItemTest, TheBrushIsTheCirclePictureThreeTimesItsSizeAtOpacity100ErasingBlend) {
    Ref<SpaItem> item = make(removable());
    ASSERT_TRUE(item && item->getEraserBrush());
    engine::Sprite& brush = *item->getEraserBrush();
    EXPECT_EQ(brush.contentSize(), engine::Size(kBrushSide, kBrushSide));
    EXPECT_EQ(brush.scaleX(), 3.0f);
    EXPECT_EQ(brush.scaleY(), 3.0f);
    EXPECT_EQ(brush.opacity(), 100);
    EXPECT_EQ(brush.blendFunc(), engine::BlendFunc::erase());
    EXPECT_EQ(brush.position(), engine::Vec2(0, 0));
}

// A missing brush must not stop an item from being made; it only turns rubbing into a no-op.
// Painting and fading do not depend on the brush and are checked on the maskable item.
TEST_F(SpaItemTest, WithoutTheBrushPictureRubbingStampsNothingAndPaintingStillWorks) {
    quietLog();
    std::filesystem::remove(root_ / "mask_circle.png");
    // Deleting the file is not enough if its texture is already cached, so the cache is emptied
    // too, before either item is made.
    context().textures().removeAll();
    Ref<SpaItem> paint = make(maskable());
    Ref<SpaItem> rub = make(removable());
    ASSERT_TRUE(paint && rub);
    EXPECT_EQ(rub->getEraserBrush(), nullptr);
    rub->eraseMask(world({20, 20}));
    EXPECT_TRUE(
        near(layerPixel(rub->getBaseTexture()->readPixels(), {20, 20}), catalogue_test::kRed));
    // Rubbing comes first so that a brushless rub is shown not to spoil the painting after it. The
    // dot at (10, 30) lies left of and above the middle (20, 20), in the red quadrant.
    paint->eraseMask(world({20, 20}));
    paint->applyMask(world({10, 30}));
    EXPECT_TRUE(
        near(layerPixel(paint->getPaintTexture()->readPixels(), {10, 30}), catalogue_test::kRed));
    paint->removeMask();
    // removeMask fades the paint out over time, so the layer is read only after the steps.
    step(30);
    EXPECT_TRUE(isEmpty(paint->getPaintTexture()->readPixels()));
}

}  // namespace
}  // namespace spa_test
