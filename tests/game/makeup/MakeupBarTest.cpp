// The tools bar's pages, the side bar and its table: swipes, turns, dots, locks, choices,
// the girl change and the unlock.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/Context.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "game/dialogs/DialogHelper.h"
#include "game/services/MultiRes.h"
#include "tests/game/makeup/MakeupFixture.h"

namespace makeup_test {
namespace {

using Strings = std::vector<std::string>;

class MakeupBarTest : public MakeupFixture {
protected:
    float stripX() { return scene().toolBar().bottomBar()->position().x; }
    float pageX(int page) { return scene().toolBar().stripXOf(page); }
    size_t played(const std::string& file) {
        Strings e = effectsPlayed();
        return size_t(std::count(e.begin(), e.end(), file));
    }
    // Taps a tool of the page on show and waits for the side bar.
    void pick(int tag) {
        engine::Node* tool = barNode(tag);
        ASSERT_NE(tool, nullptr) << "no tool " << tag << " on page " << scene().currentPage();
        tapOn(tool);
        wait(0.6);
    }
    engine::TableViewCell* cell(size_t index) {
        return scene().toolBar().sideTable()->cellAtIndex(index);
    }
    void tapCell(size_t index) {
        engine::TableViewCell* c = cell(index);
        ASSERT_NE(c, nullptr) << "cell " << index << " is not in view";
        ASSERT_FALSE(c->children().empty());
        tapOn(c->children().front().get());
        wait(0.2);
    }
};

TEST_F(MakeupBarTest, SwipesTurnFromSixtyUnitsAndNeverPastTheEnds) {
    struct Case {
        int page;
        float dx;  // reference units, negative to the left
        int rests;
    };
    const Case cases[] = {
        {1, -59, 1}, {1, -60, 2}, {1, 60, 1}, {1, 100, 1},  // page 1 does not drag right
        {7, -59, 7}, {7, -60, 8}, {7, 60, 6}, {7, 59, 7},  {13, -59, 13}, {13, 60, 12},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page << ", dx " << c.dx);
        goToPage(c.page);
        clearRecords();
        swipeBar(c.dx);
        wait(0.5);
        EXPECT_EQ(scene().currentPage(), c.rests);
        EXPECT_FLOAT_EQ(stripX(), std::trunc(pageX(c.rests)));
        EXPECT_TRUE(takesTouches());
        Strings sounds = effectsPlayed();
        const Strings expected = c.rests > c.page   ? Strings{"mfx/swipe left.mp3"}
                                 : c.rests < c.page ? Strings{"mfx/swipe right.mp3"}
                                                    : Strings{};
        EXPECT_EQ(sounds, expected);
    }
}

TEST_F(MakeupBarTest, DraggingOnPageOneToTheRightLeavesTheBarWhereItIs) {
    open();
    down(ref(320, 40));
    move(ref(400, 40));
    EXPECT_FLOAT_EQ(stripX(), 0);
    move(ref(250, 40));
    EXPECT_FLOAT_EQ(stripX(), MultiRes::getMultiResX(-70));
    up(ref(250, 40));
}

TEST_F(MakeupBarTest, ASwipeDuringTheIntroRestsOnItsPage) {
    struct Case {
        double after;  // seconds into the 1.2 s intro
        float x, dx;
        int page;
    };
    const Case cases[] = {
        {0.4, 320, -100, 1},   // page 1 is not on screen yet: the intro carries on
        {1.15, 100, -30, 1},   // on page 1, too short: back to page 1
        {1.15, 150, -100, 2},  // on page 1, a turn: page 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        open(false);
        wait(c.after);
        swipeBar(c.dx, c.x);
        wait(1.5);  // longer than the rest of the intro
        EXPECT_EQ(scene().currentPage(), c.page);
        EXPECT_FLOAT_EQ(stripX(), std::trunc(pageX(c.page)));
        EXPECT_TRUE(takesTouches());
    }
}

// Whatever moves the bar last wins, and a slide cut short still ends as a slide.
TEST_F(MakeupBarTest, ANewMoveOfTheBarStopsTheRunningOne) {
    Makeup& m = open();
    m.showNextPage();
    wait(0.1);
    m.setBackBottomBar();  // as a tool leaving the bar does
    EXPECT_FALSE(m.toolBar().isPageSwitching());
    EXPECT_TRUE(takesTouches());
    wait(0.5);
    EXPECT_EQ(m.currentPage(), 2);
    EXPECT_FLOAT_EQ(stripX(), pageX(2));
    EXPECT_EQ(m.toolBar().pageDots()[1]->color(), engine::Color3B::white());
    EXPECT_NE(m.toolBar().pageDots()[0]->color(), engine::Color3B::white());

    // A turn during the intro: the intro would end on page 1 after the turn had ended.
    Makeup& again = open(false);
    wait(0.4);
    again.showNextPage();
    wait(1.5);
    EXPECT_EQ(again.currentPage(), 2);
    EXPECT_FLOAT_EQ(stripX(), std::trunc(pageX(2)));
}

TEST_F(MakeupBarTest, TurnsAtTheEndsOrDuringASlideDoNothing) {
    open();
    clearRecords();
    scene().showPrevPage();  // page 1
    scene().showPage(14);
    scene().showNextPage();
    EXPECT_EQ(scene().currentPage(), 14);
    scene().showPage(5);
    scene().showNextPage();
    scene().showNextPage();  // during the slide
    scene().showPrevPage();
    wait(0.4);
    EXPECT_EQ(scene().currentPage(), 6);
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/swipe left.mp3"});
}

// Out of sight: nothing of what the side bar holds shows at the right edge (the reference
// distance is too short on screens narrower than 2:3).
void expectHidden(const engine::Node& side) {
    float w = engine::Context::current().director().windowSize().width;
    EXPECT_GE(side.position().x, MultiRes::getMultiResX(230));
    for (const auto& child : side.children())
        EXPECT_GE(side.position().x + child->boundingBox().minX(), w) << "a part shows";
}

TEST_F(MakeupBarTest, TheSideBarComesWithVariantsAndGoesWithout) {
    Makeup& m = open();
    engine::Node* side = m.toolBar().sideBarNode();
    pick(101);  // the mirror: three girls
    EXPECT_TRUE(m.toolBar().isSideBarShown());
    EXPECT_FLOAT_EQ(side->position().x, 0);
    EXPECT_EQ(played("mfx/bar.mp3"), 1u);
    EXPECT_EQ(m.numberOfCells(*m.toolBar().sideTable()), 3u);
    pick(101);  // the same plain tool again: the side bar goes
    EXPECT_FALSE(m.toolBar().isSideBarShown());
    expectHidden(*side);

    goToPage(2);
    pick(102);
    clearRecords();
    pick(103);  // no variants: the side bar slides out, and the end of that slide sounds
    expectHidden(*side);
    EXPECT_TRUE(sideTableLists(103));
    EXPECT_EQ(played("mfx/bar.mp3"), 1u);
}

// The mud item (103) has no variants. Picked after the rub-off item (102), the table must
// drop 102's rows, whether the side bar gets away or not: picked while the bar is still
// sliding in, the bar stays, and a row left in it would ask for the mud's thumbnails and
// give the mud a variant it does not have.
TEST_F(MakeupBarTest, AnItemWithoutVariantsEmptiesTheTable) {
    Makeup& m = open();
    goToPage(2);
    for (double pause : {0.6, 0.0}) {
        SCOPED_TRACE(pause);
        pick(102);
        engine::TableView& table = *m.toolBar().sideTable();
        ASSERT_EQ(table.cellsInUse(), 2u);
        engine::Vec2 row = centreOf(cell(1)->children().front().get());
        tapOn(barNode(103));
        wait(pause);
        ASSERT_TRUE(sideTableLists(103));
        EXPECT_EQ(m.numberOfCells(table), 0u);
        EXPECT_EQ(table.cellsInUse(), 0u);
        clearRecords();
        down(row);
        up(row);
        wait(0.2);
        EXPECT_EQ(item(103)->getSelectedSubItemNum(), 1);
        EXPECT_EQ(played("mfx/itemapply.mp3"), 0u);
        wait(0.6);
    }
}

TEST_F(MakeupBarTest, LocksFollowTheItemKindAndGoWithTheUnlock) {
    Makeup& m = open();
    struct Case {
        int page, tag;
        std::vector<size_t> locked;
    };
    const Case cases[] = {{1, 104, {1, 5, 9}},  // not optional, 10 variants
                          {6, 106, {4, 8}},     // optional, 10 variants
                          {1, 101, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        goToPage(c.page);
        pick(c.tag);
        ASSERT_TRUE(sideTableLists(c.tag));
        EXPECT_EQ(lockedCells(), c.locked);
        m.unlockItem();
        EXPECT_TRUE(lockedCells().empty());
    }
}

TEST_F(MakeupBarTest, ALockedCellOffersTheVideoWhoseRewardUnlocksTheItem) {
    Makeup& m = open();
    pick(104);
    clearRecords();
    tapCell(1);
    // The thumbnail bounces, the tap sounds and the offer opens; nothing else changes.
    EXPECT_EQ(effectsPlayed(), (Strings{"mfx/itemapply.mp3", "mfx/diapop.mp3"}));
    EXPECT_EQ(item(104)->getSelectedSubItemNum(), 1);
    EXPECT_TRUE(showsPicture(m.getItem(104), "Makeup/Eyes/Pngs/1.png"));
    DialogHelper* dialogs = dialogHelper();
    ASSERT_TRUE(dialogs->isDialogOpen());
    EXPECT_EQ(dialogs->currentDialogTag(), DialogHelper::kWatchVideoDialog);
    // The dialog's buttons: watch, then no.
    auto offerButton = [&](size_t which) -> engine::MenuItem* {
        wait(0.5);
        engine::Node* dialog = dialogs->childByTag(DialogHelper::kWatchVideoDialog);
        auto* buttons =
            dialog ? dynamic_cast<engine::Menu*>(dialog->children().back().get()) : nullptr;
        return buttons ? buttons->items().at(which) : nullptr;
    };

    // Declined: the locked cell was not chosen, so tapped again it offers the video again
    // (a chosen cell tapped again does nothing).
    tapOn(offerButton(1));
    ASSERT_FALSE(dialogs->isDialogOpen());
    clearRecords();
    tapCell(1);
    EXPECT_EQ(effectsPlayed(), (Strings{"mfx/itemapply.mp3", "mfx/diapop.mp3"}));
    ASSERT_TRUE(dialogs->isDialogOpen());

    // Watch: the first video request goes out; its reward unlocks the current item.
    tapOn(offerButton(0));
    Strings sent = methods();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "showAppLovinVideoAd"), sent.end());
    EXPECT_FALSE(dialogs->isDialogOpen());
    ctx().bridge().queueReply("unlockItem", engine::Value(engine::Value::Map{}));
    frame();
    EXPECT_TRUE(item(104)->getIsUnlocked());
    EXPECT_TRUE(lockedCells().empty());
    tapCell(1);
    EXPECT_TRUE(showsPicture(m.getItem(104), "Makeup/Eyes/Pngs/2.png"));
}

