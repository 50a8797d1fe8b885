/*
 * Plays music and effects through the running engine's audio, with the player's two switches read
 * from and written to the settings store. The switch methods change a setting and the sound
 * together, while pauseAllSounds() and resumeAllSounds() act on the sound alone and leave the
 * settings as they are.
 */
#include "game/services/Sfx.h"

#include "engine/audio/Audio.h"
#include "engine/core/Context.h"
#include "game/services/GameSettings.h"

namespace {

engine::Audio& audio() {
    return engine::Context::current().audio();
}

// Pitch 1, pan 0, gain 1: effects play as recorded.
engine::EffectParams asRecorded(bool loop) {
    return engine::EffectParams{.loop = loop};
}

}  // namespace

void Sfx::playbgmusic(const char* file) {
    playbgmusic(file, true);
}

void Sfx::playbgmusic(const char* file, bool loop) {
    // The track must be started before the pause below: resumeBgSound() only resumes and names no
    // file, so it needs a track that is already there.
    audio().playMusic(file, loop);
    if (settings::read(settings::kMfxOff)) {
        settings::write(settings::kMfxOff, true);
        audio().pauseMusic();
    }
}

void Sfx::playMusicRegardless(const char* file, bool loop) {
    audio().playMusic(file, loop);
}

void Sfx::stopBgMusic() {
    audio().stopMusic();
}

unsigned int Sfx::playsoundeffect(const char* file, bool loop) {
    if (!settings::read(settings::kSfxOff)) return audio().playEffect(file, asRecorded(loop));
    // Effects are off from here on. A one-shot held paused would sound late, when effects come
    // back on, so it is dropped; a loop should be heard then, so it is started.
    if (!loop) return 0;
    engine::SoundId id = audio().playEffect(file, asRecorded(true));
    // The pause covers every effect, not just the new loop, which fits the switch being off;
    // resumeSounds() later lets the loop be heard.
    audio().pauseAllEffects();
    return id;
}

void Sfx::loadSounds(std::initializer_list<const char*> files) {
    for (const char* file : files) {
        // A null ends the list instead of being skipped: {"a", nullptr, "b"} preloads only "a".
        if (!file) break;
        audio().preloadEffect(file);
    }
}

void Sfx::setBgMusicVolume(float volume) {
    audio().setMusicVolume(volume);
}
void Sfx::setEffectsVolume(float volume) {
    audio().setEffectsVolume(volume);
}
void Sfx::stopAllSounds() {
    audio().stopAllEffects();
}
void Sfx::stopSound(unsigned int id) {
    audio().stopEffect(id);
}

void Sfx::pauseBgSound() {
    settings::write(settings::kMfxOff, true);
    audio().pauseMusic();
}

void Sfx::resumeBgSound() {
    settings::write(settings::kMfxOff, false);
    audio().resumeMusic();
}

void Sfx::pauseSounds() {
    settings::write(settings::kSfxOff, true);
    // Effects are paused, not stopped, so a running loop can go on after resumeSounds() and its id
    // stays of use to stopSound().
    audio().pauseAllEffects();
}

void Sfx::resumeSounds() {
    settings::write(settings::kSfxOff, false);
    audio().resumeAllEffects();
}

void Sfx::pauseAllSounds() {
    audio().pauseAllEffects();
    audio().pauseMusic();
}

void Sfx::resumeAllSounds() {
    // Each switch is checked on its own, so a general resume cannot override the player: with
    // MfxOff set and SfxOff clear, effects return and the music stays paused.
    if (!settings::read(settings::kSfxOff)) audio().resumeAllEffects();
    if (!settings::read(settings::kMfxOff)) audio().resumeMusic();
}

void Sfx::playtapsound() {
    if (!settings::read(settings::kSfxOff)) audio().playEffect("Sounds/tap.mp3", asRecorded(false));
}
