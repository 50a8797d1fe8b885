// The bit that travels from gameplay back through the menus: the main menu asks for an
// interstitial and offers the rate dialog, and the next selection asks for an interstitial.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/Menu.h"
#include "game/dialogs/DialogHelper.h"
#include "game/shell/GameApplication.h"
#include "game/shell/MainMenu.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/TestGameplay.h"

namespace {

using game_test::GameFixture;
using game_test::TestGameplay;
using Strings = std::vector<std::string>;

class ReturnFromGameplayTest : public GameFixture {
protected:
    // Taps button `index` (0 yes, 1 no) of the newest dialog of `layer` once it has slid in.
    void answer(DialogHelper& dialogs, size_t index) {
        wait(0.5);
        ASSERT_FALSE(dialogs.children().empty());
        auto* buttons =
            dynamic_cast<engine::Menu*>(dialogs.children().back()->children().back().get());
        ASSERT_NE(buttons, nullptr);
        tapOn(buttons->items().at(index));
    }
    bool sent(const Strings& methods, const std::string& method) {
        return std::find(methods.begin(), methods.end(), method) != methods.end();
    }
};

TEST_F(ReturnFromGameplayTest, FirstLaunchReachesTheMenuWithSoundOnAndNoSecondSession) {
    GameApplication app;
    ASSERT_TRUE(app.onLaunched());
    wait(5.6);
    ASSERT_EQ(screenName(), "MainMenu");
    EXPECT_FALSE(storedBool("Was In GamePlay"));
    EXPECT_FALSE(storedBool("2nd Session"));
    EXPECT_EQ(audio().musicTrack(), "mfx/menu.mp3");
    EXPECT_TRUE(audio().isMusicPlaying());
    tapAt(530, 226);  // play: the click is heard
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    wait(4.6);
    ASSERT_EQ(screenName(), "Selection");
    EXPECT_FALSE(sent(methods(), "showAdMobInterstitial"));
}

TEST_F(ReturnFromGameplayTest, BackToTheMenuAndOnToSelectionAsksForInterstitials) {
    run(TestGameplay::scene());
    frame();
    auto* gameplay = screenAs<TestGameplay>();
    ASSERT_NE(gameplay, nullptr);
    pressBack();  // the main-menu dialog
    answer(*gameplay->dialogs, 0);
    wait(4.2);  // the loading screen (code 3) and its fade
    ASSERT_EQ(screenName(), "MainMenu");
    EXPECT_TRUE(storedBool("2nd Session"));
    EXPECT_EQ(lastParams("showAdMobInterstitial")["Ad Num"], 0);

    // 0.1 s after it came the menu offers the rate dialog; no closes it.
    wait(0.5);
    auto* menu = screenAs<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(storedBool("Was In GamePlay"));
    EXPECT_EQ(storedInt("MM Dialog"), 1);
    ASSERT_TRUE(menu->dialogHelper()->isDialogOpen());
    EXPECT_EQ(menu->dialogHelper()->currentDialogTag(), DialogHelper::kRateDialog);
    answer(*menu->dialogHelper(), 1);
    EXPECT_FALSE(menu->dialogHelper()->isDialogOpen());

    size_t before = recordCount();
    tapAt(530, 226);
    wait(4.6);
    ASSERT_EQ(screenName(), "Selection");
    Strings after = methods(before);
    ASSERT_GE(after.size(), 2u);
    EXPECT_EQ((Strings{after.end() - 2, after.end()}),
              (Strings{"showAdMobInterstitial", "showBannerAd"}));
}

TEST_F(ReturnFromGameplayTest, RestartingTheApplicationClearsTheGameplayMark) {
    run(TestGameplay::scene());
    frame();
    EXPECT_TRUE(storedBool("Was In GamePlay"));
    GameApplication app;
    ASSERT_TRUE(app.onLaunched());
    frame();
    EXPECT_FALSE(storedBool("Was In GamePlay"));
    wait(5.6);
    EXPECT_FALSE(storedBool("2nd Session"));
    EXPECT_EQ(lastParams("showAppOpenAd"), engine::EventLog::Record::object());
}

}  // namespace
