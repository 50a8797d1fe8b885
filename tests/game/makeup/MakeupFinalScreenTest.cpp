// The makeup scene's way to its final screen and back, the next button's routes and the
// camera on the real scene, with the shipped art and catalogues.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/SettingsStore.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/menu/SettingsButton.h"
#include "game/services/Art.h"
#include "tests/game/makeup/MakeupFixture.h"

namespace makeup_test {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

constexpr int kOverlayZ = 35;
constexpr int kStarsTag = SettingsButton::kFinalStarsTag;

class MakeupFinalScreenTest : public MakeupFixture {
protected:
    SettingsButton& buttons() { return *settingsButton(); }
    engine::MenuItem& nextButton() { return *buttons().nextButton(); }
    engine::Node* overlay() {
        for (const auto& child : scene().children()) {
            if (child->zOrder() == kOverlayZ) return child.get();
        }
        return nullptr;
    }
    int starCount() {
        const auto& children = scene().children();
        return int(std::count_if(children.begin(), children.end(),
                                 [](const auto& c) { return c->tag() == kStarsTag; }));
    }
    bool showsPictures(const char* normal, const char* pressed) {
        auto* item = dynamic_cast<engine::MenuItemSprite*>(&nextButton());
        return item && showsPicture(item->normalImage(), normal) &&
               showsPicture(item->selectedImage(), pressed);
    }
    bool showsBackPictures() { return showsPictures("btns/back.png", "btns/backs.png"); }
    bool showsNextPictures() { return showsPictures("btns/next.png", "btns/nexts.png"); }
    std::string storedScene() { return ctx().settings().getString("Scene"); }
    // From page 13 to page 14, the overlay and the final screen's first second.
    void toFinalScreen() {
        goToPage(13);
        scene().showNextPage();
        wait(5.1);
    }
    // Bridge methods with analytics events named by their event.
    Strings messages(size_t from = 0) const {
        Strings out;
        auto all = records("bridge");
        for (size_t i = from; i < all.size(); ++i) {
            const auto& params = all[i]["params"];
            out.push_back(params.is_object() && params.contains("Event Name")
                              ? params["Event Name"].get<std::string>()
                              : all[i]["method"].get<std::string>());
        }
        return out;
    }
};

TEST_F(MakeupFinalScreenTest, PageFourteenLeadsToTheFinalScreenAndBackToPageThirteen) {
    Makeup& m = open();
    ui::PagedToolBar& bar = m.toolBar();
    m.unlockItem();  // a watched video's reward: free until the final screen
    ASSERT_TRUE(lockedCells().empty());
    goToPage(13);
    clearRecords();

    m.showNextPage();
    EXPECT_FALSE(takesTouches());
    ASSERT_NE(overlay(), nullptr);
    EXPECT_TRUE(m.isOverlayPending());
    EXPECT_EQ(messages(), (Strings{"hideBannerAd", "showNativeAd"}));
    wait(3.9);
    EXPECT_NE(overlay(), nullptr);
    EXPECT_EQ(storedScene(), "Makeup");
    // The mend: the next button waits for the overlay's own press.
    buttons().pressNextButton();
    EXPECT_EQ(nextButton().tag(), SettingsButton::kNextButtonTag);

    wait(0.15);  // the overlay's four seconds are over
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(m.isOverlayPending());
    EXPECT_EQ(storedScene(), "FinalScene");
    EXPECT_EQ(storedInt("FinalSceneCount"), 1);
    EXPECT_EQ(nextButton().tag(), SettingsButton::kBackButtonTag);
    EXPECT_TRUE(showsBackPictures());
    EXPECT_FALSE(lockedCells().empty());  // the reward's unlock is over
    ASSERT_EQ(starCount(), 1);
    EXPECT_FALSE(m.childByTag(kStarsTag)->isVisible());
    EXPECT_TRUE(bar.bottomBar()->isVisible());  // still, behind the black

    wait(0.5);
    EXPECT_TRUE(m.childByTag(kStarsTag)->isVisible());
    EXPECT_FALSE(bar.bottomBar()->isVisible());
    EXPECT_FALSE(bar.sideBarNode()->isVisible());
    EXPECT_FALSE(bar.pageIndicator()->isVisible());
    EXPECT_TRUE(buttons().finalMenu()->isVisible());
    EXPECT_TRUE(buttons().nextMenu()->isVisible());
    wait(0.6);
    EXPECT_EQ(effectsPlayed(), (Strings{"mfx/swipe left.mp3", "mfx/btn.mp3", "mfx/chime.mp3"}));
    EXPECT_EQ(messages(), (Strings{"hideBannerAd", "showNativeAd", "Final Scene", "dismissNativeAd",
                                   "showBannerAd", "showChartBoost"}));

    // Back, pressed twice: only the first press counts.
    clearRecords();
    tapOn(&nextButton());
    tapOn(&nextButton());
    EXPECT_EQ(nextButton().tag(), SettingsButton::kNextButtonTag);
    EXPECT_EQ(starCount(), 0);
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    wait(4.1);
    EXPECT_EQ(storedScene(), "Makeup");
    // The way to the spa: the next button stays, forward.
    EXPECT_TRUE(buttons().nextMenu()->isVisible());
    EXPECT_TRUE(showsNextPictures());
    EXPECT_TRUE(bar.pageIndicator()->isVisible());
    wait(0.6);
    EXPECT_EQ(m.currentPage(), 13);
    EXPECT_TRUE(takesTouches());
    EXPECT_EQ(bar.pageDots()[12]->color(), engine::Color3B::white());
    EXPECT_NE(bar.pageDots()[13]->color(), engine::Color3B::white());
    EXPECT_TRUE(bar.bottomBar()->isVisible());
    EXPECT_FALSE(bar.sideBarNode()->isVisible());  // until a tool with variants is picked
    EXPECT_FALSE(buttons().finalMenu()->isVisible());
    EXPECT_EQ(effectsPlayed(), (Strings{"mfx/btn.mp3", "mfx/swipe right.mp3"}));
    EXPECT_EQ(messages(), (Strings{"hideBannerAd", "showNativeAd", "Back From Final Scene",
                                   "dismissNativeAd", "showBannerAd", "showAdMobInterstitial"}));

    // A second visit counts on and leaves the stars of that visit only.
    toFinalScreen();
    EXPECT_EQ(storedInt("FinalSceneCount"), 2);
    EXPECT_EQ(starCount(), 1);
    EXPECT_TRUE(showsBackPictures());
}

// A new scene counts its own final screens from 0.
TEST_F(MakeupFinalScreenTest, ANewSceneCountsItsFinalScreensAfresh) {
    open();
    toFinalScreen();
    EXPECT_EQ(storedInt("FinalSceneCount"), 1);
    open();
    toFinalScreen();
    EXPECT_EQ(storedInt("FinalSceneCount"), 1);
}

TEST_F(MakeupFinalScreenTest, TheNextButtonRoutesByTheStoredScene) {
    struct Case {
        const char* scene;
        int tag;
        const char* opens;  // the layer of the new scene, through a 1 s fade; none: it stays
        int tagAfter;       // when the scene stays
    };
    const Case cases[] = {
        {"Spa", 1, "Makeup", 0},       {"Spa", 2, "Makeup", 0},       {"Makeup", 1, "Spa", 0},
        {"FinalScene", 1, nullptr, 2}, {"FinalScene", 2, nullptr, 1}, {"", 1, nullptr, 2},
        {"spa", 1, nullptr, 2},        {"Makeup ", 2, nullptr, 1},
    };
    quietLog();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.scene + "\", tag " + std::to_string(c.tag));
        Makeup& m = open(false);
        ctx().settings().setString("Scene", c.scene);
        nextButton().setTag(c.tag);
        clearRecords();
        buttons().pressNextButton();
        EXPECT_EQ(effectsPlayed().front(), "mfx/btn.mp3");
        wait(1.1);
        if (c.opens) {
            EXPECT_EQ(lastSceneChange(), std::string("fade 1 ") + c.opens);
        } else {
            EXPECT_EQ(&scene(), &m);
            EXPECT_TRUE(records("scene").empty());
            EXPECT_EQ(nextButton().tag(), c.tagAfter);
        }
    }
}

