// The shipped catalogue and art: every item can be chosen, painted, rubbed and erased, and a
// made-up face looks right on a small and on a large phone (screenshots are written for a
// person to look at, under the build folder's "screenshots").
#include <cstdlib>
#include <filesystem>
#include <string>

#include "CatalogueFixture.h"
#include "CatalogueLayer.h"
#include "engine/files/Plist.h"
#include "engine/render/ColorRect.h"
#include "engine/render/ImageFile.h"
#include "tests/support/NeedInput.h"

namespace catalogue_test {
namespace {

namespace fs = std::filesystem;
using engine::Color4B;
using engine::Vec2;

// Alpha a person notices; the antialiased rims of erased dots leave fainter traces.
constexpr int kVisible = 16;

// The default 64 x 64 screen is enough for the test that reads the items' own textures.
// PaintedFaceTest passes a phone size instead, because it reads the screen.
class RealCatalogueTest : public CatalogueFixture {
protected:
    explicit RealCatalogueTest(engine::Size screen = {64, 64})
        : CatalogueFixture(screen, GLAM_ASSET_DIR) {}

    void SetUp() override {
        // Checked before the build, which works on the shipped asset tree.
        GLAM_NEED_INPUT(fs::exists(fs::path(GLAM_ASSET_DIR) / "MakeupItemsList.plist"),
                        "the built asset tree at '" << GLAM_ASSET_DIR << "'");
        ASSERT_TRUE(catalogue_.build(*scene_));
    }

    // Drags the applier over the whole paint texture in a zigzag spaced by the item's mask size,
    // between taking the tool up and putting it back. A failed assertion leaves only this helper,
    // so the caller carries on.
    void paintAll(MakeupItem& item) {
        ASSERT_TRUE(item.getRTexture());
        item.setUpApplierPrefs();
        for (Vec2 p : zigzag(*item.getRTexture(), float(item.getMaskSize()))) item.applyMask(p);
        item.putBackApplier();
    }
    // The same sweep over the base texture, this time taking away. The size passed is 0, whereas
    // the eraser check passes the size from the eraser list.
    void rubAll(MakeupItem& item) {
        ASSERT_TRUE(item.getBaseTexture());
        item.setUpApplierPrefs();
        for (Vec2 p : zigzag(*item.getBaseTexture(), float(item.getMaskSize())))
            item.eraseMakeup(p, 0);
        item.putBackApplier();
    }

