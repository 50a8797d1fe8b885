/*
 * Drives the dialogs of a test gameplay screen by back key and by taps, and checks what each step
 * leaves behind: the dialog on top, sounds, music volume, platform calls, analytics and stored
 * flags. The fixture starts the screen and keeps it in one shared reference, through which the
 * helpers find a dialog by tag and tap its first button for yes or its second for no. What the
 * game does is read from records, so they are cleared just before the step under test. Animations
 * and scene changes need a wait or a frame before their results can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "game/dialogs/DialogHelper.h"
#include "game/flow/GameLayer.h"
#include "game/services/MultiRes.h"
#include "game/shell/Loading.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/TestGameplay.h"

namespace {

using game_test::GameFixture;
using Strings = std::vector<std::string>;
using D = DialogHelper;

using game_test::TestGameplay;

class DialogHelperTest : public GameFixture {
protected:
    DialogHelperTest() {
        run(TestGameplay::scene());
        // The frame brings the new screen on before it is looked up.
        frame();
        // The reference keeps the screen usable in tests that go on to another one.
        gameplay = engine::Ref<TestGameplay>(screenAs<TestGameplay>());
        // Starting the screen may leave records of its own; tests that expect none need an empty
        // start.
        clearRecords();
    }

    D& dialogs() { return *gameplay->dialogs; }
    engine::MenuItem* dialogButton(int tag, size_t index) {
        engine::Node* dialog = nullptr;
        for (const auto& child : dialogs().children()) {
            if (child->tag() == tag) dialog = child.get();  // the newest of its kind
        }
        if (!dialog) return nullptr;
        // The buttons are the dialog's last child. A missing dialog or a last child that is no
        // menu gives null, while an index past the last button throws.
        auto* buttons = dynamic_cast<engine::Menu*>(dialog->children().back().get());
        return buttons ? buttons->items().at(index) : nullptr;
    }
    // Waits for the buttons to slide in, then taps one.
    void tapYes(int tag) {
        wait(0.5);
        tapOn(dialogButton(tag, 0));
    }
    void tapNo(int tag) {
        wait(0.5);
        tapOn(dialogButton(tag, 1));
    }
    // Checks the children as well as the flag, so a dialog node left behind is noticed.
    void expectClosed() {
        EXPECT_FALSE(dialogs().isDialogOpen());
        EXPECT_EQ(dialogs().childCount(), 0u);
    }

    engine::Ref<TestGameplay> gameplay;
};

TEST_F(DialogHelperTest, BackKeyOffersTheMainMenuFirstAndExitFromThenOn) {
    struct Step {
        int openTag;  // 0: no dialog open after the press
        const char* sound;
        const char* volume;
    };
    // Five presses on one screen: the first, third and fifth open a dialog and lower the music to
    // 0.2, the second and fourth close it and bring the music back to 1. Only the first offers the
    // main menu.
    const Step steps[] = {
        {D::kMainMenuDialog, "mfx/diapop.mp3", "volume 0.2"}, {0, "mfx/diaclose.mp3", "volume 1"},
        {D::kExitDialog, "mfx/diapop.mp3", "volume 0.2"},     {0, "mfx/diaclose.mp3", "volume 1"},
        {D::kExitDialog, "mfx/diapop.mp3", "volume 0.2"},
    };
    for (const Step& step : steps) {
        clearRecords();
        pressBack();
        EXPECT_EQ(dialogs().isDialogOpen(), step.openTag != 0);
        if (step.openTag) {
            EXPECT_EQ(dialogs().currentDialogTag(), step.openTag);
        }
        EXPECT_EQ(effectsPlayed(), Strings{step.sound});
        EXPECT_EQ(musicActions(), Strings{step.volume});
        EXPECT_EQ(dialogs().childCount(), step.openTag ? 1u : 0u);
    }
    EXPECT_TRUE(dialogs().isMainMenuDialogShown());
}

TEST_F(DialogHelperTest, OtherKeysChangeNothing) {
    // Escape is not the back key here, so it must neither open a dialog nor leave a record.
    pressKey(engine::KeyCode::Escape);
    pressKey(engine::KeyCode::Enter);
    expectClosed();
    EXPECT_EQ(recordCount(), 0u);
}

TEST_F(DialogHelperTest, MainMenuDialogYesGoesBackThroughLoading) {
    pressBack();
    clearRecords();
    tapYes(D::kMainMenuDialog);
    // Read before the next frame, so that only what the tap itself did is on record.
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    EXPECT_EQ(musicActions(), Strings{"volume 1"});
    EXPECT_EQ(analytics(), Strings{"Back To MainMenu Scene"});
    frame();
    auto* loading = screenAs<Loading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->nextSceneCode(), 3);
    EXPECT_EQ(lastSceneChange(), "fade 1 Loading");
    // Long enough for the loading screen to finish and hand over to the main menu.
    wait(4.0);
    EXPECT_EQ(screenName(), "MainMenu");
}

TEST_F(DialogHelperTest, RestartDialogYesLeavesTheScreen) {
    dialogs().showRestartDialog();
    clearRecords();
    tapYes(D::kRestartDialog);
    // The next screen is made at once and asks for its own ads and music after these.
    EXPECT_EQ(effectsPlayed().at(0), "mfx/btn.mp3");
    EXPECT_EQ(musicActions().at(0), "volume 1");
    EXPECT_EQ(analytics().at(0), "Restart Button Clicked");
    frame();
    // Unlike the way to the main menu, a restart crossfades straight to the new screen without a
    // loading screen between.
    EXPECT_EQ(lastSceneChange(), "crossfade 1 Makeup");
    wait(1.0);
    EXPECT_EQ(screenName(), "Makeup");
}

TEST_F(DialogHelperTest, WatchVideoYesClosesItsDialogAndAsksTheScreensVideoLayer) {
    struct Case {
        TestGameplay::Layers layers;
        Strings methods;
    };
    const Case cases[] = {
        // A screen without a rewarded-video layer: the dialog only closes.
        {TestGameplay::Layers::DialogsOnly, {"logEvent"}},
        {TestGameplay::Layers::InGame, {"logEvent", "showAppLovinVideoAd", "logEvent"}},
    };
    for (const Case& c : cases) {
        // Each case needs a screen with its own layers. The shared reference has to be replaced
        // too, or the helpers would go on working with the previous screen's dialogs.
        run(TestGameplay::scene(c.layers));
        frame();
        gameplay = engine::Ref<TestGameplay>(screenAs<TestGameplay>());
        dialogs().showWatchVideoDialog();
        clearRecords();
        tapYes(D::kWatchVideoDialog);
        EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
        EXPECT_EQ(musicActions(), Strings{"volume 1"});
        // Only the first event is compared, because with the video layer a second one follows the
        // ad request.
        EXPECT_EQ(analytics().at(0), "WatchAd Button Clicked");
        EXPECT_EQ(methods(), c.methods);
        expectClosed();
        // The next back key is not spent on the dialog that is gone.
        pressBack();
        EXPECT_EQ(dialogs().currentDialogTag(), D::kMainMenuDialog);
    }
}

TEST_F(DialogHelperTest, RateDialogIgnoresTheBackKeyAndRatingStopsItOpening) {
    dialogs().showRateDialog();
    clearRecords();
    pressBack();
    EXPECT_TRUE(dialogs().isDialogOpen());
    // An ignored press is also silent: no sound, no change of volume, no platform call.
    EXPECT_EQ(recordCount(), 0u);

    tapNo(D::kRateDialog);
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/diaclose.mp3"});
    EXPECT_EQ(musicActions(), Strings{"volume 1"});
    expectClosed();
    // A no stores nothing, which is why the dialog can be opened again just below.
    EXPECT_FALSE(storedBool("Rate us"));

    dialogs().showRateDialog();
    clearRecords();
    tapYes(D::kRateDialog);
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(methods(), (Strings{"logEvent", "rateApp"}));
    EXPECT_EQ(analytics(), Strings{"Rate Button Clicked"});
    EXPECT_TRUE(storedBool("Rate us"));
    expectClosed();

    clearRecords();
    // With the flag stored by the yes above, the request opens nothing and leaves no sound or
    // volume change.
    dialogs().showRateDialog();
    EXPECT_EQ(dialogs().childCount(), 0u);
    EXPECT_EQ(recordCount(), 0u);
}

TEST_F(DialogHelperTest, LikeDialogYesSendsTheLikeAndRemembersIt) {
    dialogs().showFBLikeDialog();
    clearRecords();
    tapYes(D::kLikeDialog);
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    EXPECT_EQ(musicActions(), Strings{"volume 1"});
    EXPECT_EQ(methods(), (Strings{"logEvent", "fbLike"}));
    EXPECT_EQ(analytics(), Strings{"FBLike Button Clicked"});
    EXPECT_TRUE(storedBool("FBLike"));
    expectClosed();
}

TEST_F(DialogHelperTest, StackedDialogsCloseNewestFirstAndEachCanBeClosed) {
    dialogs().showWatchVideoDialog();
    dialogs().showExitDialog();
    EXPECT_EQ(dialogs().currentDialogTag(), D::kExitDialog);
    pressBack();
    EXPECT_TRUE(dialogs().isDialogOpen());
    // With the exit dialog gone, the one beneath it becomes the current dialog again.
    EXPECT_EQ(dialogs().currentDialogTag(), D::kWatchVideoDialog);
    pressBack();
    expectClosed();

    // Under a rate dialog the newest is closed by no; the rate dialog then holds the back key.
    dialogs().showRateDialog();
    dialogs().showMainMenuDialog();
    tapNo(D::kMainMenuDialog);
    EXPECT_EQ(dialogs().currentDialogTag(), D::kRateDialog);
    EXPECT_EQ(dialogs().childCount(), 1u);
    pressBack();
    EXPECT_EQ(dialogs().childCount(), 1u);
    tapNo(D::kRateDialog);
    expectClosed();
}

TEST_F(DialogHelperTest, TheMusicComesBackUpOnlyWhenTheLastDialogCloses) {
    // Every way of closing one dialog of two leaves the music low; closing the last raises it.
    enum class Close { No, Back, Yes };
    struct Case {
        const char* label;
        // Tags of the dialog opened first and of the one opened on top. The upper one is closed in
        // the way given, the lower one afterwards by no.
        int under, over;
        Close close;
    };
    const Case cases[] = {
        {"no", D::kWatchVideoDialog, D::kMainMenuDialog, Close::No},
        {"back key", D::kWatchVideoDialog, D::kExitDialog, Close::Back},
        {"rate", D::kWatchVideoDialog, D::kRateDialog, Close::Yes},
        {"like", D::kMainMenuDialog, D::kLikeDialog, Close::Yes},
        {"watch", D::kMainMenuDialog, D::kWatchVideoDialog, Close::Yes},
    };
    auto open = [this](int tag) {
        switch (tag) {
            case D::kWatchVideoDialog:
                return dialogs().showWatchVideoDialog();
            case D::kMainMenuDialog:
                return dialogs().showMainMenuDialog();
            case D::kExitDialog:
                return dialogs().showExitDialog();
            case D::kRateDialog:
                return dialogs().showRateDialog();
            case D::kLikeDialog:
                return dialogs().showFBLikeDialog();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A yes to the rate dialog stores this flag, and a stored flag keeps that dialog from
        // opening. Clearing it makes the cases independent of their order.
        store("Rate us", false);
        open(c.under);
        open(c.over);
        clearRecords();
        if (c.close == Close::No) tapNo(c.over);
        if (c.close == Close::Back) pressBack();
        if (c.close == Close::Yes) tapYes(c.over);
        EXPECT_EQ(dialogs().currentDialogTag(), c.under);
        // Closing the upper dialog must leave the volume alone altogether, so even a repeated low
        // volume would fail here.
        EXPECT_TRUE(musicActions().empty());
        tapNo(c.under);
        EXPECT_EQ(musicActions(), Strings{"volume 1"});
        expectClosed();
    }
}

TEST_F(DialogHelperTest, NothingUnderAnOpenDialogCanBeTouched) {
    // The first tap shows that the button works. The count then has to stay at 1 under the dialog
    // and reach 2 once it is closed.
    tapOn(gameplay->button.get());
    EXPECT_EQ(gameplay->taps, 1);
    dialogs().showExitDialog();
    wait(0.5);
    tapOn(gameplay->button.get());
    EXPECT_EQ(gameplay->taps, 1);
    tapNo(D::kExitDialog);
    tapOn(gameplay->button.get());
    EXPECT_EQ(gameplay->taps, 2);
}

TEST_F(DialogHelperTest, ThePictureGrowsInAndTheButtonsSlideDown) {
    dialogs().showExitDialog();
    engine::Node* dialog = dialogs().childByTag(D::kExitDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->zOrder(), 1);
    // The picture is the second child and the buttons the third and last, the place where
    // dialogButton looks for them.
    const engine::Node* picture = dialog->children().at(1).get();
    const engine::Node* buttons = dialog->children().at(2).get();
    EXPECT_EQ(picture->zOrder(), 2);
    // Read before any time passes: the picture starts at a hundredth of its size, and the buttons
    // start 75 reference units above their resting place, at 410 instead of 335.
    EXPECT_FLOAT_EQ(picture->scale(), MultiRes::getMultiResAvg(0.01f));
    EXPECT_EQ(buttons->position(), MultiRes::getMultiResStretch(335, 410));
    // The same half second that tapYes and tapNo wait, so this also shows that the buttons are at
    // rest when those tap them.
    wait(0.5);
    EXPECT_FLOAT_EQ(picture->scale(), MultiRes::getMultiResAvg(1.0f));
    EXPECT_EQ(buttons->position(), MultiRes::getMultiResStretch(335, 335));
    EXPECT_EQ(picture->position(), MultiRes::getMultiResStretch(320, 568));
}

}  // namespace
