#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

// The backend of tests and headless runs: plays nothing, but keeps the state a real device
// would have, on the engine's own clock, so that a run can be checked and repeated.
//
// Time is the scheduler's time by default (it stands still while the frame loop is stopped
// and advances exactly 1/60 s a frame in a headless run). A one-shot effect or a non-looping
// track ends once it has played for its file's length (see soundLengthSeconds), divided by
// its pitch; paused time does not count. A file that cannot be read starts nothing.
class RecordingAudio : public Audio {
public:
    using TimeSource = std::function<double()>;

    struct EffectState {
        std::string file;
        EffectParams params;
        bool paused = false;
        double remaining = 0;  // seconds still to play; unused for loops
    };

    // `now` gives the current time in seconds; empty for the clock of the context the facility
    // is installed in (its scheduler's time).
    explicit RecordingAudio(TimeSource now = {});

    // The track on the music channel, empty when none (stopped, run out or never started).
    const std::string& musicTrack() const;
    bool musicLoops() const { return music_.loop; }
    // Ids of the live effects (playing or paused), in the order they were started.
    std::vector<SoundId> liveEffects() const;
    // A live effect's state; nothing when it has ended or never was.
    std::optional<EffectState> effect(SoundId id) const;
    // Files loaded so far by preloading or playing.
    const std::map<std::string, double>& loadedFiles() const { return lengths_; }

private:
    void installed() override;
    struct MusicState {
        std::string file;
        bool loop = false;
        bool paused = false;
        double remaining = 0;
    };

    void doPlayMusic(const std::string& file, const std::filesystem::path& path,
                     bool loop) override;
    void doPauseMusic() override;
    void doResumeMusic() override;
    void doStopMusic() override;
    void doSetMusicVolume(float) override {}
    bool musicPlaying() const override;
    bool musicPaused() const override;
    bool doPlayEffect(SoundId id, const std::string& file, const std::filesystem::path& path,
                      const EffectParams& params) override;
    void doStopEffect(SoundId id) override;
    void doPauseAllEffects() override;
    void doResumeAllEffects() override;
    void doStopAllEffects() override;
    void doPreloadEffect(const std::string& file, const std::filesystem::path& path) override;
    void doSetEffectsVolume(float) override {}
    bool effectLive(SoundId id) const override;

    // Lets the time since the last call pass: sounds that have run out end. Called before
    // every query and change, so the state is always that of the current time.
    void catchUp() const;
    std::optional<double> lengthOf(const std::string& file, const std::filesystem::path& path);
    double now() const;

    TimeSource now_;
    mutable double last_ = 0;
    mutable MusicState music_;
    mutable std::map<SoundId, EffectState> effects_;  // ids rise, so the map keeps start order
    std::map<std::string, double> lengths_;
};

}  // namespace engine
