/*
 * Plays music and sound effects through SDL_mixer: one music track at a time, and effects spread
 * over a set of channels that doubles when full. The factory opens the audio subsystem and the
 * device before it builds the backend, and the backend's destructor closes both. An effect's file
 * is loaded into a cache, started on a free channel and recorded there under its id; stopping it,
 * asking whether it is live and changing the volume all work from that record.
 */
#include "engine/platform/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace {

constexpr int kFirstChannels = 16;

class MixerAudio : public Audio {
public:
    MixerAudio() {
        Mix_AllocateChannels(kFirstChannels);
        channelOwner_.assign(kFirstChannels, 0);
    }

    // Playback is halted before the music and chunks are freed, since the mixer reads them while
    // they sound. The device, the mixer and the audio subsystem then close in the reverse of the
    // order createMixerAudio() opened them.
    ~MixerAudio() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

private:
    void doPlayMusic(const std::string& file, const std::filesystem::path& path,
                     bool loop) override {
        Mix_HaltMusic();
        if (music_) Mix_FreeMusic(music_);
        music_ = Mix_LoadMUS(path.string().c_str());
        if (!music_) {
            services().log.warning("audio", str("cannot play \"", file, "\": ", Mix_GetError()));
            return;
        }
        // Set before playback starts, so the track's first samples already have the current
        // volume.
        Mix_VolumeMusic(toMixer(musicVolume()));
        Mix_PlayMusic(music_, loop ? -1 : 0);  // 0: once
    }
    void doPauseMusic() override { Mix_PauseMusic(); }
    void doResumeMusic() override { Mix_ResumeMusic(); }
    void doStopMusic() override { Mix_HaltMusic(); }
    void doSetMusicVolume(float volume) override { Mix_VolumeMusic(toMixer(volume)); }
    // The mixer counts paused music as playing, so both states need the second test.
    bool musicPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }
    bool musicPaused() const override { return Mix_PlayingMusic() && Mix_PausedMusic(); }

    bool doPlayEffect(SoundId id, const std::string& file, const std::filesystem::path& path,
                      const EffectParams& params) override {
        Mix_Chunk* chunk = load(file, path);
        if (!chunk) return false;
        if (params.pitch != 1.0f) {
            services().log.once(LogLevel::Info, "audio",
                                "effect pitch is not supported here; played at 1");
        }
        int channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
        if (channel < 0) {  // every channel busy: make more and try once again
            // Doubling, 16 to 32 at first, leaves running effects on their channels. The owner
            // list grows with it, so the new channel numbers are valid indexes.
            int count = static_cast<int>(channelOwner_.size()) * 2;
            Mix_AllocateChannels(count);
            channelOwner_.resize(static_cast<size_t>(count), 0);
            channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
        }
        if (channel < 0) return false;
        channelOwner_[static_cast<size_t>(channel)] = id;
        gains_[id] = params.gain;
        Mix_Volume(channel, toMixer(params.gain * effectsVolume()));
        // Pan -1 gives left 255 and right 0, pan 0 gives 128 on both sides, and pan 1 gives 0 and
        // 255. Clamping keeps both results within a Uint8.
        float pan = std::clamp(params.pan, -1.0f, 1.0f);
        Mix_SetPanning(channel, static_cast<Uint8>(std::lround(127.5f * (1 - pan))),
                       static_cast<Uint8>(std::lround(127.5f * (1 + pan))));
        return true;
    }
    void doStopEffect(SoundId id) override {
        if (int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
    }
    void doPauseAllEffects() override { Mix_Pause(-1); }
    void doResumeAllEffects() override { Mix_Resume(-1); }
    void doStopAllEffects() override { Mix_HaltChannel(-1); }
    void doPreloadEffect(const std::string& file, const std::filesystem::path& path) override {
        (void)load(file, path);
    }
    void doSetEffectsVolume(float volume) override {
        for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
            SoundId id = channelOwner_[ch];
            // An effect at gain 0.5 under volume 0.5 is set to 32 of 128. The stored gain stays as
            // it was, so repeated changes do not compound.
            if (id && gains_.count(id)) {
                Mix_Volume(static_cast<int>(ch), toMixer(gains_[id] * volume));
            }
        }
    }
    bool effectLive(SoundId id) const override { return channelOf(id) >= 0; }

    // The channel still playing effect `id`, or -1. A channel that has finished, or has been
    // taken by a newer effect, no longer answers for the old id.
    int channelOf(SoundId id) const {
        for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
            if (channelOwner_[ch] == id && Mix_Playing(static_cast<int>(ch))) {
                return static_cast<int>(ch);
            }
        }
        return -1;
    }

    // Chunks are cached by `file` and kept until the destructor, so channels may go on using them.
    // A failed load is not cached: the next request tries, and warns, again.
    Mix_Chunk* load(const std::string& file, const std::filesystem::path& path) {
        if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.string().c_str());
        if (!chunk) {
            services().log.warning("audio", str("cannot load \"", file, "\": ", Mix_GetError()));
            return nullptr;
        }
        return chunks_[file] = chunk;
    }

    static int toMixer(float volume) {
        return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
    }

    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;
    // Indexed by mixer channel: the id of the last effect started there, 0 if none yet.
    std::vector<SoundId> channelOwner_;
    std::map<SoundId, float> gains_;
};

}  // namespace

std::unique_ptr<Audio> createMixerAudio(Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warning("audio", str("no audio device (", SDL_GetError(), "): sound is off"));
        return createNullAudio();
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log.warning("audio", str("no audio device (", Mix_GetError(), "): sound is off"));
        // Undoes the steps above, because no MixerAudio exists yet whose destructor would.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return createNullAudio();
    }
    log.info("audio", "sound through the mixer");
    return std::make_unique<MixerAudio>();
}

}  // namespace engine
