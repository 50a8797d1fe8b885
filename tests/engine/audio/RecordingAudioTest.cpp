/*
 * Checks the audio backend that plays nothing aloud but keeps track of what would be sounding and
 * logs the calls made to it. Sounds end by comparing a clock with their length, so the tests turn
 * a plain number forward and ask again what is live, usually just before and just after the
 * expected end. The fixture owns the files, the context and that number, while the last test
 * leaves the clock out and lets engine frames move time on. Files must be on the disk before they
 * are played, since their lengths are read from them.
 */
#include "engine/audio/RecordingAudio.h"

#include <gtest/gtest.h>

#include "SoundFixtures.h"
#include "engine/app/FrameLoop.h"
#include "engine/base/EventLog.h"
#include "engine/core/Context.h"
#include "engine/scene/Director.h"

namespace {

using namespace testing_sounds;
using engine::RecordingAudio;
using engine::SoundId;

// An asset root with a one-second effect, a two-second track and a half-second effect
// (WAVE files, whose lengths are exact; MP3 lengths are covered by SoundLengthTest), a
// context that keeps its event log, and a recording backend on a clock the test turns.
class RecordingAudioTest : public ::testing::Test {
protected:
    // The test's name is part of the folder's, so tests of this fixture running side by side do
    // not delete each other's files.
    RecordingAudioTest()
        : root_(std::filesystem::temp_directory_path() /
                ("glam-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          context_(makeConfig(root_)) {
        writeFile(root_ / "mfx/one.mp3", soundLasting(1.0));
        writeFile(root_ / "mfx/half.mp3", soundLasting(0.5));
        writeFile(root_ / "mfx/track.mp3", soundLasting(2.0));
        context_.events().setKeepInMemory(true);
        // The context takes ownership of the backend, so a plain pointer is kept for the calls
        // that only this type has. It is valid as long as the context keeps this backend. The
        // clock reads the fixture's number afresh at each call, which is why assigning to it is
        // enough to move time.
        auto audio = std::make_unique<RecordingAudio>([this] { return now_; });
        audio_ = audio.get();
        context_.setAudio(std::move(audio));
    }
    ~RecordingAudioTest() override { std::filesystem::remove_all(root_); }

    // Static because it runs in the constructor's initialiser list, before the fixture is fully
    // built.
    static engine::Context::Config makeConfig(const std::filesystem::path& root) {
        engine::Context::Config config;
        config.assetRoot = root;
        return config;
    }

    // Must stay declared before the context: members are initialised in this order, and the
    // context's configuration is made from this path.
    std::filesystem::path root_;
    engine::Context context_;
    RecordingAudio* audio_ = nullptr;
    double now_ = 0;
};

TEST_F(RecordingAudioTest, MusicKeepsItsTrackThroughPauseAndResume) {
    audio_->playMusic("mfx/track.mp3", true);
    EXPECT_EQ(audio_->musicTrack(), "mfx/track.mp3");
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_FALSE(audio_->isMusicPaused());

    audio_->pauseMusic();
    now_ = 10;  // a looping track never runs out, paused or not
    EXPECT_EQ(audio_->musicTrack(), "mfx/track.mp3");
    EXPECT_FALSE(audio_->isMusicPlaying());
    EXPECT_TRUE(audio_->isMusicPaused());

    audio_->resumeMusic();
    EXPECT_TRUE(audio_->isMusicPlaying());
    EXPECT_FALSE(audio_->isMusicPaused());

    audio_->stopMusic();
    EXPECT_EQ(audio_->musicTrack(), "");
    EXPECT_FALSE(audio_->isMusicPlaying());
    EXPECT_FALSE(audio_->isMusicPaused());
}

// The track lasts 2 s and is paused after 1.5 s. Resumed at 5.0 with 0.5 s left, it ends at 5.5,
// so 5.4 and 5.6 lie on either side. Once it has run out the track's name is empty too, with no
// call to stop it.
TEST_F(RecordingAudioTest, TrackPlayedOnceEndsAfterItsLengthNotCountingPausedTime) {
    audio_->playMusic("mfx/track.mp3", false);
    now_ = 1.5;
    audio_->pauseMusic();
    now_ = 5.0;  // paused: the half second left is kept
    EXPECT_TRUE(audio_->isMusicPaused());
    audio_->resumeMusic();
    now_ = 5.4;
    EXPECT_TRUE(audio_->isMusicPlaying());
    now_ = 5.6;
    EXPECT_FALSE(audio_->isMusicPlaying());
    EXPECT_EQ(audio_->musicTrack(), "");
}

// At pitch 2 the one-second file lasts 1.0 / 2 = 0.5 s, hence the checks at 0.49 and 0.51. The
// looping sound is only half a second long yet is still live at 100, until it is stopped. Live
// effects are listed in the order they were started.
TEST_F(RecordingAudioTest, OneShotEffectEndsAfterItsLengthAndLoopsLast) {
    SoundId once = audio_->playEffect("mfx/one.mp3", false);
    SoundId loop = audio_->playEffect("mfx/half.mp3", true);
    SoundId fast = audio_->playEffect("mfx/one.mp3", {.pitch = 2.0f});  // plays in half the time
    EXPECT_EQ(audio_->liveEffects(), (std::vector<SoundId>{once, loop, fast}));

    now_ = 0.49;
    EXPECT_TRUE(audio_->isEffectLive(fast));
    now_ = 0.51;
    EXPECT_FALSE(audio_->isEffectLive(fast));
    now_ = 0.99;
    EXPECT_TRUE(audio_->isEffectLive(once));
    now_ = 1.01;
    EXPECT_FALSE(audio_->isEffectLive(once));
    now_ = 100;
    EXPECT_EQ(audio_->liveEffects(), (std::vector<SoundId>{loop}));
    audio_->stopEffect(loop);
    EXPECT_TRUE(audio_->liveEffects().empty());
}

// Paused at 0.75 with 0.25 s left and resumed at 50, the effect ends at 50.25, between the last
// two checks.
TEST_F(RecordingAudioTest, PausedEffectsHoldTheirRemainingTime) {
    SoundId id = audio_->playEffect("mfx/one.mp3", false);
    now_ = 0.75;
    audio_->pauseAllEffects();
    now_ = 50;
    // Asserted, not just expected, because the next line reads through the result.
    ASSERT_TRUE(audio_->effect(id));
    EXPECT_TRUE(audio_->effect(id)->paused);
    audio_->resumeAllEffects();
    now_ = 50.2;
    EXPECT_TRUE(audio_->isEffectLive(id));
    now_ = 50.3;
    EXPECT_FALSE(audio_->isEffectLive(id));
}

TEST_F(RecordingAudioTest, IdsAreNeverZeroAndNeverReusedButFailuresGiveZero) {
    std::vector<SoundId> ids;
    for (int i = 0; i < 5; ++i) ids.push_back(audio_->playEffect("mfx/half.mp3", false));
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_NE(ids[i], 0u);
        // Each id being greater than the one before also rules out a repeat among them.
        if (i > 0) {
            EXPECT_GT(ids[i], ids[i - 1]);
        }
    }
    EXPECT_EQ(audio_->playEffect("mfx/missing.mp3", false), 0u);
    EXPECT_EQ(audio_->playEffect("../outside.mp3", false), 0u);
    // This file does exist, so the zero comes from the form of the path and not from a missing
    // sound.
    EXPECT_EQ(audio_->playEffect((root_ / "mfx/one.mp3").string(), false), 0u);  // absolute
    audio_->stopAllEffects();
    EXPECT_TRUE(audio_->liveEffects().empty());
}

// Lines are compared as whole texts, so the order of the fields counts as well as their values.
// The frame is 0 throughout because no frame is run, and the effect gets id 1 because the preload
// before it uses up none. The calls on all effects are logged even though the only effect has been
// stopped by then.
TEST_F(RecordingAudioTest, EveryCallIsInTheEventLog) {
    audio_->preloadEffect("mfx/one.mp3");
    audio_->playMusic("mfx/track.mp3", true);
    audio_->setMusicVolume(0.2f);
    SoundId id = audio_->playEffect("mfx/one.mp3", false);
    audio_->stopEffect(id);
    audio_->pauseAllEffects();
    audio_->resumeAllEffects();
    audio_->stopAllEffects();
    audio_->pauseMusic();
    audio_->resumeMusic();
    audio_->stopMusic();

    std::vector<std::string> lines;
    for (const auto& r : context_.events().records()) lines.push_back(r.dump());
    std::vector<std::string> expected = {
        R"({"frame":0,"kind":"effect","action":"preload","file":"mfx/one.mp3"})",
        R"({"frame":0,"kind":"music","action":"play","file":"mfx/track.mp3","loop":true})",
        R"({"frame":0,"kind":"music","action":"volume","value":0.2})",
        R"({"frame":0,"kind":"effect","action":"play","file":"mfx/one.mp3","loop":false,"id":1})",
        R"({"frame":0,"kind":"effect","action":"stop","id":1})",
        R"({"frame":0,"kind":"effect","action":"pause-all"})",
        R"({"frame":0,"kind":"effect","action":"resume-all"})",
        R"({"frame":0,"kind":"effect","action":"stop-all"})",
        R"({"frame":0,"kind":"music","action":"pause"})",
        R"({"frame":0,"kind":"music","action":"resume"})",
        R"({"frame":0,"kind":"music","action":"stop"})",
    };
    EXPECT_EQ(lines, expected);
}

// Without a clock of its own the backend follows the scheduler: a one-second effect lasts
// sixty frames of a fixed 1/60 s loop, and none of the time the loop is stopped.
TEST(RecordingAudioOnEngineTime, FollowsTheFrameLoop) {
    auto root = std::filesystem::temp_directory_path() / "glam-audio-engine-time";
    writeFile(root / "one.mp3", soundLasting(1.0));
    engine::Context::Config config;
    config.assetRoot = root;
    engine::Context context(config);
    context.setAudio(std::make_unique<RecordingAudio>());
    context.director().runWithScene(engine::Scene::create());
    engine::FixedClock clock;
    engine::FrameLoop loop(context.director(), clock);

    SoundId id = context.audio().playEffect("one.mp3", false);
    loop.runFrames(30);
    context.director().stopAnimation();
    loop.runFrames(100);
    context.director().startAnimation();
    // 30 + 29 = 59 frames make about 0.983 s, just short of the sound's second; the two that
    // follow make 61, about 1.017 s. Staying a frame clear of 60 keeps rounding out of the result.
    // Had the 100 stopped frames counted, the sound would be over by now.
    loop.runFrames(29);
    EXPECT_TRUE(context.audio().isEffectLive(id));
    loop.runFrames(2);
    EXPECT_FALSE(context.audio().isEffectLive(id));
    std::filesystem::remove_all(root);
}

}  // namespace
