/*
 * Drives the static Sfx calls and checks what they leave behind in three places: the live state of
 * the audio engine, the stored switches SfxOff and MfxOff, and the recorded events. A switch is on
 * when sound is off, so true means silent. The order of calls matters within a test, because a
 * switch is read when a sound is asked for and clearRecords decides which calls the later counts
 * cover.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "game/services/Sfx.h"
#include "tests/game/support/GameFixture.h"

namespace {

using game_test::GameFixture;
using Strings = std::vector<std::string>;

class SfxTest : public GameFixture {};

TEST_F(SfxTest, EffectsFollowTheSoundSwitch) {
    struct Case {
        bool sfxOff;
        bool loop;
        bool expectId;
        bool expectAudible;
    };
    const Case cases[] = {
        {false, false, true, true},
        {false, true, true, true},
        {true, false, false, false},  // nothing started
        {true, true, true, false},    // started, then paused: stoppable by its id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "SfxOff " << c.sfxOff << " loop " << c.loop);
        audio().resumeAllEffects();
        store("SfxOff", c.sfxOff);
        unsigned id = Sfx::playsoundeffect("mfx/btn.mp3", c.loop);
        EXPECT_EQ(id != 0, c.expectId);
        // Id 0 means that no effect was started, so there is no state to read and nothing to stop;
        // the third row ends here.
        if (id == 0) continue;
        auto state = audio().effect(id);
        ASSERT_TRUE(state.has_value());
        EXPECT_EQ(state->params.loop, c.loop);
        EXPECT_EQ(state->params.pitch, 1.0f);
        EXPECT_EQ(state->params.pan, 0.0f);
        EXPECT_EQ(state->params.gain, 1.0f);
        // In the fourth row the effect is live but paused, so its id must still work with
        // stopSound below.
        EXPECT_EQ(!state->paused, c.expectAudible);
        Sfx::stopSound(id);
        EXPECT_FALSE(audio().isEffectLive(id));
    }
}

TEST_F(SfxTest, MusicStartsLoopingAndIsPausedAtOnceWhenSwitchedOff) {
    Sfx::playbgmusic("mfx/menu.mp3");
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_TRUE(audio().musicLoops());

    store("MfxOff", true);
    // Cleared after the store, so the one "setting" record counted below can only come from the
    // playbgmusic call.
    clearRecords();
    Sfx::playbgmusic("mfx/menu.mp3");
    EXPECT_EQ(musicActions(), (Strings{"play mfx/menu.mp3", "pause"}));
    EXPECT_TRUE(audio().isMusicPaused());
    EXPECT_EQ(audio().musicTrack(), "mfx/menu.mp3");
    ASSERT_EQ(records("setting").size(), 1u);  // the switch is written again
    EXPECT_EQ(records("setting")[0]["key"], "MfxOff");

    Sfx::resumeBgSound();  // the same track resumes
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_FALSE(storedBool("MfxOff"));
}

TEST_F(SfxTest, TheLaunchSoundIgnoresTheMusicSwitchAndLeavesIt) {
    store("MfxOff", true);
    clearRecords();
    Sfx::playMusicRegardless("mfx/load.mp3", false);
    EXPECT_EQ(musicActions(), (Strings{"play mfx/load.mp3"}));
    EXPECT_TRUE(audio().isMusicPlaying());
    EXPECT_FALSE(audio().musicLoops());
    EXPECT_TRUE(records("setting").empty());

    Sfx::stopBgMusic();
    EXPECT_FALSE(audio().isMusicPlaying());
    // Stopping the music is not a switch operation: MfxOff keeps the value stored at the start.
    EXPECT_TRUE(storedBool("MfxOff"));
}

TEST_F(SfxTest, StoppingEffectsLeavesTheMusicPlaying) {
    Sfx::playbgmusic("mfx/menu.mp3", false);
    EXPECT_FALSE(audio().musicLoops());
    unsigned loop = Sfx::playsoundeffect("mfx/btn.mp3", true);
    Sfx::stopAllSounds();
    EXPECT_FALSE(audio().isEffectLive(loop));
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(SfxTest, LoadSoundsPreloadsUpToTheFirstNull) {
    // The null ends the list, so a list that starts with it loads nothing.
    Sfx::loadSounds({nullptr});
    EXPECT_TRUE(audio().loadedFiles().empty());
    Sfx::loadSounds({"mfx/btn.mp3", "mfx/diapop.mp3", nullptr, "mfx/laugh1.mp3"});
    EXPECT_EQ(audio().loadedFiles().size(), 2u);
    EXPECT_EQ(audio().loadedFiles().count("mfx/laugh1.mp3"), 0u);
}

TEST_F(SfxTest, SwitchOperationsWriteAndApplyTheirSwitch) {
    Sfx::playbgmusic("mfx/menu.mp3");
    unsigned loop = Sfx::playsoundeffect("mfx/btn.mp3", true);

    Sfx::pauseSounds();
    EXPECT_TRUE(storedBool("SfxOff"));
    EXPECT_TRUE(audio().effect(loop)->paused);
    Sfx::pauseBgSound();
    EXPECT_TRUE(storedBool("MfxOff"));
    EXPECT_TRUE(audio().isMusicPaused());

    // Everything back, but only what the switches allow.
    Sfx::resumeAllSounds();
    // Both switches are still on from the two pauses above, so resumeAllSounds may bring back
    // neither the loop nor the music.
    EXPECT_TRUE(audio().effect(loop)->paused);
    EXPECT_TRUE(audio().isMusicPaused());
    Sfx::resumeSounds();
    EXPECT_FALSE(audio().effect(loop)->paused);
    store("MfxOff", false);
    Sfx::pauseAllSounds();
    EXPECT_TRUE(audio().effect(loop)->paused);
    EXPECT_TRUE(audio().isMusicPaused());
    // isStored is asked as well, so that only a false that was written passes, not a missing key.
    // The false comes from resumeSounds, and pauseAllSounds has left it alone.
    EXPECT_TRUE(isStored("SfxOff") && !storedBool("SfxOff"));  // pausing all writes nothing
    Sfx::resumeAllSounds();
    EXPECT_FALSE(audio().effect(loop)->paused);
    EXPECT_TRUE(audio().isMusicPlaying());
}

TEST_F(SfxTest, TapSoundAndVolume) {
    Sfx::playtapsound();
    store("SfxOff", true);
    Sfx::playtapsound();
    // Two taps but one entry: with SfxOff set, the second is not even asked for.
    EXPECT_EQ(effectsAsked(), Strings{"Sounds/tap.mp3"});
    Sfx::setBgMusicVolume(0.2f);
    EXPECT_FLOAT_EQ(audio().musicVolume(), 0.2f);
}

}  // namespace
