// Page turns and the spa's own treatments as a player meets them, and the faults the touch
// flow must not have: a stale flag, a missing hit box, a stray timer, the wrong target.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/render/RenderTexture.h"
#include "engine/ui/Menu.h"
#include "game/menu/SettingsButton.h"
#include "game/services/MultiRes.h"
#include "tests/game/spa/SpaSceneFixture.h"

namespace spa_test {
namespace {

namespace fs = std::filesystem;
using makeup_test::plist;

size_t count(const std::vector<std::string>& list, const std::string& wanted) {
    return size_t(std::count(list.begin(), list.end(), wanted));
}

bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

long alphaSum(const engine::RenderTexture* layer) {
    if (!layer) return 0;
    engine::Image image = layer->readPixels();
    long n = 0;
    for (size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i];
    return n;
}

class SpaTreatmentsTest : public SpaSceneFixture {
protected:
    // A point of the girl's body (its own raw units) in scene points.
    engine::Vec2 onBody(engine::Vec2 raw) { return girl()->convertToWorldSpace(raw); }

    // Picks tool `tag`, lifts it above the bar and moves the finger to body point `raw`.
    void bringTool(int tag, engine::Vec2 raw) {
        down(centreOf(tool(tag)));
        move(ref(320, 820));
        move(onBody(raw));
    }

    // Paints the foam across the middle of its overlay (page 1).
    void paintFoam() {
        bringTool(1, {290, 578});
        for (int i = -8; i <= 8; ++i) move(onBody({290 + float(i) * 8, 578}));
        up(onBody({354, 578}));
        wait(1.0);
    }

    // Picks tool `tag` (one with a shadow) on the page on show and lets it go in the bar:
    // its shadow is hidden while it is held and back once it is home.
    void expectShadowBackAfterFlight(int tag) {
        engine::Node* shadow = spa().toolBar().currentPageNode()->childByTag(tag + 200);
        ASSERT_NE(shadow, nullptr);
        engine::Vec2 at = centreOf(tool(tag));
        down(at);
        EXPECT_FALSE(shadow->isVisible());
        up(at);
        wait(0.5);
        EXPECT_TRUE(shadow->isVisible());
    }

