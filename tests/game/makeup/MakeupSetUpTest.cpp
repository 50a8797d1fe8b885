// Creating the makeup scene: what it stores, asks for and plays, in order; the girl as the
// settings name her; the intro slide; catalogues that do not hold together.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/files/SettingsStore.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/dialogs/DialogHelper.h"
#include "game/menu/SettingsButton.h"
#include "tests/game/makeup/MakeupFixture.h"

namespace makeup_test {
namespace {

using Strings = std::vector<std::string>;
constexpr engine::Color3B kGrey{166, 166, 166};

class MakeupSetUpTest : public MakeupFixture {};

// Kinds and keys of the records, e.g. "setting Scene", "bridge showBannerAd", "music play".
Strings timeline(const std::vector<engine::EventLog::Record>& records) {
    Strings out;
    for (const auto& r : records) {
        std::string kind = r["kind"].get<std::string>();
        if (kind == "setting")
            out.push_back("setting " + r["key"].get<std::string>());
        else if (kind == "bridge")
            out.push_back("bridge " + r["method"].get<std::string>());
        else if (kind == "effect" && r["action"] == "preload")
            out.push_back("preload");
        else if (kind == "music" && r["action"] == "play")
            out.push_back("music " + r["file"].get<std::string>());
    }
    return out;
}

TEST_F(MakeupSetUpTest, StoresAsksPreloadsAndPlaysInOrder) {
    open(false);
    Strings seen = timeline(ctx().events().records());
    auto at = [&](const std::string& what) {
        for (size_t i = 0; i < seen.size(); ++i)
            if (seen[i] == what) return int(i);
        ADD_FAILURE() << "missing " << what;
        return -1;
    };
    EXPECT_LT(at("setting Scene"), at("preload"));
    EXPECT_LT(at("preload"), at("bridge showAdMobInterstitial"));
    EXPECT_LT(at("bridge showAdMobInterstitial"), at("bridge showBannerAd"));
    EXPECT_LT(at("bridge showBannerAd"), at("setting Was In GamePlay"));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "preload"), 18);
    EXPECT_EQ(ctx().settings().getString("Scene", ""), "Makeup");
    EXPECT_TRUE(storedBool("Was In GamePlay"));
    // Music starts with the intro, once the scene is on show.
    EXPECT_EQ(musicActions(), Strings{"play mfx/gp.mp3"});
}

TEST_F(MakeupSetUpTest, TheIntroBringsPageOneInAndTouchesAreOnThroughout) {
    Makeup& m = open(false);
    float w = ctx().director().windowSize().width;
    // Page 13 on show (the intro has run for one frame).
    EXPECT_NEAR(m.toolBar().bottomBar()->position().x, -12 * w, w / 2);
    EXPECT_TRUE(takesTouches());
    wait(1.3);
    EXPECT_FLOAT_EQ(m.toolBar().bottomBar()->position().x, 0);
    EXPECT_EQ(m.currentPage(), 1);
    const auto& dots = m.toolBar().pageDots();
    ASSERT_EQ(dots.size(), 14u);
    for (size_t i = 0; i < dots.size(); ++i) {
        engine::Color3B expected = i == 0 ? engine::Color3B::white() : kGrey;
        EXPECT_EQ(dots[i]->color(), expected) << "dot " << i + 1;
    }
    // Page i is centred one screen width after page i - 1.
    for (int page = 1; page <= 14; ++page)
        EXPECT_FLOAT_EQ(m.toolBar().page(page)->position().x, w / 2 + w * float(page - 1));
    EXPECT_EQ(m.toolBar().page(0), nullptr);
    EXPECT_EQ(m.toolBar().page(15), nullptr);
    EXPECT_NE(dynamic_cast<DialogHelper*>(m.childByTag(777)), nullptr);
}

TEST_F(MakeupSetUpTest, TheGirlIsTheStoredOneOrGirlOne) {
    struct Case {
        const char* name;
        int stored;  // 0: unset; -1: a text
        int girl;
    };
    const Case cases[] = {{"unset", 0, 1},
                          {"girl 2", 2, 2},
                          {"girl 3", 3, 3},
                          {"too big", 4, 1},
                          {"negative", -3, 1},
                          {"text", -1, 1},
                          {"the largest int", std::numeric_limits<int>::max(), 1},
                          {"the smallest int", std::numeric_limits<int>::min(), 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored == -1)
            ctx().settings().setString("Caharacter", "two");
        else if (c.stored != 0)
            store("Caharacter", c.stored);
        Makeup& m = open(false);
        std::string n = std::to_string(c.girl);
        EXPECT_TRUE(showsPicture(m.getItem(101), "Makeup/Girls/Body/" + n + ".png"));
        EXPECT_TRUE(showsPicture(eyebrows(), "Makeup/Girls/Eyebrows/" + n + ".png"));
        // The body's table selection is the girl shown, so picking another girl changes her.
        EXPECT_EQ(m.getItemNode(101)->getSelectedSubItemNum(), c.girl);
        bool secondGirl = c.girl == 2;
        EXPECT_EQ(showsPicture(m.getItem(104), "Makeup/Eyes/Pngs/3.png"), c.girl >= 2);
        EXPECT_EQ(showsPicture(m.getItem(117), "Makeup/Hair/Pngs/3.png"), secondGirl);
        // Girl 3 starts with the eyes and hair a girl change gives her, not girl 1's.
        EXPECT_EQ(showsPicture(m.getItem(117), "Makeup/Girls/Hair/3.png"), c.girl == 3);
    }
}

