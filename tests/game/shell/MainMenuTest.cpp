/*
 * Opens the main menu on a test engine, plays a visitor by storing settings, tapping at fixed
 * points and letting time pass, and checks the outcome. What is checked comes from the recorded
 * events, the settings, the audio state and the pictures shown on the buttons. Settings must be in
 * place before the menu opens, since it chooses its ads, music and button pictures from them on
 * the way in. The rate dialog comes 0.1 s later, so tests about it wait after opening.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/base/ValueJson.h"
#include "engine/files/Plist.h"
#include "engine/files/SettingsStore.h"
#include "engine/input/InputDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/MenuItemSprite.h"
#include "game/dialogs/DialogHelper.h"
#include "game/shell/MainMenu.h"
#include "tests/game/shell/ScreenQueries.h"
#include "tests/game/support/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using game_test::GameFixture;
using Json = engine::EventLog::Record;
using Strings = std::vector<std::string>;

class MainMenuTest : public GameFixture {
protected:
    // Steps one frame before asking for the screen, but does not wait for the delayed rate offer;
    // a test that needs it waits by itself.
    MainMenu& open() {
        run(MainMenu::scene());
        frame();
        auto* menu = screenAs<MainMenu>();
        EXPECT_NE(menu, nullptr);
        return *menu;
    }
    // The index is the place in the screen's first menu: 1 is the music switch and 2 the sound
    // switch. An item of another class gives null from the cast.
    engine::MenuItemSprite* button(MainMenu& menu, size_t index) {
        return dynamic_cast<engine::MenuItemSprite*>(
            game_test::firstMenu(&menu)->items().at(index));
    }
    // Both pictures of a switch.
    void expectSwitchShows(engine::MenuItemSprite* item, const std::string& path) {
        EXPECT_TRUE(shows(item->normalImage(), path)) << path;
        EXPECT_TRUE(shows(item->selectedImage(), path)) << path;
    }
};

TEST_F(MainMenuTest, FirstVisitAsksForTheAppOpenAdAndOffersNoRating) {
    MainMenu& menu = open();
    EXPECT_EQ(methods(), (Strings{"loadAdMobBanner", "showBannerAd", "logEvent", "showAppOpenAd"}));
    EXPECT_EQ(analytics(), Strings{"MainMenu"});
    // The key must exist and hold false: a first visit writes it, and a return from gameplay
    // writes true.
    EXPECT_TRUE(isStored("2nd Session"));
    EXPECT_FALSE(storedBool("2nd Session"));
    EXPECT_EQ(musicActions(), Strings{"play mfx/menu.mp3"});
    EXPECT_TRUE(audio().musicLoops());
    EXPECT_TRUE(audio().isMusicPlaying());

    // Well past the 0.1 s at which a return from gameplay makes its offer, so a missing "MM
    // Dialog" shows that no offer was counted.
    wait(0.5);
    EXPECT_FALSE(menu.dialogHelper()->isDialogOpen());
    EXPECT_FALSE(isStored("MM Dialog"));
    EXPECT_TRUE(effectsAsked().empty());
}

TEST_F(MainMenuTest, ReturnFromGameplayAsksForTheInterstitialAndOffersTheRateDialog) {
    for (bool rated : {false, true}) {
        SCOPED_TRACE(rated ? "already rated" : "not rated yet");
        // Both passes need this stored anew, because the offer clears the mark and raises the
        // count from 2 to 3.
        store("Was In GamePlay", true);
        store("MM Dialog", 2);
        store("Rate us", rated);
        clearRecords();
        MainMenu& menu = open();
        EXPECT_EQ(methods(), (Strings{"loadAdMobBanner", "showBannerAd", "logEvent",
                                      "showAdMobInterstitial"}));
        EXPECT_EQ(lastParams("showAdMobInterstitial"), (Json{{"Ad Num", 0}}));
        EXPECT_TRUE(storedBool("2nd Session"));
        EXPECT_TRUE(storedBool("Was In GamePlay"));  // until the offer 0.1 s later

        wait(0.1);
        EXPECT_FALSE(storedBool("Was In GamePlay"));
        EXPECT_EQ(storedInt("MM Dialog"), 3);
        // The rating only withholds the dialog; the count goes up and the mark is cleared in both
        // passes.
        EXPECT_EQ(menu.dialogHelper()->isDialogOpen(), !rated);
        if (!rated) {
            EXPECT_EQ(menu.dialogHelper()->currentDialogTag(), DialogHelper::kRateDialog);
            EXPECT_EQ(effectsPlayed(), Strings{"mfx/diapop.mp3"});
            EXPECT_FLOAT_EQ(audio().musicVolume(), 0.2f);
        }
        wait(1.0);  // offered once only
        EXPECT_EQ(storedInt("MM Dialog"), 3);
    }
}

// The count is read from the settings file, which may hold any integer (and the sanitizer
// build catches an overflow): the largest stays the largest, and one out of an int's range
// reads as none offered yet.
TEST_F(MainMenuTest, TheRateDialogCountAtExtremeStoredValues) {
    constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
    struct Case {
        engine::Value stored;
        int after;
    };
    // The expected value is the stored count plus one, held at kMax: -1 gives 0, and both kMax - 1
    // and kMax give kMax. Whatever does not read as an int, such as the largest int64_t, NaN or
    // "many", counts as 0 and so gives 1.
    const Case cases[] = {
        {engine::Value(int64_t{kMax}), kMax},
        {engine::Value(int64_t{kMax} - 1), kMax},
        {engine::Value(int64_t{kMin}), kMin + 1},
        {engine::Value(int64_t{-1}), 0},
        {engine::Value(std::numeric_limits<int64_t>::max()), 1},
        {engine::Value(std::numeric_limits<int64_t>::min()), 1},
        {engine::Value::fromUnsigned(std::numeric_limits<uint64_t>::max()), 1},
        {engine::Value(std::nan("")), 1},
        {engine::Value(std::string("many")), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::toJson(c.stored).dump());
        engine::Value file;
        file["Was In GamePlay"] = true;
        file["MM Dialog"] = c.stored;
        // The process id keeps test processes running side by side from writing to the same file.
        fs::path path = fs::temp_directory_path() / ("mm-dialog-" + std::to_string(::getpid()));
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before the store on the next line is given its path.
        std::ofstream(path, std::ios::binary) << engine::writePlist(file);
        // Must come before open(), so that the menu finds the gameplay mark and the count in the
        // new store.
        ctx().setSettings(std::make_unique<engine::SettingsStore>(path));
        MainMenu& menu = open();
        wait(0.1);
        EXPECT_EQ(storedInt("MM Dialog"), c.after);
        // Opens for every row, as the file holds no "Rate us" entry.
        EXPECT_TRUE(menu.dialogHelper()->isDialogOpen());
        fs::remove(path);
    }
}

TEST_F(MainMenuTest, MusicSwitchOffAtStartShowsOffKeepsTheTrackPausedAndTurnsOn) {
    store("MfxOff", true);
    MainMenu& menu = open();
    auto* music = button(menu, 1);
    // When the menu opens with music off, the two pictures differ: the selected one shows the
    // opposite state. After a tap both show the same state, which is what expectSwitchShows
    // checks.
    EXPECT_TRUE(shows(music->normalImage(), "MainMenu/mfx-off.png"));
    EXPECT_TRUE(shows(music->selectedImage(), "MainMenu/mfx.png"));
    EXPECT_TRUE(audio().isMusicPaused());
    EXPECT_EQ(audio().musicTrack(), "mfx/menu.mp3");

    clearRecords();
    tapAt(570, 662);
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    EXPECT_FALSE(storedBool("MfxOff"));
    expectSwitchShows(music, "MainMenu/mfx.png");
    EXPECT_EQ(musicActions(), Strings{"play mfx/menu.mp3"});  // from its beginning
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_EQ(records("flush").size(), 1u);

    clearRecords();
    tapAt(570, 662);
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    EXPECT_TRUE(storedBool("MfxOff"));
    expectSwitchShows(music, "MainMenu/mfx-off.png");
    // Switching off here stops the track, where opening the menu with the switch already off
    // leaves it loaded and paused. That is why switching on is a "play" and not a resume.
    EXPECT_EQ(musicActions(), Strings{"stop"});
    EXPECT_EQ(records("flush").size(), 1u);
}

TEST_F(MainMenuTest, SoundSwitchIsSilentGoingOffAndClicksComingOn) {
    MainMenu& menu = open();
    auto* sound = button(menu, 2);
    EXPECT_TRUE(shows(sound->normalImage(), "MainMenu/sfx.png"));

    clearRecords();
    tapAt(570, 559);
    EXPECT_TRUE(storedBool("SfxOff"));
    // The click follows the switch's new value: going off it is not asked for at all, coming on it
    // is heard.
    EXPECT_TRUE(effectsAsked().empty());
    expectSwitchShows(sound, "MainMenu/sfx-off.png");
    EXPECT_EQ(records("flush").size(), 1u);

    clearRecords();
    tapAt(570, 559);
    EXPECT_FALSE(storedBool("SfxOff"));
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    expectSwitchShows(sound, "MainMenu/sfx.png");
    EXPECT_EQ(records("flush").size(), 1u);
}

TEST_F(MainMenuTest, MoreGamesAndPrivacyPolicy) {
    open();
    clearRecords();
    tapAt(570, 456);
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    EXPECT_EQ(methods(), (Strings{"logEvent", "showMoreApps"}));
    EXPECT_EQ(analytics(), Strings{"MoreApps Clicked"});

    clearRecords();
    tapAt(40, 40);  // the button's corner sits at (20, 20)
    EXPECT_EQ(methods(), Strings{"openPrivacyPolicy"});
    EXPECT_EQ(lastParams("openPrivacyPolicy"), Json::object());
    EXPECT_TRUE(effectsAsked().empty());
}

TEST_F(MainMenuTest, PlayLeadsToTheLoadingScreenAndTheMenuLetsGoOfItsChildren) {
    // Holds a reference of its own, so the menu can still be asked for its children after the
    // director has moved on to the next screen.
    engine::Ref<engine::Node> menu(&open());
    clearRecords();
    tapAt(530, 226);
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    EXPECT_EQ(analytics(), Strings{"Play Button Clicked"});
    frame();
    EXPECT_EQ(screenName(), "Loading");
    auto scenes = records("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["transition"], "fade");
    EXPECT_DOUBLE_EQ(scenes[0]["duration"].get<double>(), 0.5);
    // Longer than the 0.5 s fade, during which the menu may still be needed on screen; its
    // children and key listener are checked only after that.
    wait(0.6);  // the fade has ended and the menu has left
    EXPECT_EQ(menu->childCount(), 0u);
    EXPECT_EQ(ctx().input().keyListenerCount(), 0u);  // its back key went with its dialogs
}

TEST_F(MainMenuTest, BackKeyOffersExitAtOnceAndYesEndsTheApplication) {
    MainMenu& menu = open();
    pressBack();
    DialogHelper* dialogs = menu.dialogHelper();
    ASSERT_TRUE(dialogs->isDialogOpen());
    EXPECT_EQ(dialogs->currentDialogTag(), DialogHelper::kExitDialog);
    // Back toggles the dialog: the second press closes it and the third opens it again for the tap
    // on yes.
    pressBack();
    EXPECT_FALSE(dialogs->isDialogOpen());
    pressBack();
    EXPECT_EQ(dialogs->currentDialogTag(), DialogHelper::kExitDialog);
    wait(0.5);  // the buttons have slid in
    engine::Node* dialog = dialogs->childByTag(DialogHelper::kExitDialog);
    ASSERT_NE(dialog, nullptr);
    // The buttons are taken to be the dialog's last child, with yes as item 0; a change in the
    // order in which the dialog adds its parts breaks this lookup.
    auto* buttons = dynamic_cast<engine::Menu*>(dialog->children().back().get());
    ASSERT_NE(buttons, nullptr);
    tapOn(buttons->items().at(0));
    EXPECT_TRUE(ctx().director().hasEnded());
}

TEST_F(MainMenuTest, TheGirlBlinksEveryTwoSecondsAndKeepsTheLastFrame) {
    MainMenu& menu = open();
    const engine::Node* eyes = nullptr;
    for (const auto& child : menu.children()) {
        // The eyes have no tag to look for, so they are found as the first child of the girl's
        // picture. The emptiness check guards front().
        if (shows(child.get(), "MainMenu/girl.png") && !child->children().empty()) {
            eyes = child->children().front().get();
        }
    }
    ASSERT_NE(eyes, nullptr);
    EXPECT_TRUE(shows(eyes, "MainMenu/Eyes/e3.png"));
    // The waits add up to about 2.1, 2.5 and 3.5 s after opening: e3 gives way to e2, then e1, and
    // e1 is still there a second later instead of going back to e3.
    wait(2.1);
    EXPECT_TRUE(shows(eyes, "MainMenu/Eyes/e2.png"));
    wait(0.4);
    EXPECT_TRUE(shows(eyes, "MainMenu/Eyes/e1.png"));
    wait(1.0);
    EXPECT_TRUE(shows(eyes, "MainMenu/Eyes/e1.png"));
}

}  // namespace
