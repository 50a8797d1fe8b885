// The in-game settings menu played on a stand-in gameplay screen built as the makeup scene
// builds its layers: taps at the buttons' reference positions, the event log and settings.
#include "game/menu/SettingsButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemToggle.h"
#include "game/dialogs/DialogHelper.h"
#include "game/services/GameSettings.h"
#include "game/services/MultiRes.h"
#include "game/services/Sfx.h"
#include "game/shell/Loading.h"
#include "tests/game/support/GameFixture.h"
#include "tests/game/support/TestGameplay.h"

namespace {

using game_test::GameFixture;
using game_test::TestGameplay;
using Strings = std::vector<std::string>;

// Reference positions: the settings button, and each button of the opened fan-out.
struct At {
    float x, y;
};
// The fan-out is laid out around this point in steps of 78 units: music and sound go right to 118
// and 196, the rest go down from 715 to 481.
constexpr At kSettings{40, 793};
constexpr At kMusic{118, 793};
constexpr At kSound{196, 793};
constexpr At kHome{40, 715};
constexpr At kRate{40, 637};
constexpr At kCamera{40, 559};
constexpr At kLike{40, 481};
// In the order of the menu's items, so kFanOut[i] is where item(i) must land: music is 0, sound 1,
// home 2, rate 3, camera 4, like 5.
constexpr At kFanOut[] = {kMusic, kSound, kHome, kRate, kCamera, kLike};

class SettingsButtonTest : public GameFixture {
protected:
    SettingsButtonTest() { start(); }

    // Puts up a new in-game screen and forgets the records of building it. Tests call it again
    // after changing a stored setting, or to begin each case with a closed menu.
    void start() {
        run(TestGameplay::scene(TestGameplay::Layers::InGame));
        // The frame has to run before the screen is looked up, so that the scene handed to run()
        // is the one found.
        frame();
        gameplay = engine::Ref<TestGameplay>(screenAs<TestGameplay>());
        clearRecords();
    }

    SettingsButton& menu() { return *gameplay->settingsButton; }
    void tap(At at) { tapAt(at.x, at.y); }
    // Opens the fan-out and waits for the buttons to land and the lock to lift.
    void openMenu() {
        tap(kSettings);
        // The buttons take 0.3 s to move and taps are refused until then; 0.35 s leaves a small
        // margin.
        wait(0.35);
        // The opening tap plays a click of its own, so it is cleared to let callers compare the
        // effects of their next tap exactly.
        clearRecords();
    }
    engine::MenuItem* item(size_t i) { return menu().settingsMenu()->items().at(i); }
    // A node's position is given in its parent's space, so the parent does the conversion. Buttons
    // of different menus can then be compared in one space.
    engine::Vec2 worldOf(const engine::Node* node) {
        return node->parent()->convertToWorldSpace(node->position());
    }
    static engine::Vec2 screenAt(At at) { return MultiRes::getMultiResStretch(at.x, at.y); }
    static void expectNear(engine::Vec2 a, engine::Vec2 b) {
        EXPECT_NEAR(a.x, b.x, 0.01f);
        EXPECT_NEAR(a.y, b.y, 0.01f);
    }
    // Both the normal and the selected picture must match, so a switch that changed only one of
    // them is caught. A button that is not a sprite item counts as not showing the picture.
    bool shows(engine::MenuItem* button, const char* path) {
        auto* sprite = dynamic_cast<engine::MenuItemSprite*>(button);
        return sprite && GameFixture::shows(sprite->normalImage(), path) &&
               GameFixture::shows(sprite->selectedImage(), path);
    }