    // Lays the strip on the nose (page 4) and lets go.
    void layStrip() {
        bringTool(9, {281, 540});
        move(onBody({281, 525}));
        up(onBody({281, 525}));
    }
};

// --- page turns ---

TEST_F(SpaTreatmentsTest, ShortSwipesSpringBackAndLongOnesTurnOnePage) {
    Spa& s = openSpa();
    swipeBar(-40);
    EXPECT_EQ(s.getCurrentPage(), 1);
    wait(0.35);
    EXPECT_FLOAT_EQ(s.toolBar().bottomBar()->position().x, 0);
    swipeBar(+200);  // to the right on page 1: the bar does not follow
    EXPECT_EQ(s.getCurrentPage(), 1);
    swipeBar(-200);
    swipeBar(-200);  // during the first slide: refused
    wait(0.3);
    EXPECT_EQ(s.getCurrentPage(), 2);
    EXPECT_TRUE(takesTouches());
    // The page the slide settled on is where a tool's shadow comes back after its flight.
    expectShadowBackAfterFlight(5);
    clearRecords();
    s.showPrevPage();
    wait(0.3);
    s.showPrevPage();  // on page 1: nothing, no sound
    EXPECT_EQ(s.getCurrentPage(), 1);
    EXPECT_EQ(count(effectsPlayed(), "mfx/swipe right.mp3"), 1u);
}

// What each turn does to the girl, and what it leaves as it was.
TEST_F(SpaTreatmentsTest, EachPageTurnDropsFadesAndRemovesWhatBelongsToItsPages) {
    Spa& s = openSpa();
    // Page 1 -> 2: the foam painted on page 1 fades, the rubbed dust is hidden.
    paintFoam();
    SpaItem* foam = overlay(1);
    SpaItem* dust = overlay(21);
    ASSERT_GT(alphaSum(foam->getPaintTexture()) + alphaSum(foam->getBaseTexture()), 0);
    s.showNextPage();
    wait(1.0);
    EXPECT_EQ(alphaSum(foam->getPaintTexture()) + alphaSum(foam->getBaseTexture()), 0);
    EXPECT_FALSE(dust->getBaseTexture()->sprite().isVisible());
    EXPECT_TRUE(overlay(30)->isVisible()) << "the plain flower stays";
    // Back on page 1 the foam can be painted again.
    s.showPrevPage();
    wait(0.5);
    paintFoam();
    EXPECT_GT(alphaSum(foam->getPaintTexture()) + alphaSum(foam->getBaseTexture()), 0);

    // Page 3 -> 4: the fruit falls away and comes back empty; the dark circles go.
    goToSpaPage(3);
    s.addFruit(2);
    wait(1.0);
    EXPECT_EQ(fruitPart().fruit(), 2);
    s.showNextPage();
    wait(0.3);
    EXPECT_EQ(fruitPart().fruit(), 0);
    EXPECT_EQ(fruitPart().darkCircles(), nullptr);
    wait(0.6);
    EXPECT_TRUE(showsPicture(fruitPart().eyesFruit(), "Spa/IceMask/oneyefruits/0.png"));
    EXPECT_EQ(fruitPart().eyesFruit()->position(), (engine::Vec2{282, 575}));
    // The eyes shut for a moment only, and the girl blinks on without waiting for a tool.
    EXPECT_FALSE(onGirl("closed eyes")->isVisible());
    EXPECT_GT(onGirl("blinking eyes")->runningActionCount(), 0u) << "blinking";

    // Page 4 -> 5: the blackheads vanish, and do not come back on page 4.
    s.showNextPage();
    wait(0.3);
    ASSERT_NE(stripPart().blackheads(), nullptr);
    EXPECT_EQ(stripPart().blackheads()->opacity(), 0);
    s.showPrevPage();
    wait(0.3);
    EXPECT_EQ(stripPart().blackheads()->opacity(), 0);

    // Page 6 -> 7: the next button is shown and pressed; touches stay off.
    goToSpaPage(6);
    clearRecords();
    s.showNextPage();
    wait(0.3);
    EXPECT_EQ(s.getCurrentPage(), 7);
    EXPECT_TRUE(s.getSettingsButton()->nextMenu()->isVisible());
    EXPECT_EQ(count(effectsPlayed(), "mfx/btn.mp3"), 1u);
    EXPECT_FALSE(takesTouches());
    clearRecords();
    s.showNextPage();
    EXPECT_TRUE(effectsPlayed().empty()) << "no page after 7";
}

TEST_F(SpaTreatmentsTest, PagesAndFruitsOutsideTheirRangeAreRefused) {
    Spa& s = openSpa();
    for (int page : {0, 8, -3}) {
        s.showPage(page);
        EXPECT_EQ(s.getCurrentPage(), 1);
    }
    for (int fruit : {0, 6}) {
        s.addFruit(fruit);
        EXPECT_EQ(fruitPart().fruit(), 0);
        EXPECT_NE(fruitPart().darkCircles(), nullptr);
    }
    s.showPage(5);
    EXPECT_EQ(s.getCurrentPage(), 5);
    expectShadowBackAfterFlight(3);
}

// --- pimples ---

TEST_F(SpaTreatmentsTest, TheSteamRevealsThePimplesAndTheRemoverPopsThemAll) {
    openSpa();
    goToSpaPage(4);
    bringTool(7, {290, 520});
    wait(1.05);
    for (const auto& pimple : pimplesPart().left()) EXPECT_EQ(pimple->opacity(), 255);
    up(onBody({290, 520}));
    wait(1.0);

    std::vector<engine::Vec2> spots;
    for (const auto& pimple : pimplesPart().left()) spots.push_back(pimple->position());
    clearRecords();
    bringTool(8, {290, 700});
    for (size_t i = 0; i < spots.size(); ++i) {
        // The hit box stands 85 left of and 45 above the finger.
        move(onBody(spots[i] + engine::Vec2{85 + 5, -45}));
        EXPECT_EQ(pimplesPart().left().size(), spots.size() - i - 1);
        EXPECT_EQ(count(effectsPlayed(), "Voice overs/Spa/pimples.mp3"),
                  i + 1 == spots.size() ? 1u : 0u);
    }
    EXPECT_EQ(count(effectsPlayed(), "mfx/pimplepop.mp3"), 3u);
    up(onBody({290, 700}));
    EXPECT_EQ(onGirl("tool tip"), nullptr);
}

// --- eyebrows ---

TEST_F(SpaTreatmentsTest, TheTweezersPluckTheTenHairsOneAMove) {
    openSpa();
    goToSpaPage(5);
    std::vector<engine::Vec2> hairs;
    for (const auto& hair : hairsPart().left()) hairs.push_back(hair->position());
    ASSERT_EQ(hairs.size(), 10u);
    EXPECT_TRUE(hairsPart().left()[5]->isFlippedX());
    EXPECT_EQ(hairs[5], hairs[0] + engine::Vec2(71, 0));
    EXPECT_EQ(hairs[9], hairs[4] + engine::Vec2(211, 0));
    clearRecords();
    bringTool(12, {290, 700});
    size_t left = hairs.size();
    for (engine::Vec2 at : hairs) {
        move(onBody(at + engine::Vec2{75, -65}));
        if (hairsPart().left().size() < left) left = hairsPart().left().size();
    }
    // Neighbouring hairs may share a hit box: sweep again for what is left.
    for (int pass = 0; pass < 3 && !hairsPart().left().empty(); ++pass)
        for (engine::Vec2 at : hairs) move(onBody(at + engine::Vec2{75, -65}));
    EXPECT_TRUE(hairsPart().left().empty());
    EXPECT_EQ(count(effectsPlayed(), "mfx/tweezers.mp3"), 10u);
    up(onBody({290, 700}));
}

// --- the blackhead strip ---

TEST_F(SpaTreatmentsTest, TheStripIsLaidTheHandShowsAndATapPeelsIt) {
    Spa& s = openSpa();
    goToSpaPage(4);
    engine::Node* stripTool = tool(9);
    clearRecords();
    layStrip();
    EXPECT_TRUE(stripPart().isOn());
    EXPECT_TRUE(stripPart().stripOnFace()->isVisible());
    EXPECT_EQ(stripPart().blackheads(), nullptr);
    EXPECT_FALSE(stripTool->isVisible());
    EXPECT_EQ(s.getHeldTool(), nullptr);
    ASSERT_NE(stripPart().helpHand(), nullptr);
    EXPECT_FALSE(stripPart().helpHand()->isVisible());
    wait(1.05);
    ASSERT_NE(stripPart().helpHand(), nullptr);
    EXPECT_GT(stripPart().helpHand()->runningActionCount(), 0u) << "blinking";
    EXPECT_EQ(s.gesture().state(), ui::Gesture::Idle);
    // The hand points up at the strip from just under it: its top meets the strip's foot.
    engine::Rect strip = stripPart().stripOnFace()->boundingBox();
    engine::Vec2 foot = girl()->convertToWorldSpace({strip.midX(), strip.minY()});
    engine::Rect hand = stripPart().helpHand()->boundingBox();
    EXPECT_NEAR(hand.maxY(), foot.y, hand.size.height * 0.1f);
    EXPECT_GT(foot.x, hand.minX());
    EXPECT_LT(foot.x, hand.maxX());

    // The bar takes no touch while the strip is on.
    swipeBar(-200);
    wait(0.3);
    EXPECT_EQ(s.getCurrentPage(), 4);

    clearRecords();
    tapOn(stripPart().stripOnFace());
    EXPECT_FALSE(stripPart().isOn());
    EXPECT_EQ(stripPart().helpHand(), nullptr);
    EXPECT_EQ(stripPart().stripOnFace()->tag(), 200);
    EXPECT_EQ(count(effectsPlayed(), "mfx/itemapply.mp3"), 1u);
    wait(0.35);
    EXPECT_EQ(count(effectsPlayed(), "Voice overs/10.mp3"), 1u);
    wait(2.0);
    EXPECT_FALSE(stripPart().stripOnFace()->isVisible());
    // The strip tool is used once.
    EXPECT_FALSE(stripTool->isVisible());

    // The touch that laid the strip left no flag behind: a tool dragged along the bar and
    // then up over the girl still lets the bar spring back to its page.
    engine::Vec2 from = centreOf(tool(7));
    down(from);
    move(from + engine::Vec2{MultiRes::getMultiResX(30), 0});
    move(ref(320, 820));
    wait(0.35);
    EXPECT_NEAR(s.toolBar().bottomBar()->position().x, s.toolBar().stripXOf(4), 0.5f);
    up(ref(320, 820));
    wait(1.0);
}

TEST_F(SpaTreatmentsTest, TurningThePageWithTheStripOnPeelsIt) {
    Spa& s = openSpa();
    goToSpaPage(4);
    layStrip();
    ASSERT_TRUE(stripPart().isOn());
    s.showNextPage();
    wait(0.3);
    EXPECT_FALSE(stripPart().isOn());
    EXPECT_EQ(stripPart().helpHand(), nullptr);
    EXPECT_EQ(stripPart().stripOnFace()->tag(), 200);
    wait(2.0);
    EXPECT_FALSE(stripPart().stripOnFace()->isVisible());
    EXPECT_TRUE(takesTouches());
}

// --- fruit ---

TEST_F(SpaTreatmentsTest, TheFirstFruitClearsTheDarkCirclesAndLaterOnesReplaceIt) {
    Spa& s = openSpa();
    goToSpaPage(3);
    tapOn(tool(6));
    wait(0.6);
    engine::TableView* table = sideTable();
    clearRecords();
    s.cellTouched(*table, *table->cellAtIndex(0));
    EXPECT_EQ(fruitPart().fruit(), 1);
    EXPECT_EQ(fruitPart().darkCircles(), nullptr);
    EXPECT_TRUE(fruitPart().eyesFruit()->isVisible()) << "the first fruit shows at once";
    EXPECT_TRUE(showsPicture(fruitPart().eyesFruit(), "Spa/IceMask/oneyefruits/1.png"));
    EXPECT_TRUE(onGirl("closed eyes")->isVisible());
    wait(0.65);
    EXPECT_EQ(count(effectsPlayed(), "mfx/fruits.mp3"), 1u);

    size_t before = girl()->childCount();
    s.cellTouched(*table, *table->cellAtIndex(3));
    EXPECT_FALSE(fruitPart().eyesFruit()->isVisible()) << "a later fruit waits for the old to fall";
    EXPECT_EQ(girl()->childCount(), before + 1);
    wait(0.55);
    EXPECT_TRUE(fruitPart().eyesFruit()->isVisible());
    EXPECT_TRUE(showsPicture(fruitPart().eyesFruit(), "Spa/IceMask/oneyefruits/4.png"));
    wait(0.3);
    EXPECT_EQ(girl()->childCount(), before) << "the old fruit is gone";

    // The fruit already on: only the bounce and the sound.
    clearRecords();
    s.cellTouched(*table, *table->cellAtIndex(3));
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"mfx/itemapply.mp3"});
    EXPECT_TRUE(fruitPart().eyesFruit()->isVisible());
}

