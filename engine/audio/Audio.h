#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class EventLog;
class FileSystem;
class Log;
class Scheduler;

// What an audio facility reports to and reads through: the services of the context it is
// installed in.
struct AudioServices {
    EventLog& events;
    FileSystem& files;
    Log& log;
    // The main thread's clock, for backends that follow sounds by time themselves.
    const Scheduler& clock;
};

// Effects are named by an id the audio facility hands out. 0 never names an effect, so a
// caller can keep 0 for "nothing started".
using SoundId = unsigned int;

// How an effect is played. Pitch scales the playback speed (1 = as recorded), pan runs from
// -1 (left) to 1 (right), gain from 0 to 1 on top of the effects volume.
struct EffectParams {
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
};

// The audio facility: one music channel and any number of effects.
//
// File names are asset paths ("mfx/btn.mp3"), resolved inside the asset root; an absolute
// path or one that climbs out of the root is refused and logged. The public calls are the
// same for every backend: each is reported to the event log (kind "music" or "effect") and
// then handed to the backend, so that a desktop session and a headless run write the same
// records, and effect ids are handed out here, in order, whichever backend plays them.
// Main thread only; nothing plays before the facility is installed (Context::setAudio).
class Audio {
public:
    virtual ~Audio() = default;

    // Hands the facility the services it reports to; the context calls it on installing it.
    void install(const AudioServices& services);

    // --- music: one track at a time; a new track replaces the old one ---
    void playMusic(const std::string& file, bool loop = true);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    // 0 to 1; values outside are clamped.
    void setMusicVolume(float volume);
    float musicVolume() const { return musicVolume_; }
    // Sounding now: started, not paused, not stopped, not run out.
    bool isMusicPlaying() const { return musicPlaying(); }
    // Paused, and able to resume from where it was.
    bool isMusicPaused() const { return musicPaused(); }

    // --- effects ---
    // Returns the new effect's id, or 0 when nothing was started (the file is refused or
    // cannot be loaded; logged).
    SoundId playEffect(const std::string& file, const EffectParams& params = {});
    SoundId playEffect(const std::string& file, bool loop) {
        return playEffect(file, EffectParams{.loop = loop});
    }
    // Stopping an effect that has ended (or never was) does nothing.
    void stopEffect(SoundId id);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();
    // Loads an effect's file ahead of its first use so that it starts without a stall.
    void preloadEffect(const std::string& file);
    void setEffectsVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }
    // Started and neither stopped nor ended (paused effects are live).
    bool isEffectLive(SoundId id) const { return effectLive(id); }

protected:
    Audio() = default;
    // The services installed; asserts that there are some.
    const AudioServices& services() const;

private:
    // Told once the services are there.
    virtual void installed() {}

    // Backend hooks. `path` is the resolved file, `file` the asset path as asked for.
    virtual void doPlayMusic(const std::string& file, const std::filesystem::path& path,
                             bool loop) = 0;
    virtual void doPauseMusic() = 0;
    virtual void doResumeMusic() = 0;
    virtual void doStopMusic() = 0;
    virtual void doSetMusicVolume(float volume) = 0;
    virtual bool musicPlaying() const = 0;
    virtual bool musicPaused() const = 0;
    // False when the effect cannot be started; `id` is then not used.
    virtual bool doPlayEffect(SoundId id, const std::string& file,
                              const std::filesystem::path& path, const EffectParams& params) = 0;
    virtual void doStopEffect(SoundId id) = 0;
    virtual void doPauseAllEffects() = 0;
    virtual void doResumeAllEffects() = 0;
    virtual void doStopAllEffects() = 0;
    virtual void doPreloadEffect(const std::string& file, const std::filesystem::path& path) = 0;
    virtual void doSetEffectsVolume(float volume) = 0;
    virtual bool effectLive(SoundId id) const = 0;

    SoundId takeId();

    // Where `file` lies inside the asset root; empty (and logged by the file system) when
    // refused.
    std::optional<std::filesystem::path> resolve(const std::string& file) const;

    std::optional<AudioServices> services_;
    SoundId nextId_ = 1;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

// Plays nothing and remembers nothing, but hands out ids: what a machine without a sound
// device gets, so the game runs on unchanged.
std::unique_ptr<Audio> createNullAudio();

}  // namespace engine