TEST_F(MakeupBarTest, ChoosingGirlThreeChangesHerWholeFace) {
    Makeup& m = open();
    pick(101);
    tapCell(2);
    EXPECT_EQ(storedInt("Caharacter"), 3);
    EXPECT_TRUE(showsPicture(m.getItem(101), "Makeup/Girls/Body/3.png"));
    EXPECT_TRUE(showsPicture(m.getItem(104), "Makeup/Eyes/Pngs/3.png"));
    EXPECT_TRUE(showsPicture(m.getItem(117), "Makeup/Girls/Hair/3.png"));
    EXPECT_TRUE(showsPicture(eyebrows(), "Makeup/Eyebrows/3.png"));
    EXPECT_EQ(m.getItem(117)->zOrder(), 6);
    // The rub-off items are drawn afresh, whole.
    EXPECT_GT(item(102)->getBaseTexture()->readPixels().pixels.size(), 0u);

    // Back to girl 1: a choice that changes the body, since the table knows girl 3 is on.
    tapCell(0);
    EXPECT_EQ(storedInt("Caharacter"), 1);
    EXPECT_TRUE(showsPicture(m.getItem(101), "Makeup/Girls/Body/1.png"));
    EXPECT_TRUE(showsPicture(eyebrows(), "Makeup/Eyebrows/1.png"));
}