// --- faults the touch flow must not have ---

TEST_F(SpaTreatmentsTest, AfterTheFruitPageAPaintingToolStillPaintsItsOwnOverlay) {
    Spa& s = openSpa();
    goToSpaPage(3);
    s.addFruit(3);  // fruit 3: the eye cream's number too
    wait(1.0);
    s.showNextPage();
    wait(1.0);
    goToSpaPage(5);
    bringTool(3, {285, 548});
    for (int i = -5; i <= 5; ++i) move(onBody({285 + float(i) * 6, 548}));
    EXPECT_GT(alphaSum(overlay(3)->getPaintTexture()), 0);
    up(onBody({315, 548}));
}

TEST_F(SpaTreatmentsTest, ThePimpleRemoverWorksEvenWhenItCarriesAPicture) {
    openSpa();
    goToSpaPage(4);
    tool(8)->addChild(engine::Node::create());
    engine::Vec2 spot = pimplesPart().left().front()->position();
    bringTool(8, {290, 700});
    ASSERT_NE(onGirl("tool tip"), nullptr);
    move(onBody(spot + engine::Vec2{90, -45}));
    EXPECT_EQ(pimplesPart().left().size(), 2u);
    up(onBody({290, 700}));
}

TEST_F(SpaTreatmentsTest, AStripPeeledBeforeTheHandShowsLeavesNoHandAndNoStrayCall) {
    Spa& s = openSpa();
    goToSpaPage(4);
    layStrip();
    wait(0.3);
    tapOn(stripPart().stripOnFace());
    EXPECT_EQ(stripPart().helpHand(), nullptr);
    wait(1.5);
    EXPECT_EQ(stripPart().helpHand(), nullptr);
    for (const auto& child : s.children())
        EXPECT_FALSE(showsPicture(child.get(), "Spa/helphand.png") && child->isVisible());
}