// The way to the spa a player finds: back from the final screen, the next button shows its
// next pictures and opens the spa; under the return overlay it still shows back and waits.
TEST_F(MakeupFinalScreenTest, TheNextButtonOfTheReturnedMakeupScreenOpensTheSpa) {
    Makeup& m = open();
    toFinalScreen();
    tapOn(&nextButton());  // back: the overlay
    wait(1.0);
    EXPECT_TRUE(buttons().nextMenu()->isVisible());
    EXPECT_TRUE(showsBackPictures());
    clearRecords();
    tapOn(&nextButton());
    wait(3.2);
    EXPECT_TRUE(records("scene").empty());
    ASSERT_FALSE(m.isOverlayPending());
    ASSERT_TRUE(buttons().nextMenu()->isVisible());
    EXPECT_TRUE(showsNextPictures());
    EXPECT_EQ(nextButton().tag(), SettingsButton::kNextButtonTag);
    clearRecords();
    tapOn(&nextButton());
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    wait(1.1);
    EXPECT_EQ(lastSceneChange(), "fade 1 Spa");
}

// The route to the spa: a photo taken under the return overlay keeps its preview open past
// the makeup screen's return; closing it shows the next button with "Scene" at "Makeup".
TEST_F(MakeupFinalScreenTest, ThePreviewOpenUnderTheReturnOverlayLeadsToTheSpa) {
    Makeup& m = open();
    toFinalScreen();
    tapOn(&nextButton());  // back: the overlay
    wait(1.0);
    ASSERT_TRUE(m.isOverlayPending());
    tapAt(165, 140);  // the final menu's camera, under the overlay
    wait(0.2);
    ASSERT_NE(m.childByTag(PhotoCapture::kPreviewTag), nullptr);
    wait(3.5);
    EXPECT_EQ(storedScene(), "Makeup");
    buttons().crossButtonClicked();
    EXPECT_EQ(m.childByTag(PhotoCapture::kPreviewTag), nullptr);
    ASSERT_TRUE(buttons().nextMenu()->isVisible());
    EXPECT_TRUE(showsNextPictures());
    EXPECT_FALSE(buttons().finalMenu()->isVisible());  // not over the tools bar
    quietLog();
    tapOn(&nextButton());
    wait(1.1);
    EXPECT_EQ(lastSceneChange(), "fade 1 Spa");
}