TEST_F(MakeupBarTest, GirlOneCanBeChosenWhenTheSecondGirlWasSetUp) {
    store("Caharacter", 2);
    Makeup& m = open();
    pick(101);
    tapCell(0);
    EXPECT_TRUE(showsPicture(m.getItem(101), "Makeup/Girls/Body/1.png"));
    EXPECT_TRUE(showsPicture(m.getItem(104), "Makeup/Eyes/Pngs/1.png"));
    EXPECT_EQ(storedInt("Caharacter"), 1);
}

TEST_F(MakeupBarTest, TheSelectedCellAgainIsIgnoredBelowCode301) {
    Makeup& m = open();
    pick(104);
    m.unlockItem();
    wait(0.1);
    tapCell(2);
    EXPECT_EQ(item(104)->getSelectedSubItemNum(), 3);
    EXPECT_TRUE(showsPicture(m.getItem(104), "Makeup/Eyes/Pngs/3.png"));
    clearRecords();
    tapCell(2);
    EXPECT_TRUE(effectsPlayed().empty());
}

TEST_F(MakeupBarTest, FromCode301TheFirstCellAppliesAgain) {
    useCatalogue("MakeupItemsList.plist",
                 plist("<array><dict><key>Item Code</key><integer>301</integer>"
                       "<key>Page Number</key><integer>1</integer>"
                       "<key>Subitems Count</key><integer>3</integer>"
                       "<key>Subitems Name Prefix</key><string>Makeup/Glasses/</string>"
                       "<key>Thumbnails Name Prefix</key><string>Makeup/Thumbs/Glasses/</string>"
                       "<key>Applier Name</key><string>Makeup/Tools/glassescase.png</string>"
                       "<key>Applier Position</key><string>{320,70}</string></dict></array>"));
    quietLog();
    Makeup& m = open();
    pick(301);
    const std::pair<size_t, size_t> taps[] = {{0, 1}, {0, 1}, {2, 1}, {2, 0}};
    for (auto [index, sounds] : taps) {
        SCOPED_TRACE(index);
        clearRecords();
        tapCell(index);
        EXPECT_EQ(effectsPlayed().size() > 0, sounds > 0);
        EXPECT_EQ(item(301)->getSelectedSubItemNum(), int(index) + 1);
        EXPECT_TRUE(
            showsPicture(m.getItem(301), engine::str("Makeup/Glasses/", index + 1, ".png")));
    }
}

}  // namespace
}  // namespace makeup_test
