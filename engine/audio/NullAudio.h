#pragma once

#include "engine/audio/Audio.h"

namespace engine {

// The backend of a machine without a sound device: every call is accepted (and logged by
// Audio), nothing sounds, nothing is ever playing.
class NullAudio : public Audio {
private:
    void doPlayMusic(const std::string&, const std::filesystem::path&, bool) override {}
    void doPauseMusic() override {}
    void doResumeMusic() override {}
    void doStopMusic() override {}
    void doSetMusicVolume(float) override {}
    bool musicPlaying() const override { return false; }
    bool musicPaused() const override { return false; }
    bool doPlayEffect(SoundId, const std::string&, const std::filesystem::path&,
                      const EffectParams&) override {
        return true;
    }
    void doStopEffect(SoundId) override {}
    void doPauseAllEffects() override {}
    void doResumeAllEffects() override {}
    void doStopAllEffects() override {}
    void doPreloadEffect(const std::string&, const std::filesystem::path&) override {}
    void doSetEffectsVolume(float) override {}
    bool effectLive(SoundId) const override { return false; }
};

}  // namespace engine
