/*
 * Checks the loading screen, which swaps the banner for a native ad, waits four seconds and fades
 * to the screen its code selects. The tests run it through the fixture, advance time with wait()
 * and read the recorded bridge calls. The picture stepping and the custom banner are called
 * directly, without the timer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/shell/Loading.h"
#include "tests/game/support/GameFixture.h"

namespace {

using game_test::GameFixture;
using Strings = std::vector<std::string>;

class LoadingTest : public GameFixture {};

TEST_F(LoadingTest, EachCodeLeadsToItsScreenAfterFourSeconds) {
    struct Case {
        int code;
        const char* next;
    };
    // Codes 1 and 2 have their own targets; 3 and any unknown code tried here, even a negative
    // one, end at the main menu.
    const Case cases[] = {{1, "Selection"}, {2, "Makeup"},    {3, "MainMenu"},
                          {0, "MainMenu"},  {-1, "MainMenu"}, {7, "MainMenu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        clearRecords();
        run(Loading::scene(c.code));
        frame();
        auto* loading = screenAs<Loading>();
        ASSERT_NE(loading, nullptr);
        EXPECT_EQ(loading->nextSceneCode(), c.code);
        EXPECT_EQ(methods(), (Strings{"hideBannerAd", "showNativeAd"}));
        wait(3.9);
        EXPECT_EQ(screenName(), "Loading");
        // Marks the end of the log, so methods(before) returns just the calls made from the change
        // onwards. With the 3.9 seconds above, the last 0.1 completes the four.
        size_t before = recordCount();
        wait(0.1);
        EXPECT_EQ(screenName(), c.next);
        EXPECT_EQ(lastSceneChange(), std::string("fade 0.5 ") + c.next);
        // The ads are switched back before the next screen asks for its own.
        Strings after = methods(before);
        ASSERT_GE(after.size(), 2u);
        EXPECT_EQ(after[0], "dismissNativeAd");
        EXPECT_EQ(after[1], "showBannerAd");
    }
}

TEST_F(LoadingTest, ShowsItsFirstPictureForTheWholeWait) {
    run(Loading::scene(1));
    frame();
    const engine::Node* picture = nullptr;
    for (const auto& child : screen()->children()) {
        if (shows(child.get(), "Loading Scene/Loading1.png")) picture = child.get();
    }
    ASSERT_NE(picture, nullptr);
    // Stops short of the four seconds, while the loading screen and so the picture pointer are
    // still alive.
    wait(3.9);
    EXPECT_TRUE(shows(picture, "Loading Scene/Loading1.png"));
}

TEST_F(LoadingTest, TheUnrunAnimationStepsOneToFourThenCyclesFromTwo) {
    run(Loading::scene(1));
    frame();
    auto* loading = screenAs<Loading>();
    ASSERT_NE(loading, nullptr);
    // Relies on the picture being the last child added.
    const engine::Node* picture = loading->children().back().get();
    // The first call shows picture 1 again; after 4 the sequence wraps to 2, never back to 1.
    for (int expected : {1, 2, 3, 4, 2, 3, 4, 2}) {
        loading->loadingAnimation();
        EXPECT_TRUE(shows(picture, "Loading Scene/Loading" + std::to_string(expected) + ".png"))
            << expected;
    }
}

TEST_F(LoadingTest, TheCustomBannerShowsOnlyOnTheWayBackToTheMenu) {
    for (int code : {1, 2, 3}) {
        run(Loading::scene(code));
        frame();
        auto* loading = screenAs<Loading>();
        ASSERT_NE(loading, nullptr);
        size_t children = loading->childCount();
        // Entering the screen already sent hideBannerAd, which would otherwise be counted as the
        // custom banner's own call.
        clearRecords();
        loading->showCustomBanner();
        bool shown = code == 3;
        EXPECT_EQ(loading->childCount(), children + (shown ? 1 : 0)) << code;
        EXPECT_EQ(methods(), shown ? Strings{"hideBannerAd"} : Strings{}) << code;
    }
}

}  // namespace