    CatalogueLayer catalogue_;
};

TEST_F(RealCatalogueTest, EveryItemCanBeChosenPaintedRubbedAndErased) {
    auto erasers = engine::readPlist(context().files(), "MakeupEraserList.plist");
    ASSERT_TRUE(erasers);
    // Counted so that a catalogue lacking one of the three kinds fails at the end, instead of
    // passing with its branch never run.
    int painted = 0, rubbed = 0, plain = 0;
    for (const auto& ref : catalogue_.items) {
        MakeupItem& item = *ref;
        SCOPED_TRACE(item.getName());
        ASSERT_TRUE(item.getItemSprite());
        ASSERT_TRUE(item.getApplier());
        if (item.isPainted()) {
            ++painted;
            item.applySubItem(2, true);
            paintAll(item);
            int coloured = coveredPixels(*item.getRTexture());
            EXPECT_GT(coloured, 0);
            // Choosing another variant ends the current paint: the paint texture must come out
            // empty and the base texture must hold at least as many covered pixels as were
            // painted.
            item.applySubItem(3, true);
            EXPECT_EQ(coveredPixels(*item.getRTexture()), 0);
            EXPECT_GE(coveredPixels(*item.getBaseTexture()), coloured);
            // Its category's eraser takes some of it away.
            float size = 0;
            // Without a match the size stays 0 and the assertion below ends the test; with several
            // matches the last one counts.
            for (const auto& e : erasers->asVector()) {
                if (e.intAt("Category Code") == item.getCategoryCode())
                    size = float(e.intAt("Size"));
            }
            ASSERT_GT(size, 0) << "no eraser for category " << item.getCategoryCode();
            int before = coveredPixels(*item.getBaseTexture(), kVisible);
            item.eraseSelected();
            auto* base = item.getBaseTexture();
            for (Vec2 p : zigzag(*base, size)) item.eraseMakeup(p, size);
            // At most a twentieth may stay visible: of 1000 pixels before, fewer than 50. The
            // division is whole, so a count under 20 gives a limit of 0, which nothing can pass.
            EXPECT_LT(coveredPixels(*item.getBaseTexture(), kVisible), before / 20);
        } else if (item.isRubOff()) {
            ++rubbed;
            int whole = coveredPixels(*item.getBaseTexture());
            EXPECT_GT(whole, 0);
            rubAll(item);
            EXPECT_LT(coveredPixels(*item.getBaseTexture(), kVisible), whole / 20);
            item.resetRemovableItem(1);
            // Both counts use coveredPixels' default threshold, so the reset has to bring back
            // exactly the number counted before rubbing.
            EXPECT_EQ(coveredPixels(*item.getBaseTexture()), whole);
        } else {
            ++plain;
            // Tries variants 2 and 3 as far as they exist: with two variants only 2 is tried, with
            // one the loop is skipped.
            for (int n = 2; n <= std::min(3, item.getSubItemsCount()); ++n) {
                item.applySubItem(n, true);
                EXPECT_EQ(item.getSelectedSubItemNum(), n);
                EXPECT_GT(item.getItemSprite()->contentSize().width, 0);
            }
            item.applySubItem(1, true);
        }
    }
    EXPECT_GT(painted, 0);
    EXPECT_GT(rubbed, 0);
    EXPECT_GT(plain, 0);
}

// A face as a player would make it up: the dirt rubbed off, foundation, blush, eyeshadow and
// lipstick painted on, new eyes, lashes, earrings and a tiara chosen.
class PaintedFaceTest : public RealCatalogueTest,
                        public ::testing::WithParamInterface<engine::Size> {
protected:
    PaintedFaceTest() : RealCatalogueTest(GetParam()) {}

    void SetUp() override {
        RealCatalogueTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that method, so it has to be
        // asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        auto backdrop = engine::ColorRect::create({250, 226, 236, 255}, GetParam());
        scene_->addChild(backdrop, -10);
    }

    engine::Image screenshot(const std::string& name) {
        step();
        engine::Image shot = surface_->readPixels();
        fs::path dir = GLAM_SCREENSHOT_DIR;
        fs::create_directories(dir);
        EXPECT_TRUE(engine::writePngFile(shot, dir / name));
        return shot;
    }
    // World y runs upwards and image rows downwards: on a shot 960 high, y 955 is row 960 - 1 -
    // 955 = 4. Each pixel takes four bytes. The point must lie on the shot, as nothing here clamps
    // it.
    Color4B pixel(const engine::Image& shot, Vec2 world) {
        int x = int(world.x), row = shot.height - 1 - int(world.y);
        const uint8_t* p = &shot.pixels[(size_t(row) * size_t(shot.width) + size_t(x)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Where a point of the girl's picture is on the screen.
    Vec2 onGirl(Vec2 bodyPixel) {
        // Going through the body sprite lets one picture point serve every screen size, wherever
        // the girl is placed and however she is scaled.
        return catalogue_.item(101)->getItemSprite()->convertToWorldSpace(bodyPixel);
    }
};

// Sums the red, green and blue distances and ignores alpha: (250, 226, 236) against (240, 230,
// 236) gives 10 + 4 + 0 = 14.
int difference(Color4B a, Color4B b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

TEST_P(PaintedFaceTest, LooksMadeUp) {
    engine::Size screen = GetParam();
    std::string tag = std::to_string(int(screen.width)) + "x" + std::to_string(int(screen.height));
    engine::Image before = screenshot("face-" + tag + "-before.png");

    for (int code : {102, 103}) rubAll(*catalogue_.item(code));
    struct Paint {
        int code, subItem;
    };
    for (Paint p : {Paint{110, 2}, Paint{111, 3}, Paint{112, 5}, Paint{114, 8}}) {
        MakeupItem& item = *catalogue_.item(p.code);
        // The variant is chosen before painting, since choosing one afterwards would close off the
        // paint just laid on.
        item.applySubItem(p.subItem, true);
        paintAll(item);
    }
    // These are only chosen, not painted: the choice itself changes their picture.
    for (Paint p : {Paint{104, 3}, Paint{106, 2}, Paint{118, 3}, Paint{119, 2}}) {
        catalogue_.item(p.code)->applySubItem(p.subItem, true);
    }
    step(150);  // the choices' sparkles play out
    engine::Image after = screenshot("face-" + tag + "-made-up.png");

    // Lips and cheek are points of the girl's picture, while the corner is a screen point, 5 in
    // from the left and top edges.
    Vec2 lips = onGirl({290, 455}), cheek = onGirl({215, 500}), corner{5, screen.height - 5};
    EXPECT_GT(difference(pixel(before, lips), pixel(after, lips)), 60) << "lipstick";
    EXPECT_GT(difference(pixel(before, cheek), pixel(after, cheek)), 20) << "blush";
    // An exact match on the bare backdrop shows that the differences above come from the makeup
    // and not from a change over the whole screen.
    EXPECT_EQ(difference(pixel(before, corner), pixel(after, corner)), 0) << "backdrop";
}

INSTANTIATE_TEST_SUITE_P(Phones, PaintedFaceTest,
                         ::testing::Values(engine::Size{640, 960}, engine::Size{1080, 1920}),
                         [](const auto& phone) {
                             // Gives test names such as 640x960; googletest accepts only letters,
                             // digits and underscores here.
                             return std::to_string(int(phone.param.width)) + "x" +
                                    std::to_string(int(phone.param.height));
                         });

}  // namespace
}  // namespace catalogue_test
