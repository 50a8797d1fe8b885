/*
 * Plays the character choice screen through simulated taps, frames and passing time, and checks
 * what it stores, plays, shows and which screen follows. A test calls open(), which runs a new
 * Selection scene and lets one frame pass, then acts and reads the result from the fixture's
 * records and stored values. The waits within a test add up, so changing one shifts the moment of
 * the checks after it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/Menu.h"
#include "game/dialogs/DialogHelper.h"
#include "game/shell/Loading.h"
#include "game/shell/Selection.h"
#include "tests/game/support/GameFixture.h"

namespace {

using game_test::GameFixture;
using Strings = std::vector<std::string>;

class SelectionTest : public GameFixture {
protected:
    Selection& open() {
        run(Selection::scene());
        frame();
        auto* selection = screenAs<Selection>();
        EXPECT_NE(selection, nullptr);
        return *selection;
    }
};

// The number counts from 1: it is the value expected under "Caharacter", and number - 1 is her
// place among the menu's items.
struct Girl {
    int number;
    float x, y;  // where she stands on the reference screen
    const char* laugh;
};

TEST_F(SelectionTest, TappingAGirlStoresHerAndLeavesThroughLoadingASecondLater) {
    for (Girl girl : {Girl{1, 200, 597, "mfx/laugh1.mp3"}, Girl{2, 370, 312, "mfx/laugh2.mp3"}}) {
        SCOPED_TRACE(girl.number);
        Selection& selection = open();
        // Cleared after opening, so that only what the tap causes is compared below.
        clearRecords();
        tapAt(girl.x, girl.y);
        EXPECT_EQ(storedInt("Caharacter"), girl.number);
        EXPECT_EQ(effectsPlayed(), Strings{girl.laugh});
        EXPECT_FALSE(selection.charactersMenu()->isEnabled());

        // A second tap within the second does nothing.
        tapAt(570 - girl.x, 909 - girl.y);
        // Subtracting from 570 and 909 swaps the two girls (200 + 370 and 597 + 312), so the tap
        // after girl 1 lands at 370, 312 on girl 2. The stored number must still be the first
        // choice.
        EXPECT_EQ(storedInt("Caharacter"), girl.number);
        EXPECT_EQ(effectsPlayed().size(), 1u);

        // The picked girl steps forward and stays so; the other keeps her size.
        wait(0.3);
        auto cards = selection.charactersMenu()->items();
        ASSERT_EQ(cards.size(), 2u);
        engine::MenuItem* picked = cards[girl.number - 1];
        // For girl 1 this is item 2 - 1 = 1, for girl 2 it is item 0.
        engine::MenuItem* other = cards[2 - girl.number];
        // Comparing the two scales cancels a scale that both cards share.
        EXPECT_NEAR(picked->scale() / other->scale(), 1.12f, 0.01f);

        wait(0.6);
        // 0.3 + 0.6 seconds have passed since the tap; the next 0.1 completes the second.
        EXPECT_EQ(screenName(), "Selection");
        wait(0.1);
        auto* loading = screenAs<Loading>();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->nextSceneCode(), 2);
        EXPECT_EQ(lastSceneChange(), "none 0 Loading");
    }
}

TEST_F(SelectionTest, WithSoundOffTheChoiceIsStillMadeSilently) {
    store("SfxOff", true);
    open();
    tapAt(370, 312);
    EXPECT_EQ(storedInt("Caharacter"), 2);
    EXPECT_TRUE(effectsPlayed().empty());
    wait(1.0);
    EXPECT_EQ(screenName(), "Loading");
}

TEST_F(SelectionTest, AsksForAnInterstitialOnlyAfterGameplay) {
    for (bool second : {false, true}) {
        store("2nd Session", second);
        // Cleared before opening, unlike in the tap test, because the calls made while the screen
        // opens are the ones compared.
        clearRecords();
        open();
        Strings expected =
            second ? Strings{"showAdMobInterstitial", "showBannerAd"} : Strings{"showBannerAd"};
        EXPECT_EQ(methods(), expected);
    }
}

TEST_F(SelectionTest, OneGirlWigglesEverySecondAndTheWigglesNeverOverlap) {
    Selection& selection = open();
    auto girls = selection.charactersMenu()->items();
    ASSERT_EQ(girls.size(), 2u);
    std::set<size_t> wiggled;
    wait(1.0 - 1.0 / 60);  // the first wiggle is asked for one second in
    // The waits of 0.3, 0.5 and 0.2 make each round one second long, so a round looks 0.3 and 0.8
    // seconds after its wiggle was due.
    for (int second = 1; second <= 12; ++second) {
        wait(0.3);  // in the middle of a wiggle
        int moving = 0;
        for (size_t i = 0; i < girls.size(); ++i) {
            if (girls[i]->runningActionCount() > 0) {
                ++moving;
                wiggled.insert(i);
            }
        }
        EXPECT_EQ(moving, 1) << "second " << second;
        wait(0.5);  // it has ended before the next one starts
        for (auto* g : girls) EXPECT_EQ(g->runningActionCount(), 0u) << "second " << second;
        wait(0.2);
    }
    EXPECT_EQ(wiggled.size(), 2u);  // both girls get their turn over a dozen seconds
    // A finished wiggle leaves the card turned to -1, not back at 0.
    for (size_t i : wiggled) EXPECT_FLOAT_EQ(girls[i]->rotation(), -1);
}

TEST_F(SelectionTest, TheBackKeyDoesNothingHere) {
    Selection& selection = open();
    pressBack();
    EXPECT_FALSE(selection.dialogHelper()->isDialogOpen());
    EXPECT_TRUE(effectsAsked().empty());
    EXPECT_EQ(screenName(), "Selection");
}

TEST_F(SelectionTest, BackClickedReturnsToTheMainMenuWithAClick) {
    Selection& selection = open();
    selection.backClicked();
    frame();
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    EXPECT_EQ(screenName(), "MainMenu");
}

}  // namespace
