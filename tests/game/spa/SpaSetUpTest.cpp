// The spa scene as the player meets it: the girl and her face, the layers over her, the
// overlays of the catalogue, the first slide of the bar, and broken catalogues.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/bridge/Bridge.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "game/bridge/VideoAd.h"
#include "game/dialogs/DialogHelper.h"
#include "game/flow/Screens.h"
#include "game/menu/SettingsButton.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"
#include "tests/game/spa/SpaSceneFixture.h"

namespace spa_test {
namespace {

using makeup_test::plist;

bool contains(const std::vector<std::string>& list, const std::string& wanted) {
    return std::find(list.begin(), list.end(), wanted) != list.end();
}

bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

class SpaSetUpTest : public SpaSceneFixture {};

TEST_F(SpaSetUpTest, TheSceneIsBuiltWithItsLayersAndWaitsForTheFirstSlide) {
    Spa& s = openSpa(false);
    float w = ctx().director().windowSize().width;
    EXPECT_EQ(settings::read(settings::kScene), "Spa");
    EXPECT_TRUE(storedBool("Was In GamePlay"));
    // One screen to the right, one frame into its 1.2 s slide: page 1 is coming in, and no
    // other page shows on the way.
    float strip = s.toolBar().bottomBar()->position().x;
    EXPECT_NEAR(strip, w, w / 72 + 1);
    for (int page = 2; page <= Spa::kPageCount; ++page)
        EXPECT_GE(strip + s.toolBar().page(page)->boundingBox().minX(), w) << "page " << page;
    EXPECT_FALSE(takesTouches());
    EXPECT_TRUE(contains(methods(), "showAppLovinInterstitial"));
    EXPECT_TRUE(musicActions().empty()) << "the gameplay track plays on; the spa starts none";

    // Children and their z-orders.
    EXPECT_EQ(girl()->zOrder(), 1);
    EXPECT_EQ(banner()->zOrder(), 1000);
    EXPECT_EQ(dialogs()->zOrder(), 30);
    EXPECT_EQ(dialogs()->tag(), 777);
    EXPECT_EQ(s.getSettingsButton()->zOrder(), 10);
    EXPECT_EQ(s.getSettingsButton()->makeupLayer(), nullptr);
    EXPECT_EQ(s.getSettingsButton()->dialogHelper(), dialogs());
    EXPECT_EQ(videoAd()->zOrder(), 0);
    EXPECT_EQ(s.childByName("tool homes")->zOrder(), 0);
    EXPECT_EQ(s.toolBar().bottomBar()->zOrder(), 10);
    EXPECT_EQ(s.toolBar().sideBarNode()->zOrder(), 10);
    EXPECT_EQ(s.toolBar().pageIndicator()->zOrder(), 15);

    // Girl 1 when none is stored; her hair is picture 2.
    EXPECT_TRUE(showsPicture(onGirl("blinking eyes"), "Makeup/Girls/Eyes/1/eyes1.png"));
    bool hair2 = false;
    for (const auto& child : girl()->children())
        hair2 = hair2 || showsPicture(child.get(), "Makeup/Hair/Pngs/2.png");
    EXPECT_TRUE(hair2);
    EXPECT_FALSE(onGirl("closed eyes")->isVisible());
    EXPECT_FALSE(stripPart().stripOnFace()->isVisible());
    EXPECT_EQ(stripPart().stripOnFace()->zOrder(), 4);
    EXPECT_EQ(fruitPart().eyesFruit()->zOrder(), 11);

    // Every overlay of the catalogue, three pimples and ten hairs.
    EXPECT_EQ(overlays().size(), 9u);
    EXPECT_EQ(pimplesPart().left().size(), 3u);
    EXPECT_EQ(hairsPart().left().size(), 10u);

    // Touches are refused until the first slide has brought page 1 in, 1.2 s on.
    wait(1.1);
    EXPECT_FALSE(takesTouches());
    wait(0.2);
    EXPECT_TRUE(takesTouches());
    EXPECT_FLOAT_EQ(s.toolBar().bottomBar()->position().x, 0);
}

TEST_F(SpaSetUpTest, AStoredGirlWithoutPicturesShowsGirlOne) {
    store("Caharacter", 9);
    openSpa();
    EXPECT_TRUE(showsPicture(onGirl("blinking eyes"), "Makeup/Girls/Eyes/1/eyes1.png"));
    EXPECT_TRUE(showsPicture(girl(), "Makeup/Girls/Body/1.png"));
    EXPECT_TRUE(anyContains(spaLog(), "stored girl 9"));
}

// The spa locks nothing: the network check of its arrival, answered online, offers no video
// (the makeup scene's does, having locked variants).
TEST_F(SpaSetUpTest, TheArrivalOffersNoVideoToUnlock) {
    openSpa();
    EXPECT_TRUE(contains(methods(), "getNetworkStatus"));
    engine::Value online;
    online["Value"] = true;
    ctx().bridge().queueReply("getNetworkStatus", online);
    wait(0.6);
    EXPECT_TRUE(videoAd()->isNetworkAvailable());
    EXPECT_FALSE(dialogs()->isDialogOpen());

    // Linked to the spa's own dialog layer all the same: an offer opens its dialog.
    videoAd()->showVideoAd();
    EXPECT_TRUE(dialogs()->isDialogOpen());
    EXPECT_EQ(dialogs()->currentDialogTag(), DialogHelper::kWatchVideoDialog);
}

TEST_F(SpaSetUpTest, TheBlinkingIsTwoSecondsThenSixFrames) {
    openSpa();
    engine::Sprite* eyes = onGirl("blinking eyes");
    ASSERT_NE(eyes, nullptr);
    EXPECT_GT(eyes->runningActionCount(), 0u);
    EXPECT_TRUE(showsPicture(eyes, "Makeup/Girls/Eyes/1/eyes1.png"));
    wait(0.8 + 0.25);  // 2.0 s after creation plus two and a half frames of 0.1 s
    EXPECT_TRUE(showsPicture(eyes, "Makeup/Girls/Eyes/1/eyes3.png"));
}

TEST_F(SpaSetUpTest, ALaterEntryLoadsTheToolSoundsAgainWithoutPlayingThem) {
    Spa& s = openSpa();
    clearRecords();
    s.onEnterTransitionDidFinish();
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_TRUE(takesTouches());
}

TEST_F(SpaSetUpTest, OnlyResponseCode2000AndTheRewardReloadTheFruitTable) {
    Spa& s = openSpa();
    engine::TableView* table = sideTable();
    ASSERT_NE(table, nullptr);
    auto firstThumbnail = [&] { return table->cellAtIndex(0)->children().front().get(); };
    float scale = firstThumbnail()->scale();
    firstThumbnail()->setScale(3);
    s.receiveResponse(7);
    EXPECT_FLOAT_EQ(firstThumbnail()->scale(), 3);
    s.receiveResponse(2000);
    EXPECT_FLOAT_EQ(firstThumbnail()->scale(), scale);
    firstThumbnail()->setScale(3);
    s.unlockItem();
    EXPECT_FLOAT_EQ(firstThumbnail()->scale(), scale);
}

TEST_F(SpaSetUpTest, TheScreenGraphOpensTheSpaAndItsHomeAndBackKeyOfferTheMainMenu) {
    run(screens::spaScene());
    wait(1.3);
    Spa& s = spa();
    EXPECT_EQ(s.createScene()->children().size(), 1u);
    // Home, from the fan-out menu: the main-menu dialog over the spa.
    s.getSettingsButton()->homeButtonClicked();
    frame();
    EXPECT_TRUE(dialogs()->isMainMenuDialogShown());
    EXPECT_TRUE(contains(analytics(), "HomeDialog Button Clicked"));
    // While a dialog is open the spa takes no swipe.
    swipeBar(-200);
    wait(0.4);
    EXPECT_EQ(s.getCurrentPage(), 1);
}

TEST_F(SpaSetUpTest, TheBackKeyOffersTheMainMenuDialog) {
    openSpa();
    pressBack();
    frame();
    EXPECT_TRUE(dialogs()->isMainMenuDialogShown());
}

// A broken catalogue costs its overlays or tools and says so; the rest of the spa works.
TEST_F(SpaSetUpTest, BrokenCataloguesAreLoggedAndTheSpaStillWorks) {
    quietLog();
    struct Case {
        const char* name;
        const char* file;
        std::string text;
        const char* logged;
    };
    const Case cases[] = {
        {"missing", "SpaItems.plist", "", "cannot be read"},
        {"not a list", "SpaItems.plist", plist("<dict/>"), "not a list"},
        {"entry not a dictionary", "SpaItems.plist", plist("<array><string>x</string></array>"),
         "not a dictionary"},
        {"bar not a list", "SpaBarItems.plist", plist("<string>x</string>"), "no tools"},
        {"bar page out of range", "SpaBarItems.plist",
         plist("<array><array><dict><key>Image</key><string>Spa/shower.png</string>"
               "<key>Tag</key><integer>2</integer><key>Page Number</key><integer>9</integer>"
               "</dict></array></array>"),
         "no page 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useCatalogue(c.file, c.text);
        size_t before = spaLog().size();
        Spa& s = openSpa();
        std::vector<std::string> lines = spaLog();
        lines.erase(lines.begin(), lines.begin() + long(before));
        EXPECT_TRUE(anyContains(lines, c.logged));
        // Swiping still works, and page 7 is still reached.
        for (int i = 0; i < 6; ++i) {
            swipeBar(-200);
            wait(0.4);
        }
        EXPECT_EQ(s.getCurrentPage(), 7);
        EXPECT_TRUE(s.getSettingsButton()->nextMenu()->isVisible());
        restoreCatalogues();
    }
}

}  // namespace
}  // namespace spa_test