    engine::Ref<TestGameplay> gameplay;
};

TEST_F(SettingsButtonTest, ButtonsAreBuiltClosedUnderTheSettingsButton) {
    EXPECT_EQ(menu().zOrder(), 20);
    EXPECT_EQ(menu().winSize(), (engine::Size{1080, 1920}));
    EXPECT_EQ(menu().dialogHelper(), gameplay->dialogs.get());
    EXPECT_EQ(menu().makeupLayer(), nullptr);

    EXPECT_EQ(menu().settingsToggleMenu()->zOrder(), 1);
    EXPECT_EQ(menu().settingsToggle()->selectedIndex(), 0u);
    expectNear(worldOf(menu().settingsToggle()), screenAt(kSettings));

    engine::Menu* fan = menu().settingsMenu();
    EXPECT_FALSE(fan->isVisible());
    EXPECT_EQ(fan->zOrder(), 0);
    ASSERT_EQ(fan->items().size(), 6u);
    // Closed, all six buttons lie stacked on the settings button and the menu around them is
    // hidden.
    for (engine::MenuItem* button : fan->items()) expectNear(worldOf(button), screenAt(kSettings));
    EXPECT_EQ(menu().cameraItem(), item(4));

    engine::Menu* next = menu().nextMenu();
    EXPECT_FALSE(next->isVisible());
    ASSERT_EQ(next->items().size(), 1u);
    EXPECT_EQ(next->items()[0]->tag(), SettingsButton::kNextButtonTag);
    // The closed place of the next button is the same as the home button's place in the open
    // fan-out, which is why opening has to move it away.
    expectNear(worldOf(next->items()[0]), screenAt({40, 715}));

    // The final menu's camera, rate and like buttons, hidden until the final screen.
    engine::Menu* finalMenu = menu().finalMenu();
    EXPECT_FALSE(finalMenu->isVisible());
    EXPECT_EQ(finalMenu->zOrder(), 0);
    ASSERT_EQ(finalMenu->items().size(), 3u);
    const At finalAt[] = {{165, 140}, {364, 107}, {525, 138}};
    const char* finalPictures[] = {"btns/fcamera.png", "btns/frate.png", "btns/ffblike.png"};
    for (size_t i = 0; i < 3; ++i) {
        expectNear(worldOf(finalMenu->items()[i]), screenAt(finalAt[i]));
        EXPECT_TRUE(shows(finalMenu->items()[i], finalPictures[i])) << finalPictures[i];
    }
    auto decoratedWith = [this](engine::Node* button, const char* path) {
        for (const auto& child : button->children()) {
            if (GameFixture::shows(child.get(), path)) return true;
        }
        return false;
    };
    EXPECT_TRUE(decoratedWith(finalMenu->items()[1], "btns/rateshadow.png"));
    EXPECT_TRUE(decoratedWith(finalMenu->items()[2], "btns/fblikeshadow.png"));

    // Closed, nothing of the fan-out takes a tap.
    for (At at : kFanOut) tap(at);
    // The taps above fell on the places of the six open buttons; no record at all means no sound,
    // message or setting came of them.
    EXPECT_EQ(recordCount(), 0u);
}

TEST_F(SettingsButtonTest, TheSwitchesShowTheStoredStateWhenBuilt) {
    struct Case {
        bool musicOff, soundOff;
        const char *music, *sound;
    };
    const Case cases[] = {
        {false, false, "btns/mfx.png", "btns/sfx.png"},
        {true, false, "btns/mfx-off.png", "btns/sfx.png"},
        {false, true, "btns/mfx.png", "btns/sfx-off.png"},
    };
    for (const Case& c : cases) {
        // Stored before start(), since the pictures are chosen from the settings while the buttons
        // are built.
        store("MfxOff", c.musicOff);
        store("SfxOff", c.soundOff);
        start();
        EXPECT_TRUE(shows(item(0), c.music)) << c.music;
        EXPECT_TRUE(shows(item(1), c.sound)) << c.sound;
    }
}

// Checks both ends of the movement in each direction: the places the buttons reach, the picture of
// the toggle, and when the menu becomes hidden.
TEST_F(SettingsButtonTest, OpeningFansTheButtonsOutAndClosingBringsThemBack) {
    engine::MenuItem* next = menu().nextMenu()->items()[0];
    engine::Vec2 nextClosed = worldOf(next);
    tap(kSettings);
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    EXPECT_TRUE(menu().settingsMenu()->isVisible());
    EXPECT_EQ(menu().settingsToggle()->selectedIndex(), 1u);
    wait(0.35);
    for (size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        expectNear(worldOf(item(i)), screenAt(kFanOut[i]));
    }
    // The next button drops below the column: 312 reference units.
    expectNear(worldOf(next), {nextClosed.x, nextClosed.y - MultiRes::getMultiResY(312)});

    tap(kSettings);
    // The toggle changes at once, while the fan-out stays visible for its way back; hiding it
    // straight away would cut the movement off.
    EXPECT_EQ(menu().settingsToggle()->selectedIndex(), 0u);
    EXPECT_TRUE(menu().settingsMenu()->isVisible());  // hidden once the buttons are home
    wait(0.35);
    EXPECT_FALSE(menu().settingsMenu()->isVisible());
    for (engine::MenuItem* button : menu().settingsMenu()->items())
        expectNear(worldOf(button), screenAt(kSettings));
    expectNear(worldOf(next), nextClosed);
}

// Two quick taps must count as one. The second finds the toggle locked and the third the menu
// locked, so one click is heard and no home dialog opens.
TEST_F(SettingsButtonTest, NothingTakesATapWhileTheButtonsMove) {
    tap(kSettings);
    tap(kSettings);  // within 0.3 s: no second effect
    tap(kHome);      // the menu is locked as well
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    EXPECT_EQ(menu().settingsToggle()->selectedIndex(), 1u);
    EXPECT_FALSE(gameplay->dialogs->isDialogOpen());

    // Once the 0.3 s are over the same tap works again and closes the menu.
    wait(0.3);
    tap(kSettings);
    EXPECT_EQ(effectsPlayed().size(), 2u);
    EXPECT_EQ(menu().settingsToggle()->selectedIndex(), 0u);
    wait(0.35);
    EXPECT_FALSE(menu().settingsMenu()->isVisible());
}

// A switch of screens just after the menu was opened: the lock refuses taps, not the close,
// and every button comes home although the opening was cut short.
TEST_F(SettingsButtonTest, CloseMenuClosesAMenuStillOpening) {
    engine::MenuItem* next = menu().nextMenu()->items()[0];
    engine::Vec2 nextClosed = worldOf(next);
    tap(kSettings);
    // A third of the opening time has passed, so the buttons are on their way and the tap lock is
    // still on when closeMenu() is called.
    wait(0.1);
    menu().closeMenu();
    EXPECT_EQ(effectsPlayed(), (Strings{"mfx/btn.mp3", "mfx/btn.mp3"}));
    EXPECT_EQ(menu().settingsToggle()->selectedIndex(), 0u);
    // The toggle already shows closed, so this call must neither click again nor start the
    // movement over.
    menu().closeMenu();  // closing already: nothing more
    EXPECT_EQ(effectsPlayed().size(), 2u);
    wait(0.35);
    EXPECT_FALSE(menu().settingsMenu()->isVisible());
    for (engine::MenuItem* button : menu().settingsMenu()->items())
        expectNear(worldOf(button), screenAt(kSettings));
    expectNear(worldOf(next), nextClosed);

    // A cut-off opening could leave buttons short of their places or a lock in force; a full
    // second opening shows that neither happened.
    tap(kSettings);  // it opens whole again
    wait(0.35);
    for (size_t i = 0; i < 6; ++i) expectNear(worldOf(item(i)), screenAt(kFanOut[i]));
}

TEST_F(SettingsButtonTest, CloseMenuClosesOnlyAnOpenMenu) {
    menu().closeMenu();
    // On a closed menu the call is silent and changes nothing, so a scene can call it without
    // checking the menu first.
    EXPECT_EQ(recordCount(), 0u);
    EXPECT_EQ(menu().settingsToggle()->selectedIndex(), 0u);

    openMenu();
    menu().closeMenu();
    // Closing by call sounds the same click as closing by a tap.
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    EXPECT_EQ(menu().settingsToggle()->selectedIndex(), 0u);
    wait(0.35);
    EXPECT_FALSE(menu().settingsMenu()->isVisible());
    tap(kSettings);  // and the settings button opens it again
    EXPECT_TRUE(menu().settingsMenu()->isVisible());
    EXPECT_EQ(menu().settingsToggle()->selectedIndex(), 1u);
}

TEST_F(SettingsButtonTest, TheMusicButtonPausesAndResumesTheSameTrack) {
    // Starts from either stored state; the tap must turn the setting, the picture and the playback
    // to the other one.
    struct Case {
        bool offBefore;
        const char* picture;
        bool playingAfter;
    };
    const Case cases[] = {{false, "btns/mfx-off.png", false}, {true, "btns/mfx.png", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offBefore);
        store("MfxOff", c.offBefore);
        start();
        // Asked for even while music is stored as off: the track is remembered without playing,
        // which is what later lets the button resume it.
        Sfx::playbgmusic("mfx/menu.mp3");
        openMenu();
        tap(kMusic);
        EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});  // the click comes first
        EXPECT_TRUE(shows(item(0), c.picture));
        EXPECT_EQ(storedBool("MfxOff"), !c.offBefore);
        EXPECT_EQ(audio().musicTrack(), "mfx/menu.mp3");
        EXPECT_EQ(audio().isMusicPlaying(), c.playingAfter);
        // A single pause or resume, with no new start, is what keeps the track at the place where
        // it stopped.
        EXPECT_EQ(musicActions(), Strings{c.playingAfter ? "resume" : "pause"});
        // Exactly one flush per tap.
        EXPECT_EQ(records("flush").size(), 1u);
    }
}

