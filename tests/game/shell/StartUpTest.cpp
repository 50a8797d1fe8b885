/*
 * Checks the way from the native entry point through launch and splash to the main menu. Most
 * tests build a GameApplication on the fixture's context, call onLaunched() and then let frames or
 * seconds pass before reading the screen, the stored values and the recorded music calls. Values
 * that launch must change are set to something else beforehand, so a pass cannot come from a
 * default. A second fixture repeats the route with no artwork.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/NativeEntry.h"
#include "engine/base/Log.h"
#include "engine/core/Context.h"
#include "engine/core/Platform.h"
#include "engine/files/FileSystem.h"
#include "engine/scene/Director.h"
#include "game/shell/GameApplication.h"
#include "tests/game/support/GameFixture.h"

namespace {

using game_test::GameFixture;
using Strings = std::vector<std::string>;

class StartUpTest : public GameFixture {};

TEST_F(StartUpTest, NativeEntryLogsOnceUnderMainAndHandsOutTheApplication) {
    std::vector<std::string> lines;
    // Only lines tagged "main" are kept, reduced to their level, so the one comparison below
    // checks both how many there were and that the level was Debug.
    ctx().log().addSink([&](engine::LogLevel level, std::string_view tag, std::string_view) {
        if (tag == "main") lines.push_back(level == engine::LogLevel::Debug ? "debug" : "other");
    });
    engine::Application* first = glamNativeInit();
    // The cast gives null for a null pointer as well as for another kind of application, so this
    // covers both.
    ASSERT_NE(dynamic_cast<GameApplication*>(first), nullptr);
    EXPECT_EQ(lines, Strings{"debug"});

    // Each of the seven starting values differs from the one expected below, so a field that
    // configureSurface left alone would fail the comparison.
    engine::SurfaceAttributes attributes{.redBits = 5,
                                         .greenBits = 6,
                                         .blueBits = 5,
                                         .alphaBits = 0,
                                         .depthBits = 16,
                                         .stencilBits = 0,
                                         .samples = 4};
    first->configureSurface(attributes);
    EXPECT_EQ(attributes, (engine::SurfaceAttributes{8, 8, 8, 8, 24, 8, 0}));
}

// A photo save cut short by a kill leaves its temporary file beside the photo; the next launch
// removes it, and keeps the photo that was whole.
TEST_F(StartUpTest, LaunchRemovesWhatAnUnfinishedPhotoSaveLeft) {
    const std::filesystem::path dir = ctx().files().writableDir();
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the launch looks at them.
    std::ofstream(dir / "PhotoKeepsake.jpg.tmp") << "half a picture";
    std::ofstream(dir / "PhotoKeepsake.jpg") << "a whole picture";
    GameApplication app;
    ASSERT_TRUE(app.onLaunched());
    EXPECT_FALSE(std::filesystem::exists(dir / "PhotoKeepsake.jpg.tmp"));
    EXPECT_TRUE(std::filesystem::exists(dir / "PhotoKeepsake.jpg"));
}

TEST_F(StartUpTest, LaunchMakesTheViewAndRunsTheSplashAtSixtyFramesASecond) {
    store("Was In GamePlay", true);  // left over from the last session
    store("MfxOff", true);
    GameApplication app;
    // A wrong interval is set first, so the 1/60 found below must have been set by the launch.
    ctx().director().setAnimationInterval(0.5);
    ASSERT_TRUE(app.onLaunched());
    frame();

    EXPECT_EQ(ctx().platform().viewName(), "GlamParlor");
    EXPECT_DOUBLE_EQ(ctx().director().animationInterval(), 1.0 / 60);
    EXPECT_EQ(screenName(), "SplashScene");
    EXPECT_EQ(lastSceneChange(), "none 0 SplashScene");
    EXPECT_FALSE(storedBool("Was In GamePlay"));
    // The two checks together tell a false that was written from a key that was never stored.
    EXPECT_TRUE(isStored("HasPlayed"));
    EXPECT_FALSE(storedBool("HasPlayed"));
    // The launch sound plays even with music switched off, once, not looping.
    ASSERT_FALSE(records("music").empty());
    EXPECT_EQ(records("music").front()["file"], "mfx/load.mp3");
    EXPECT_EQ(records("music").front()["loop"], false);
    EXPECT_EQ(audio().musicTrack(), "mfx/load.mp3");
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(StartUpTest, SplashGivesWayToTheMainMenuAfterFourAndAHalfSeconds) {
    GameApplication app;
    ASSERT_TRUE(app.onLaunched());
    // The change is due at 4.5 seconds, so 4.4 is just before it and 4.6 just after.
    wait(4.4);
    EXPECT_EQ(screenName(), "SplashScene");
    wait(0.2);
    EXPECT_EQ(screenName(), "MainMenu");
    EXPECT_EQ(lastSceneChange(), "fade 1 MainMenu");
}

TEST_F(StartUpTest, TheLogoBouncesInToTheAverageScale) {
    GameApplication app;
    ASSERT_TRUE(app.onLaunched());
    frame();
    // The logo is found by the picture it shows. The pointer does not own the node, which is fine
    // here because the half second waited below ends long before the splash is replaced.
    const engine::Node* logo = nullptr;
    for (const auto& child : screen()->children()) {
        if (shows(child.get(), "Splash/logo.png")) logo = child.get();
    }
    ASSERT_NE(logo, nullptr);
    EXPECT_LT(logo->scale(), 0.5f);
    wait(0.5);
    // The width gives 1080 / 640 = 1.6875 and the height 1920 / 960 = 2, so the logo rests at
    // their average, 1.84375.
    EXPECT_FLOAT_EQ(logo->scale(), (1080.0f / 640 + 1920.0f / 960) / 2);
}

TEST_F(StartUpTest, BackgroundFreezesTheGameAndForegroundResumesWhereItStopped) {
    GameApplication app;
    ASSERT_TRUE(app.onLaunched());
    wait(2.0);
    app.onBackground();
    wait(10.0);  // frames asked for while away do nothing
    EXPECT_EQ(screenName(), "SplashScene");
    app.onForeground();
    // 2.0 seconds before leaving and 2.4 after returning make 4.4, still short of the 4.5 the
    // splash lasts. Had the ten seconds away counted, the menu would already be up.
    wait(2.4);
    EXPECT_EQ(screenName(), "SplashScene");
    wait(0.2);
    EXPECT_EQ(screenName(), "MainMenu");
}

TEST_F(StartUpTest, AnExistingViewIsKept) {
    ASSERT_TRUE(ctx().platform().createView("Host"));
    GameApplication app;
    ASSERT_TRUE(app.onLaunched());
    EXPECT_EQ(ctx().platform().viewName(), "Host");
}

// Artwork that cannot be loaded leaves its sprites absent; the screens still flow.
class NoArtTest : public GameFixture {
protected:
    NoArtTest() : GameFixture({640, 960}, game_test::emptyArt()) {}
};

TEST_F(NoArtTest, TheGameStillReachesTheMainMenu) {
    GameApplication app;
    ASSERT_TRUE(app.onLaunched());
    wait(4.6);
    EXPECT_EQ(screenName(), "MainMenu");
    // The menu's buttons have no pictures and take no tap; the back key still opens exit.
    tapAt(530, 226);
    wait(1.0);
    EXPECT_EQ(screenName(), "MainMenu");
    pressBack();
    // The list must hold exactly this one sound, so it also shows that the tap above asked for
    // none.
    EXPECT_EQ(effectsAsked(), std::vector<std::string>{"mfx/diapop.mp3"});
}

}  // namespace
