#pragma once

#include <string>
#include <string_view>

// Every key the game keeps in the engine's settings store, with its type and the value it
// reads as when absent. The store is the only state that survives between screens and
// launches, so a key lives here once instead of as a string literal at each reader.
namespace settings {

struct BoolKey {
    std::string_view name;
    bool fallback;
};
struct IntKey {
    std::string_view name;
    int fallback;
};
struct StringKey {
    std::string_view name;
    std::string_view fallback;
};

// Background music is switched off (the menus' music buttons write it, Sfx reads it).
inline constexpr BoolKey kMfxOff{"MfxOff", false};
// Sound effects are switched off.
inline constexpr BoolKey kSfxOff{"SfxOff", false};
// The player has been in a gameplay scene since the main menu last looked.
inline constexpr BoolKey kWasInGamePlay{"Was In GamePlay", false};
// The main menu was reached back from gameplay; character selection then asks for an
// interstitial.
inline constexpr BoolKey kSecondSession{"2nd Session", false};
// How often the main menu offered the rate dialog.
inline constexpr IntKey kMainMenuDialogCount{"MM Dialog", 0};
// The player went to rate the game; the rate dialog no longer opens.
inline constexpr BoolKey kRateUs{"Rate us", false};
// The player went to the like page.
inline constexpr BoolKey kFacebookLike{"FBLike", false};
// Phase of the running gameplay scene ("Makeup", "FinalScene", "Spa"); routes the next button.
inline constexpr StringKey kScene{"Scene", ""};
// The girl being made over, 1-based (spelled as stored on players' devices).
inline constexpr IntKey kCharacter{"Caharacter", 1};
// Final screens shown by the current makeup scene; written, never read.
inline constexpr IntKey kFinalSceneCount{"FinalSceneCount", 0};
// Written at every launch; nothing depends on it.
inline constexpr BoolKey kHasPlayed{"HasPlayed", false};
// Kept at 1 by the final-scene ad; no decision depends on it.
inline constexpr IntKey kFinalAdCount{"FinalAd Count", 1};

bool read(BoolKey key);
int read(IntKey key);
std::string read(StringKey key);

void write(BoolKey key, bool value);
void write(IntKey key, int value);
void write(StringKey key, std::string_view value);

// Puts the store on the disk now (the switches do so at once, so a crash keeps them).
void flush();

}  // namespace settings