TEST_F(SettingsButtonTest, SwitchingEffectsOffIsSilentAndOnClicks) {
    openMenu();
    tap(kSound);
    // The setting changes before the click is due, so turning effects off is already silent.
    // Turning them on below is heard for the same reason.
    EXPECT_TRUE(effectsAsked().empty());
    EXPECT_TRUE(storedBool("SfxOff"));
    EXPECT_TRUE(shows(item(1), "btns/sfx-off.png"));
    EXPECT_EQ(records("flush").size(), 1u);

    clearRecords();
    tap(kSound);
    EXPECT_FALSE(storedBool("SfxOff"));
    EXPECT_TRUE(shows(item(1), "btns/sfx.png"));
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    EXPECT_EQ(records("flush").size(), 1u);
}

TEST_F(SettingsButtonTest, TheOtherButtonsSendTheirMessagesInOrder) {
    // What one tap on a button must cause: the effects, the bridge calls in order, and the
    // analytics events. Rate calls the store before it logs, while like logs first.
    struct Case {
        const char* label;
        At at;
        Strings effects;
        Strings methods;
        Strings events;
    };
    const Case cases[] = {
        {"rate", kRate, {"mfx/btn.mp3"}, {"rateApp", "logEvent"}, {"Rate Button Clicked"}},
        {"like", kLike, {"mfx/btn.mp3"}, {"logEvent", "fbLike"}, {"FBLike Button Clicked"}},
        // This stand-in scene gives the camera nothing to photograph: it only sounds.
        {"camera", kCamera, {"mfx/camera.mp3"}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case gets a new screen, since a button must be tapped in a freshly opened fan-out.
        start();
        openMenu();
        tap(c.at);
        EXPECT_EQ(effectsPlayed(), c.effects);
        EXPECT_EQ(methods(), c.methods);
        EXPECT_EQ(analytics(), c.events);
        EXPECT_FALSE(gameplay->dialogs->isDialogOpen());
    }
    // Set by the rate case and still there after the later screens, because it is kept in the
    // settings and not in the menu.
    EXPECT_TRUE(storedBool("Rate us"));
}

TEST_F(SettingsButtonTest, ActionsNoButtonLeadsTo) {
    // Called directly, as no button of this menu runs these two actions.
    menu().moreAppsButtonClicked();
    EXPECT_EQ(methods(), (Strings{"logEvent", "showMoreApps"}));
    EXPECT_EQ(analytics(), Strings{"MoreApps Clicked"});

    clearRecords();
    menu().restartButtonClicked();
    EXPECT_EQ(analytics(), Strings{"RestartDialog Button Clicked"});
    EXPECT_EQ(gameplay->dialogs->currentDialogTag(), DialogHelper::kRestartDialog);

    // With "Scene" unset and no makeup scene to switch, the next button only clicks.
    clearRecords();
    ctx().log().setStderrEnabled(false);
    // The handler takes the pressed item as its argument, so the menu's own next button is passed
    // as a tap would.
    menu().nextButtonClicked(*menu().nextButton());
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});
    EXPECT_TRUE(methods().empty());
    EXPECT_TRUE(records("scene").empty());
}

