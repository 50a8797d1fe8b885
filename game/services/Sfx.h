#pragma once

#include <initializer_list>

// The game's sound: music and effects over the engine's audio facility, honouring the
// player's two switches ("MfxOff", "SfxOff" in the settings store). Keeps no state of its
// own: the switches are read on every call, so a switch flipped on any screen holds at once.
class Sfx {
public:
    // Starts `file` as background music (looping unless told). With music switched off the
    // track is still started and then paused at once, so it stays loaded and can be resumed.
    static void playbgmusic(const char* file);
    static void playbgmusic(const char* file, bool loop);
    // Starts `file` as music whatever the music switch says (the launch sound, which plays
    // before any screen offers the switch).
    static void playMusicRegardless(const char* file, bool loop);
    // Stops the music; a later playbgmusic starts a track afresh.
    static void stopBgMusic();

    // Starts an effect; returns its id, or 0 when nothing was started. With effects switched
    // off a one-shot starts nothing, while a loop is started and all effects paused, so the
    // caller still holds an id it can stop later like an audible one.
    static unsigned int playsoundeffect(const char* file, bool loop);

    // Preloads the listed effects in order, up to the first null entry.
    static void loadSounds(std::initializer_list<const char*> files);

    // 0 to 1; the dialogs lower the music while they are open.
    static void setBgMusicVolume(float volume);
    // 0 to 1, for every effect.
    static void setEffectsVolume(float volume);
    // Stops every effect, loops included; the music goes on.
    static void stopAllSounds();
    static void stopSound(unsigned int id);

    // The switches, written and applied together.
    static void pauseBgSound();
    static void resumeBgSound();
    static void pauseSounds();
    static void resumeSounds();
    // Silences or brings back everything without touching the switches.
    static void pauseAllSounds();
    static void resumeAllSounds();

    // "Sounds/tap.mp3" once, unless effects are off.
    static void playtapsound();
};
