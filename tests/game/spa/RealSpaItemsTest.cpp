// The shipped "SpaItems.plist" and spa art: every overlay is made, the painted ones paint,
// the rubbed ones rub off, and every one fades when its page is left. A screenshot of the
// treated face is written under the build folder's "screenshots" for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "CatalogueLayer.h"
#include "SpaFixture.h"
#include "engine/files/Plist.h"
#include "engine/render/ColorRect.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/Director.h"
#include "game/services/Art.h"

namespace spa_test {
namespace {

namespace fs = std::filesystem;
using catalogue_test::coveredPixels;
using catalogue_test::zigzag;
using engine::Ref;

// Alpha a person notices.
constexpr int kVisible = 16;

// Only the exact value "true" counts. The null check comes first because a std::string must not be
// built from a null pointer.
bool inCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// Gives each test the whole shipped catalogue as live overlays on a real body sprite. Because the
// asset root is the built tree, the base fixture writes no pictures and makes no body, so SetUp
// has to supply one.
class RealSpaItemsTest : public SpaFixture {
protected:
    RealSpaItemsTest() : SpaFixture({640, 960}, GLAM_ASSET_DIR) {}

    void SetUp() override {
        // A missing asset tree fails the run in CI but only skips it elsewhere. Both macros return
        // from SetUp, and the test body then does not run, so the tests can rely on body_ and
        // items_ being filled.
        if (!fs::exists(fs::path(GLAM_ASSET_DIR) / "SpaItems.plist")) {
            if (inCi()) FAIL() << "no built asset tree at '" << GLAM_ASSET_DIR << "'";
            GTEST_SKIP() << "no built asset tree at '" << GLAM_ASSET_DIR << "'";
        }
        // The backdrop's order of -10 puts it behind the layer that holds the body and overlays.
        scene_->addChild(
            engine::ColorRect::create({236, 246, 250, 255}, context().director().windowSize()),
            -10);
        body_ = Art::sprite("Makeup/Girls/Body/1.png");
        ASSERT_TRUE(body_);
        body_->setPosition(320, 480);
        layer_->addChild(body_, 0);
        auto list = engine::readPlist(context().files(), "SpaItems.plist");
        ASSERT_TRUE(list && list->isVector());
        for (const engine::Value& e : list->asVector()) {
            Ref<SpaItem> item = SpaItem::createFromEntry(e, body_.get());
            // One entry that cannot be made stops the set-up, so no test runs on a partial
            // catalogue.
            ASSERT_TRUE(item) << e.stringAt("Name");
            items_.push_back(item);
        }
    }

    // A frame is run first so that the surface shows the current state of the overlays when its
    // pixels are read.
    engine::Image screenshot(const std::string& name) {
        step();
        engine::Image shot = surface_->readPixels();
        fs::path dir = GLAM_SCREENSHOT_DIR;
        fs::create_directories(dir);
        EXPECT_TRUE(engine::writePngFile(shot, dir / name));
        return shot;
    }

    // In the order of the plist, which the page order check depends on.
    std::vector<Ref<SpaItem>> items_;
};

TEST_F(RealSpaItemsTest, TheCatalogueHoldsThePaintedTagsAndRubbedCodesTheToolsWorkOn) {
    std::set<int> paintedTags, rubbedCodes;
    int previousPage = 0;
    for (const Ref<SpaItem>& item : items_) {
        EXPECT_GE(item->getPageNum(), previousPage) << "listed in page order";
        previousPage = item->getPageNum();
        if (item->getMaskable()) paintedTags.insert(item->tag());
        // An item that is both maskable and removable counts as painted only. The treatment and
        // the fade below make the same choice.
        if (item->getRemovable() && !item->getMaskable()) rubbedCodes.insert(item->getItemCode());
    }
    EXPECT_EQ(paintedTags, (std::set<int>{1, 3, 5, 10}));
    EXPECT_EQ(rubbedCodes, (std::set<int>{102, 104, 111, 113}));
}

TEST_F(RealSpaItemsTest, EveryOverlayPaintsOrRubsOffAndFadesWhenItsPageIsLeft) {
    for (const Ref<SpaItem>& item : items_) {
        SCOPED_TRACE(item->getName());
        if (item->getMaskable()) {
            engine::RenderTexture& paint = *item->getPaintTexture();
            for (auto p : zigzag(paint, float(item->getMaskSize()))) item->applyMask(p);
            // Painted all over, the layer shows the whole picture.
            auto whole = Art::renderTexture(paint.pixelWidth(), paint.pixelHeight());
            engine::Ref<engine::Sprite> picture = Art::sprite(item->getImgName());
            // With its anchor at the corner, the picture fills the reference texture from the
            // origin instead of being centred on it.
            picture->setAnchorPoint({0, 0});
            whole->begin();
            whole->drawNode(*picture);
            whole->end();
            EXPECT_LE(largestDifference(paint.readPixels(), whole->readPixels()), 3);
        } else if (item->getRemovable()) {
            engine::RenderTexture& base = *item->getBaseTexture();
            int before = coveredPixels(base, kVisible);
            EXPECT_GT(before, 0);
            // A full-strength stamp keeps 155 / 255 of what it covers, so an opaque pixel stamped
            // once in each of six passes falls from 255 to about 13, under kVisible. Five passes
            // would leave about 21, which still counts as covered.
            for (int pass = 0; pass < 6; ++pass) {
                for (auto p : zigzag(base, 20)) item->eraseMask(p);
            }
            // Less than a twentieth may stay visible: of 1000 covered pixels, at most 49.
            EXPECT_LT(coveredPixels(base, kVisible), before / 20);
        }
    }
    // Taken before the fades start, while the treatment still shows.
    screenshot("spa-overlays-treated.png");

    for (const Ref<SpaItem>& item : items_) {
        if (item->getMaskable()) item->removeMask();
        if (item->getRemovable() && !item->getMaskable()) item->removeRemovableMask();
    }
    // A painted item fades from 255 by 30 a pass, which takes nine passes down to 0; these frames
    // have to cover them all.
    step(30);
    for (const Ref<SpaItem>& item : items_) {
        SCOPED_TRACE(item->getName());
        if (item->getMaskable()) {
            EXPECT_TRUE(isEmpty(item->getPaintTexture()->readPixels()));
            EXPECT_TRUE(isEmpty(item->getBaseTexture()->readPixels()));
        } else if (item->getRemovable()) {
            // A rubbed layer is hidden at the end of its fade, not emptied, so its visibility is
            // checked and not its pixels.
            EXPECT_FALSE(item->getBaseTexture()->sprite().isVisible());
        } else {
            EXPECT_TRUE(item->isVisible()) << "a plain overlay stays";
        }
    }
}

}  // namespace
}  // namespace spa_test