class MakeupPhotoTest : public MakeupFinalScreenTest {
protected:
    engine::Image photo() {
        std::ifstream in(ctx().config().writableDir / PhotoCapture::kPhotoFile, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        auto image = engine::decodeJpeg(bytes);
        EXPECT_TRUE(image) << "no photo";
        return image ? *image : engine::Image{};
    }
    engine::Image drawn() {
        auto target = Art::renderTexture(1080, 1920);
        target->beginWithClear({0, 0, 0, 1});
        target->drawNode(*scene().parent());
        target->end();
        return target->readPixels();
    }
    // Kinds of what follows a save, in order.
    Strings story() {
        Strings kinds;
        for (const auto& r : ctx().events().records()) {
            std::string kind = r.value("kind", "");
            if (kind == "bridge") kind = r.value("method", "");
            if (kind == "file" || kind == "messagebox" || kind == "saveScreenShot")
                kinds.push_back(kind);
        }
        return kinds;
    }
};

// The pixel of `image` (rows from the top) at scene point `p` (y up).
engine::Color4B at(const engine::Image& image, engine::Vec2 p) {
    int x = int(p.x), y = image.height - 1 - int(p.y);
    const uint8_t* px = &image.pixels[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return {px[0], px[1], px[2], px[3]};
}

bool near(engine::Color4B a, engine::Color4B b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

TEST_F(MakeupPhotoTest, TheFinalScreensPhotoHoldsTheDressedGirlAndNoControls) {
    Makeup& m = open();
    toFinalScreen();
    wait(0.6);  // the stars settle into the picture either way; the fades are over
    engine::Image withControls = drawn();
    buttons().setVisible(false);
    banner()->setVisible(false);
    engine::Image without = drawn();
    buttons().setVisible(true);
    banner()->setVisible(true);
    clearRecords();

    tapAt(165, 140);
    EXPECT_TRUE(story().empty());  // the completion comes after the press's frame
    wait(0.2);
    EXPECT_EQ(story(), (Strings{"file", "messagebox", "saveScreenShot"}));
    engine::Image shot = photo();
    ASSERT_EQ(shot.width, 1080);
    ASSERT_EQ(shot.height, 1920);
    fs::create_directories(GLAM_SCREENSHOT_DIR);
    EXPECT_TRUE(engine::writePngFile(shot, fs::path(GLAM_SCREENSHOT_DIR) / "final-photo.png"));

    const int kJpeg = 24;
    struct Spot {
        const char* what;
        engine::Vec2 at;
        bool hasControl;  // a control is there on the screen
    };
    engine::Sprite* dress = nullptr;
    if (auto* d = dynamic_cast<DressingItem*>(m.getItemNode(301))) dress = d->getItemSprite();
    ASSERT_NE(dress, nullptr);
    const Spot spots[] = {
        {"the dress", centreOf(dress), false},
        {"no banner", ref(320, 900), true},
        {"no final camera", ref(165, 140), true},
        {"no back button", ref(40, 715), true},
    };
    for (const Spot& s : spots) {
        SCOPED_TRACE(s.what);
        if (s.hasControl) {
            ASSERT_FALSE(near(at(withControls, s.at), at(without, s.at), kJpeg));
        }
        EXPECT_TRUE(near(at(shot, s.at), at(without, s.at), kJpeg));
    }
    // The frame, on the left edge halfway up.
    engine::Vec2 onFrame = ref(8, 480);
    EXPECT_FALSE(near(at(shot, onFrame), at(without, onFrame), kJpeg));

    // On the final screen the preview follows, and the bars stay hidden.
    EXPECT_TRUE(buttons().wasFinalMenuVisible());
    EXPECT_NE(m.childByTag(PhotoCapture::kPreviewTag), nullptr);
    EXPECT_FALSE(m.toolBar().bottomBar()->isVisible());
    EXPECT_FALSE(m.toolBar().sideBarNode()->isVisible());
    EXPECT_TRUE(banner()->isVisible());
}

// The settings menu's camera takes the tap, so the dressing layer never hears it: the scene
// must hide the zoom-and-turn bar itself, and bring it back after.
TEST_F(MakeupPhotoTest, ThePhotoLeavesTheZoomAndTurnBarOut) {
    Makeup& m = open();
    goToPage(12);
    auto* bag = dynamic_cast<DressingItem*>(m.getItemNode(303));
    ASSERT_TRUE(bag && bag->getItemSprite());
    tapOn(bag->getItemSprite());
    engine::Sprite* bar = dressingLayer()->getUtilityBar();
    ASSERT_TRUE(bar && bar->isVisible());
    wait(0.6);
    engine::Vec2 onBar = centreOf(bar);
    engine::Image withBar = drawn();
    bar->setVisible(false);
    engine::Image without = drawn();
    bar->setVisible(true);
    ASSERT_FALSE(near(at(withBar, onBar), at(without, onBar), 24));

    buttons().cameraButtonClicked();
    EXPECT_TRUE(bar->isVisible());
    wait(0.2);
    EXPECT_TRUE(near(at(photo(), onBar), at(without, onBar), 24));
}

TEST_F(MakeupPhotoTest, ThePhotoOfTheMakeupScreenBringsTheBarsBackWithNoPreview) {
    Makeup& m = open();
    clearRecords();
    buttons().cameraButtonClicked();
    EXPECT_TRUE(m.toolBar().bottomBar()->isVisible());
    EXPECT_TRUE(m.toolBar().sideBarNode()->isVisible());
    EXPECT_TRUE(banner()->isVisible());
    EXPECT_TRUE(toolsBarBackground()->isVisible());
    wait(0.2);
    EXPECT_EQ(story(), (Strings{"file", "messagebox", "saveScreenShot"}));
    EXPECT_EQ(m.childByTag(PhotoCapture::kPreviewTag), nullptr);
}

}  // namespace
}  // namespace makeup_test

namespace makeup_test {
namespace {

class MakeupDressingTest : public MakeupFixture {};

// The scene is the dressing layer's host: on page 12 the bag is picked up and dragged, and a
// choice in the side table reaches the dressing record.
TEST_F(MakeupDressingTest, TheBagIsDraggedOnItsPageAndDressedFromTheTable) {
    Makeup& m = open();
    auto* bag = dynamic_cast<DressingItem*>(m.getItemNode(303));
    ASSERT_TRUE(bag && bag->getItemSprite());
    engine::Sprite* sprite = bag->getItemSprite();
    EXPECT_EQ(sprite->parent(), dressingLayer());
    engine::Vec2 at = centreOf(sprite);
    down(at);  // page 1: not the bag's page
    move(at + ref(-60, 0));
    up(at + ref(-60, 0));
    EXPECT_EQ(centreOf(sprite), at);

    goToPage(12);
    down(at);
    EXPECT_EQ(dressingLayer()->getSelectedNode(), sprite);
    move(at + ref(-60, 20));
    up(at + ref(-60, 20));
    EXPECT_NEAR(centreOf(sprite).x, (at + ref(-60, 20)).x, 1);
    EXPECT_NEAR(centreOf(sprite).y, (at + ref(-60, 20)).y, 1);
    ASSERT_NE(dressingLayer()->getUtilityBar(), nullptr);
    EXPECT_TRUE(dressingLayer()->getUtilityBar()->isVisible());

    tapOn(bag->getApplier());
    wait(0.6);
    EXPECT_TRUE(sideTableLists(303));
    clearRecords();
    m.cellTouched(*m.toolBar().sideTable(), *m.toolBar().sideTable()->cellAtIndex(2));
    EXPECT_EQ(bag->getSelectedSubItemNum(), 3);
    EXPECT_TRUE(showsPicture(sprite, "Makeup/Bag/3.png"));
}

// A dressing sprite lying over the side table: the tap that picks it is the dressing layer's
// alone, so the cell under it is not chosen too; a tap beside it still chooses its cell.
TEST_F(MakeupDressingTest, ATapThatPicksASpriteOverTheSideTableChoosesNoCell) {
    Makeup& m = open();
    goToPage(12);
    auto* bag = dynamic_cast<DressingItem*>(m.getItemNode(303));
    ASSERT_TRUE(bag && bag->getItemSprite());
    tapOn(bag->getApplier());
    wait(0.6);
    ASSERT_TRUE(sideTableLists(303));
    engine::TableViewCell* cell = m.toolBar().sideTable()->cellAtIndex(2);
    ASSERT_TRUE(cell && !cell->children().empty());
    engine::Node* thumbnail = cell->children().front().get();
    engine::Sprite* sprite = bag->getItemSprite();
    sprite->setPosition(sprite->parent()->convertToNodeSpace(centreOf(thumbnail)));
    int chosen = bag->getSelectedSubItemNum();

    tapOn(sprite);
    EXPECT_EQ(dressingLayer()->getSelectedNode(), sprite);
    EXPECT_EQ(bag->getSelectedSubItemNum(), chosen);
    sprite->setPosition(sprite->parent()->convertToNodeSpace(ref(320, 600)));
    tapOn(thumbnail);
    EXPECT_EQ(bag->getSelectedSubItemNum(), 3);
}

}  // namespace
}  // namespace makeup_test
