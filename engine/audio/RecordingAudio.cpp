/*
 * Simulates playback by bookkeeping: each sound holds the seconds it has left, and catchUp()
 * subtracts the time elapsed since the previous call. Playback queries and changes run it first,
 * so time is charged under the pause and loop state that held while it passed. File lengths are
 * read once, cached by asset path and used to set the seconds left when a sound starts.
 */
#include "engine/audio/RecordingAudio.h"

#include <fstream>
#include <iterator>

#include "engine/audio/SoundLength.h"
#include "engine/base/Log.h"
#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// Playing time of `length` seconds of sound at `pitch` (a faster pitch ends sooner).
double playingTime(double length, float pitch) {
    // A 3 second sound at pitch 1.5 lasts 2 seconds. A pitch of zero or below keeps the plain
    // length, avoiding a division by zero or a negative time.
    return pitch > 0 ? length / pitch : length;
}

// Empty only when the file cannot be opened; a file of no bytes gives an empty vector.
std::optional<std::vector<uint8_t>> readWhole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

RecordingAudio::RecordingAudio(TimeSource now) : now_(std::move(now)) {
    // A supplied time source can be read at once; the scheduler's clock is reachable only after
    // install, so installed() takes the first reading in that case.
    if (now_) last_ = now_();
}

void RecordingAudio::installed() {
    if (!now_) last_ = now();
}

double RecordingAudio::now() const {
    return now_ ? now_() : services().clock.time();
}

// Const because queries call it too, which is why the playback state is mutable. With 0.5 s left
// and 0.6 s elapsed, a one-shot reaches -0.1 and is removed.
void RecordingAudio::catchUp() const {
    double t = now();
    double dt = t - last_;
    last_ = t;
    // A clock that stood still or went back charges nothing, though last_ has already moved to the
    // new reading. A sound of length 0 therefore stays live until time next advances.
    if (dt <= 0) return;
    if (!music_.file.empty() && !music_.paused && !music_.loop) {
        music_.remaining -= dt;
        if (music_.remaining <= 0) music_ = {};
    }
    for (auto it = effects_.begin(); it != effects_.end();) {
        EffectState& e = it->second;
        if (!e.paused && !e.params.loop) e.remaining -= dt;
        it = (!e.params.loop && e.remaining <= 0) ? effects_.erase(it) : std::next(it);
    }
}

// Gives the length at normal speed; doPlayEffect applies the pitch, so one cached entry serves
// every pitch. A file that cannot be opened is not cached and is tried again next time, while an
// unknown length is stored as 0.
std::optional<double> RecordingAudio::lengthOf(const std::string& file,
                                               const std::filesystem::path& path) {
    if (auto it = lengths_.find(file); it != lengths_.end()) return it->second;
    auto bytes = readWhole(path);
    if (!bytes) {
        services().log.once(LogLevel::Warning, "audio", str("no sound file \"", file, "\""));
        return std::nullopt;
    }
    auto length = soundLengthSeconds(*bytes);
    if (!length) {
        // Still playable on a device that decodes it; here it simply ends at once.
        services().log.once(LogLevel::Warning, "audio",
                            str("cannot tell the length of \"", file, "\""));
    }
    return lengths_[file] = length.value_or(0.0);
}

// The reference points at the live state, so a later call can change or empty the string.
const std::string& RecordingAudio::musicTrack() const {
    catchUp();
    return music_.file;
}

std::vector<SoundId> RecordingAudio::liveEffects() const {
    catchUp();
    std::vector<SoundId> ids;
    for (const auto& [id, e] : effects_) ids.push_back(id);
    return ids;
}

std::optional<RecordingAudio::EffectState> RecordingAudio::effect(SoundId id) const {
    catchUp();
    auto it = effects_.find(id);
    if (it == effects_.end()) return std::nullopt;
    return it->second;
}

void RecordingAudio::doPlayMusic(const std::string& file, const std::filesystem::path& path,
                                 bool loop) {
    catchUp();
    // Cleared before loading: a file that cannot be read still ends the previous track and leaves
    // the channel empty.
    music_ = {};
    auto length = lengthOf(file, path);
    if (!length) return;
    music_ = {file, loop, false, *length};
}

void RecordingAudio::doPauseMusic() {
    catchUp();
    if (!music_.file.empty()) music_.paused = true;
}

void RecordingAudio::doResumeMusic() {
    catchUp();
    music_.paused = false;
}

void RecordingAudio::doStopMusic() {
    catchUp();
    music_ = {};
}

bool RecordingAudio::musicPlaying() const {
    catchUp();
    return !music_.file.empty() && !music_.paused;
}

bool RecordingAudio::musicPaused() const {
    catchUp();
    return !music_.file.empty() && music_.paused;
}

bool RecordingAudio::doPlayEffect(SoundId id, const std::string& file,
                                  const std::filesystem::path& path, const EffectParams& params) {
    catchUp();
    auto length = lengthOf(file, path);
    if (!length) return false;
    // The catchUp() above has moved last_ to the present, so time from before the start is not
    // charged to this effect.
    effects_[id] = {file, params, false, playingTime(*length, params.pitch)};
    return true;
}

void RecordingAudio::doStopEffect(SoundId id) {
    catchUp();
    effects_.erase(id);
}

void RecordingAudio::doPauseAllEffects() {
    // Charges the time played so far before the flag changes; otherwise that stretch would count
    // as paused. Effects started later are not paused.
    catchUp();
    for (auto& [id, e] : effects_) e.paused = true;
}

void RecordingAudio::doResumeAllEffects() {
    // Here the elapsed time is dropped while the effects still count as paused, so the pause does
    // not shorten them.
    catchUp();
    for (auto& [id, e] : effects_) e.paused = false;
}

void RecordingAudio::doStopAllEffects() {
    catchUp();
    effects_.clear();
}

// Only fills the length cache, so no time needs to be charged first.
void RecordingAudio::doPreloadEffect(const std::string& file, const std::filesystem::path& path) {
    (void)lengthOf(file, path);
}

bool RecordingAudio::effectLive(SoundId id) const {
    catchUp();
    return effects_.count(id) != 0;
}

}  // namespace engine