// Every restart makes a new scene; the old one and everything it made go. On a small screen,
// since each cross-fade draws both scenes whole into screen-sized textures.
class MakeupRestartTest : public MakeupFixture {
protected:
    MakeupRestartTest() : MakeupFixture({320, 480}) {}
};

TEST_F(MakeupRestartTest, RestartsLeaveAsManyNodesAndTexturesAsOne) {
    auto restart = [this] {
        dialogHelper()->restartClicked();
        wait(1.5);
        ASSERT_EQ(screenName(), "Makeup");
        // Paint a little, so the scene's layers hold something.
        scene().showPage(3);
        scene().enableTouch();
        stroke(centreOf(scene().getItem(101)), centreOf(scene().getItem(101)) + ref(40, 0));
    };
    open();
    restart();
    int64_t nodes = ctx().liveNodes(), textures = ctx().liveTextures();
    size_t cached = ctx().textures().bytes();
    for (int i = 0; i < 10; ++i) restart();
    EXPECT_EQ(ctx().liveNodes(), nodes);
    EXPECT_EQ(ctx().liveTextures(), textures);
    EXPECT_EQ(ctx().textures().bytes(), cached);
}

// Catalogues the shipped game never has: the scene is still built and answers touches.
TEST_F(MakeupSetUpTest, CataloguesThatDoNotHoldTogetherLeaveAWorkingScene) {
    struct Case {
        const char* name;
        std::string items;
        std::string erasers;
        std::string dressing;
    };
    const std::string noGirl = plist(
        "<array><dict><key>Item Code</key><integer>110</integer>"
        "<key>Parent Code</key><integer>555</integer>"
        "<key>Page Number</key><integer>20</integer>"
        "<key>Subitems Count</key><integer>2</integer>"
        "<key>Subitems Name Prefix</key><string>Makeup/Glasses/</string>"
        "<key>Applier Name</key><string>Makeup/Tools/glassescase.png</string></dict></array>");
    const std::string badEraser = plist(
        "<array><dict><key>Image Name</key><string>Makeup/Erasers/eraser1.png</string>"
        "<key>Page Number</key><integer>0</integer></dict>"
        "<dict><key>Image Name</key><string>Makeup/none.png</string>"
        "<key>Page Number</key><integer>1</integer></dict></array>");
    // A dress whose parent is not there and whose page is not on the bar, after an entry
    // that is not a dictionary.
    const std::string lostDress = plist(
        "<array><string>not an entry</string><dict><key>Item Code</key><integer>350</integer>"
        "<key>isReplaceable</key><true/><key>Parent Code</key><integer>101</integer>"
        "<key>Page Number</key><integer>15</integer>"
        "<key>Subitems Count</key><integer>2</integer>"
        "<key>Subitems Name Prefix</key><string>Makeup/Dress/</string>"
        "<key>Applier Name</key><string>Makeup/Tools/glassescase.png</string></dict></array>");
    const Case cases[] = {
        {"empty", plist("<array/>"), plist("<array/>"), plist("<array/>")},
        {"unreadable", "not a property list", "<plist><array><dict>", "not a property list"},
        {"no girl, unknown parent, page outside the bar", noGirl, badEraser, lostDress},
    };
    quietLog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useCatalogue("MakeupItemsList.plist", c.items);
        useCatalogue("MakeupEraserList.plist", c.erasers);
        useCatalogue("DressingItemsList.plist", c.dressing);
        Makeup& m = open();
        EXPECT_EQ(m.getItem(101), nullptr);
        EXPECT_EQ(eyebrows(), nullptr);
        for (int page = 1; page <= 14; ++page)
            EXPECT_EQ(m.toolBar().page(page)->childCount(), 0u) << "page " << page;
        if (MakeupNode* glasses = m.getItemNode(110)) {
            // Its look went to the layer, its tool nowhere.
            auto* item = dynamic_cast<MakeupItem*>(glasses);
            ASSERT_TRUE(item && item->getItemSprite());
            EXPECT_EQ(item->getItemSprite()->parent(), &m);
            EXPECT_EQ(item->getApplier(), nullptr);
            // The dress went to the dressing layer, its button nowhere.
            auto* dress = dynamic_cast<DressingItem*>(m.getItemNode(350));
            ASSERT_TRUE(dress && dress->getItemSprite());
            EXPECT_EQ(dress->getItemSprite()->parent(), dressingLayer());
            EXPECT_EQ(dress->getApplier(), nullptr);
        } else {
            EXPECT_EQ(m.numberOfCells(*m.toolBar().sideTable()), 0u);
        }
        // No item is current without items: a reward finds nothing to unlock, and says so.
        Strings said;
        int sink =
            ctx().log().addSink([&](engine::LogLevel, std::string_view tag, std::string_view text) {
                if (tag == "makeup") said.emplace_back(text);
            });
        m.unlockItem();
        ctx().log().removeSink(sink);
        bool noItem = m.getItemNode(110) == nullptr;
        EXPECT_EQ(std::count(said.begin(), said.end(), "a reward with no item to unlock"),
                  noItem ? 1 : 0);
        m.showSubItems(101);
        swipeBar(-100);
        wait(0.5);
        EXPECT_EQ(m.currentPage(), 2);
        stroke(ref(320, 40), ref(320, 500));
        EXPECT_TRUE(takesTouches());
        // The final screen is still reached, and left.
        goToPage(13);
        m.showNextPage();
        wait(4.1);
        EXPECT_EQ(storedInt("FinalSceneCount"), 1);
        settingsButton()->pressNextButton();
        wait(4.6);
        EXPECT_EQ(m.currentPage(), 13);
        EXPECT_TRUE(takesTouches());
    }
}

}  // namespace
}  // namespace makeup_test