TEST_F(SpaTreatmentsTest, ASecondFingerDrivesNothing) {
    Spa& s = openSpa();
    engine::Node* foam = tool(1);
    engine::Node* shower = tool(2);
    engine::Vec2 showerHome = shower->position();
    down(centreOf(foam), 1);
    move(ref(320, 820), 1);
    down(centreOf(shower), 2);
    move(ref(200, 700), 2);
    up(ref(200, 700), 2);
    EXPECT_EQ(s.getHeldTool(), foam);
    EXPECT_EQ(shower->position(), showerHome);
    // Finger 1 still holds the foam: it follows its moves.
    move(ref(300, 800), 1);
    EXPECT_EQ(foam->position(), s.toolBar().currentPageNode()->convertToNodeSpace(ref(300, 800)));
    up(ref(320, 820), 1);
    wait(1.0);
    EXPECT_TRUE(takesTouches());
}

TEST_F(SpaTreatmentsTest, WithoutTheStripPictureNoStripIsLaidAndTheScreenStaysFree) {
    fs::path picture = ctx().config().assetRoot / "Spa/Facial/stripdown.png";
    fs::path aside = picture.string() + ".aside";
    fs::rename(picture, aside);
    quietLog();
    Spa& s = openSpa();
    goToSpaPage(4);
    layStrip();
    EXPECT_FALSE(stripPart().isOn());
    EXPECT_NE(stripPart().blackheads(), nullptr);
    wait(1.0);
    EXPECT_TRUE(takesTouches());
    EXPECT_EQ(s.getHeldTool(), nullptr) << "the tool flew home";
    fs::rename(aside, picture);
}

