/*
 * Turns the public audio calls into one event-log record each plus a call to the backend's private
 * hook, so a backend supplies playback alone. Calls that name a file resolve it first, and a
 * refused path ends there without reaching the backend. Volumes and the effect id counter live in
 * the base class, so they behave alike for every backend. The playing calls need install() to have
 * run, since they reach the log and the files through services().
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/NullAudio.h"
#include "engine/base/EventLog.h"
#include "engine/base/Log.h"
#include "engine/files/FileSystem.h"

namespace engine {
namespace {

// {"kind": kind, "action": action, ...fields}, with the action right after the kind.
void recordAudio(EventLog& events, std::string_view kind, std::string_view action,
                 const EventLog::Record& fields) {
    // The action goes in before the caller's fields are copied over; a field also named "action"
    // would replace it.
    EventLog::Record ordered = {{"action", std::string(action)}};
    for (auto it = fields.begin(); it != fields.end(); ++it) ordered[it.key()] = it.value();
    events.record(kind, ordered);
}

void recordMusic(EventLog& events, std::string_view action,
                 const EventLog::Record& fields = EventLog::Record::object()) {
    recordAudio(events, "music", action, fields);
}

void recordEffect(EventLog& events, std::string_view action,
                  const EventLog::Record& fields = EventLog::Record::object()) {
    recordAudio(events, "effect", action, fields);
}

float clampVolume(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// A float volume as a short decimal (0.2, not 0.20000000298) so that logs read well.
double loggedVolume(float v) {
    // Widening 0.2f gives 0.20000000298; times 10000 and rounded that is 2000, and the division
    // gives 0.2. Four decimals are kept.
    return std::round(static_cast<double>(v) * 10000.0) / 10000.0;
}

}  // namespace

void Audio::install(const AudioServices& services) {
    // Stored before the hook runs, because a backend may call services() from installed().
    // AudioServices holds references and cannot be assigned, hence emplace, which also replaces an
    // earlier set.
    services_.emplace(services);
    installed();
}

const AudioServices& Audio::services() const {
    assert(services_ && "the audio facility plays only once installed: Context::setAudio");
    return *services_;
}

// Where `file` lies inside the asset root; empty (and logged by the file system) when refused.
std::optional<std::filesystem::path> Audio::resolve(const std::string& file) const {
    return services().files.resolve(file);
}

void Audio::playMusic(const std::string& file, bool loop) {
    recordMusic(services().events, "play", {{"file", file}, {"loop", loop}});
    // The request is already logged, so a refused file still leaves its record; the track now
    // playing is not touched.
    if (auto path = resolve(file)) doPlayMusic(file, *path, loop);
}

void Audio::pauseMusic() {
    recordMusic(services().events, "pause");
    doPauseMusic();
}

void Audio::resumeMusic() {
    recordMusic(services().events, "resume");
    doResumeMusic();
}

void Audio::stopMusic() {
    recordMusic(services().events, "stop");
    doStopMusic();
}

void Audio::setMusicVolume(float volume) {
    // The clamped value is what gets stored, logged and passed on: a request for 1.5 counts as 1
    // in all three.
    musicVolume_ = clampVolume(volume);
    recordMusic(services().events, "volume", {{"value", loggedVolume(musicVolume_)}});
    doSetMusicVolume(musicVolume_);
}

SoundId Audio::takeId() {
    SoundId id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;  // after four billion effects the count wraps; 0 stays free
    return id;
}

// Logged after the attempt, unlike the other calls, because the record carries the resulting id. A
// refused path uses up no id, but a backend failure does: if id 2 fails, the caller and the log
// get 0 and the next effect is 3.
SoundId Audio::playEffect(const std::string& file, const EffectParams& params) {
    SoundId id = 0;
    if (auto path = resolve(file)) {
        SoundId candidate = takeId();
        if (doPlayEffect(candidate, file, *path, params)) id = candidate;
    }
    recordEffect(services().events, "play", {{"file", file}, {"loop", params.loop}, {"id", id}});
    return id;
}

void Audio::stopEffect(SoundId id) {
    recordEffect(services().events, "stop", {{"id", id}});
    // 0 means nothing was started, so the request is logged but the backend is not asked.
    if (id != 0) doStopEffect(id);
}

void Audio::pauseAllEffects() {
    recordEffect(services().events, "pause-all");
    doPauseAllEffects();
}

void Audio::resumeAllEffects() {
    recordEffect(services().events, "resume-all");
    doResumeAllEffects();
}

void Audio::stopAllEffects() {
    recordEffect(services().events, "stop-all");
    doStopAllEffects();
}

void Audio::preloadEffect(const std::string& file) {
    recordEffect(services().events, "preload", {{"file", file}});
    if (auto path = resolve(file)) doPreloadEffect(file, *path);
}

void Audio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    recordEffect(services().events, "volume", {{"value", loggedVolume(effectsVolume_)}});
    doSetEffectsVolume(effectsVolume_);
}

std::unique_ptr<Audio> createNullAudio() {
    return std::make_unique<NullAudio>();
}

}  // namespace engine