// The scenes press the button themselves (the makeup overlay, the spa's last page) through
// one call that does what a tap does, and that tells them when there is no button to press.
TEST_F(SettingsButtonTest, TheSceneItselfPressesTheNextButtonAsATapWould) {
    // A menu whose buttons were never added has nothing to press; the false result lets the
    // calling scene do something else.
    EXPECT_FALSE(SettingsButton::create()->pressNextButton());  // its buttons not built

    ctx().log().setStderrEnabled(false);
    clearRecords();
    EXPECT_TRUE(menu().pressNextButton());
    // With "Scene" still unset the press counts and clicks but has nowhere to lead; the same call
    // after the write below changes scenes.
    EXPECT_EQ(effectsPlayed(), Strings{"mfx/btn.mp3"});

    settings::write(settings::kScene, "Spa");  // from the spa: a new makeup scene
    EXPECT_TRUE(menu().pressNextButton());
    // The new scene is recorded only when a frame has run, so the check has to wait for it.
    frame();
    auto scenes = records("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["transition"], "fade");
}

TEST_F(SettingsButtonTest, HomeYesGoesBackToTheMainMenuThroughLoading) {
    openMenu();
    tap(kHome);
    // The button's own click comes first, then the sound of the dialog appearing.
    EXPECT_EQ(effectsPlayed(), (Strings{"mfx/btn.mp3", "mfx/diapop.mp3"}));
    EXPECT_EQ(analytics(), Strings{"HomeDialog Button Clicked"});
    DialogHelper& dialogs = *gameplay->dialogs;
    ASSERT_TRUE(dialogs.isDialogOpen());
    EXPECT_EQ(dialogs.currentDialogTag(), DialogHelper::kMainMenuDialog);

    // The dialog swallows taps on the menu under it.
    wait(0.5);
    clearRecords();
    tap(kSettings);
    // Without the dialog on top this tap would close the open menu with a click, so an empty
    // record list shows that it was swallowed.
    EXPECT_EQ(recordCount(), 0u);

    // The yes button stands 90 units left of the pair's centre at 335, which puts the tap at x =
    // 245.
    tapAt(335 - 90, 335);  // yes, left of the pair
    EXPECT_EQ(analytics(), Strings{"Back To MainMenu Scene"});
    frame();
    auto* loading = screenAs<Loading>();
    ASSERT_NE(loading, nullptr);
    // The loading screen sits between the two scenes and carries the code of the next one; the
    // main menu appears only after the wait.
    EXPECT_EQ(loading->nextSceneCode(), 3);
    wait(4.0);
    EXPECT_EQ(screenName(), "MainMenu");
}

TEST_F(SettingsButtonTest, TheBackKeyOverTheMenuOffersTheMainMenuThenExit) {
    openMenu();
    DialogHelper& dialogs = *gameplay->dialogs;
    // The state after each of three presses: the first opens the home dialog, the second closes it
    // (0 stands for no dialog), and the third opens the exit dialog.
    const int expected[] = {DialogHelper::kMainMenuDialog, 0, DialogHelper::kExitDialog};
    for (int tag : expected) {
        pressBack();
        EXPECT_EQ(dialogs.isDialogOpen(), tag != 0);
        if (tag) {
            EXPECT_EQ(dialogs.currentDialogTag(), tag);
        }
    }
    EXPECT_TRUE(menu().settingsMenu()->isVisible());  // the menu is left as it was
}

TEST_F(SettingsButtonTest, WithoutADialogLayerHomeOnlyLogs) {
    auto scene = engine::Scene::create();
    auto owner = engine::Layer::create(MultiRes::windowSize());
    scene->addChild(owner);
    auto buttons = SettingsButton::create();
    owner->addChild(buttons, 10);
    // Called once the menu has its owner, and without any dialog layer among the owner's children.
    buttons->addSettingsButton();
    run(scene);
    frame();
    EXPECT_EQ(buttons->dialogHelper(), nullptr);
    clearRecords();
    buttons->homeButtonClicked();
    buttons->restartButtonClicked();
    // Both actions still click and log their events; the missing dialog sound shows that they end
    // there.
    EXPECT_EQ(analytics(), (Strings{"HomeDialog Button Clicked", "RestartDialog Button Clicked"}));
    EXPECT_EQ(effectsPlayed(), (Strings{"mfx/btn.mp3", "mfx/btn.mp3"}));
}

}  // namespace
