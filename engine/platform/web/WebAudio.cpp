/*
 * Forwards music and effect requests to JavaScript functions that do the playing. The class holds
 * no state of its own: what is playing, paused or live is asked of the script each time, and
 * effects are known on both sides by the same id.
 */
#include "engine/platform/web/WebAudio.h"

extern "C" {
// web_audio.js. Paths are files of the build's file system; `state`: 0 stopped, 1 playing,
// 2 paused.
void glam_audio_music_play(const char* path, int loop);
void glam_audio_music_pause();
void glam_audio_music_resume();
void glam_audio_music_stop();
void glam_audio_music_volume(double volume);
int glam_audio_music_state();
// Returns nonzero when the effect was accepted; doPlayEffect() turns that into its bool result.
int glam_audio_effect_play(unsigned id, const char* path, int loop, double pitch, double pan,
                           double gain);
void glam_audio_effect_stop(unsigned id);
void glam_audio_effects_pause(int paused);
void glam_audio_effects_stop();
void glam_audio_effect_preload(const char* path);
void glam_audio_effects_volume(double volume);
int glam_audio_effect_live(unsigned id);
}

namespace engine {
namespace {

class WebAudio final : public Audio {
    // Only the resolved path crosses to the script, so the file name goes unused.
    void doPlayMusic(const std::string&, const std::filesystem::path& path, bool loop) override {
        glam_audio_music_play(path.c_str(), loop ? 1 : 0);
    }
    void doPauseMusic() override { glam_audio_music_pause(); }
    void doResumeMusic() override { glam_audio_music_resume(); }
    void doStopMusic() override { glam_audio_music_stop(); }
    void doSetMusicVolume(float volume) override { glam_audio_music_volume(volume); }
    bool musicPlaying() const override { return glam_audio_music_state() == 1; }
    bool musicPaused() const override { return glam_audio_music_state() == 2; }
    bool doPlayEffect(SoundId id, const std::string&, const std::filesystem::path& path,
                      const EffectParams& p) override {
        // The gain is passed as it is, without the effects volume, which reaches the script
        // separately through doSetEffectsVolume().
        return glam_audio_effect_play(id, path.c_str(), p.loop ? 1 : 0, p.pitch, p.pan, p.gain) !=
               0;
    }
    void doStopEffect(SoundId id) override { glam_audio_effect_stop(id); }
    // Pausing and resuming share one script function: 1 pauses, 0 resumes.
    void doPauseAllEffects() override { glam_audio_effects_pause(1); }
    void doResumeAllEffects() override { glam_audio_effects_pause(0); }
    void doStopAllEffects() override { glam_audio_effects_stop(); }
    void doPreloadEffect(const std::string&, const std::filesystem::path& path) override {
        glam_audio_effect_preload(path.c_str());
    }
    void doSetEffectsVolume(float volume) override { glam_audio_effects_volume(volume); }
    bool effectLive(SoundId id) const override { return glam_audio_effect_live(id) != 0; }
};

}  // namespace

std::unique_ptr<Audio> createWebAudio() {
    return std::make_unique<WebAudio>();
}

}  // namespace engine