// Catalogue faults: each is logged, the tool still flies home, the strip still peels, and an
// overlay listed out of page order still fades with its page.
TEST_F(SpaTreatmentsTest, CatalogueFaultsAreLoggedAndTheTouchFlowGoesOn) {
    quietLog();
    const std::string dict =
        "<dict><key>Image</key><string>Spa/Overlays/%s.png</string>"
        "<key>Position</key><string>{290,578}</string>"
        "<key>Tag</key><integer>%d</integer>"
        "<key>Page Number</key><integer>%d</integer>"
        "<key>Maskable</key><true/><key>Mask Size</key><integer>20</integer>"
        "</dict>";
    auto entry = [&](const char* image, int tag, int page) {
        char text[512];
        std::snprintf(text, sizeof text, dict.c_str(), image, tag, page);
        return std::string(text);
    };
    // A page-2 overlay listed before page 1's foam, and no overlay for the serum (tag 10).
    useCatalogue("SpaItems.plist",
                 plist("<array>" + entry("mask", 5, 2) + entry("foam", 1, 1) + "</array>"));
    Spa& s = openSpa();
    paintFoam();
    ASSERT_GT(alphaSum(overlay(1)->getPaintTexture()) + alphaSum(overlay(1)->getBaseTexture()), 0);
    s.showNextPage();
    wait(1.0);
    EXPECT_EQ(alphaSum(overlay(1)->getPaintTexture()) + alphaSum(overlay(1)->getBaseTexture()), 0);

    goToSpaPage(5);
    // The serum paints nothing: no overlay of the catalogue is its own.
    auto paintOnGirl = [this] {
        long sum = 0;
        for (SpaItem* item : overlays())
            sum += alphaSum(item->getPaintTexture()) + alphaSum(item->getBaseTexture());
        return sum;
    };
    long before = paintOnGirl();
    bringTool(10, {290, 600});
    for (int i = -5; i <= 5; ++i) move(onBody({290 + float(i) * 8, 600}));
    EXPECT_EQ(paintOnGirl(), before);
    up(onBody({290, 600}));
    EXPECT_TRUE(anyContains(spaLog(), "painting tool 10 has no overlay"));
    wait(1.0);
    EXPECT_TRUE(takesTouches());

    // The strip on, and the strip tool gone from its page: the turn still peels the strip.
    goToSpaPage(4);
    layStrip();
    ASSERT_TRUE(stripPart().isOn());
    s.toolBar().currentPageNode()->removeChildByTag(9);
    s.showNextPage();
    wait(0.3);
    EXPECT_FALSE(stripPart().isOn());
    EXPECT_TRUE(anyContains(spaLog(), "no strip tool"));
    EXPECT_EQ(stripPart().stripOnFace()->tag(), 200);
}

TEST_F(SpaTreatmentsTest, AHintWithoutItsToolIsLoggedAndDoesNothing) {
    quietLog();
    useCatalogue("SpaBarItems.plist",
                 plist("<array><array><dict><key>Image</key><string>Spa/Tools/hint_tap.png</string>"
                       "<key>Position</key><string>{262,104}</string><key>Tag</key>"
                       "<integer>101</integer><key>Page Number</key><integer>1</integer>"
                       "</dict></array></array>"));
    Spa& s = openSpa();
    tapOn(tool(101));
    EXPECT_EQ(s.getHeldTool(), nullptr);
    EXPECT_TRUE(anyContains(spaLog(), "hint 101 has no tool 1"));
    EXPECT_TRUE(takesTouches());
}

}  // namespace
}  // namespace spa_test
