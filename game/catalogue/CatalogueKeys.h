#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"

namespace catalogue {

// The keys of the five catalogue files, with the type each is read as and the range of
// values the game can use: the one table that the game's readers check entries against
// (out of range: a warning naming the entry and key) and that the asset checker's schemas
// are, so that the two cannot disagree about what a catalogue may hold.
//
// The game reads a missing or mistyped key as an empty value, so a misspelt key ("Itme Code")
// or a number written as text quietly turns an entry into nothing; the checker catches those
// from the same table.
enum class KeyType { Text, Integer, Real, Boolean, Point, Array };

// Pages of the two gameplay scenes' tools bars, which "Page Number" must name.
inline constexpr int kMakeupBarPages = 14;
inline constexpr int kSpaBarPages = 7;
// The most variants an item's side table is made with: far above any catalogue's (a dozen),
// far below what would make a scene build for minutes.
inline constexpr int kMaxSubitems = 500;
// Points are reference units (640 x 960); the game can use one on the screen or up to a
// screen beyond each edge (art that slides in, offsets from a tool).
inline constexpr float kPointMinX = -640, kPointMaxX = 1280;
inline constexpr float kPointMinY = -960, kPointMaxY = 1920;

struct KeySpec {
    std::string_view name;
    KeyType type;
    bool required = false;
    // Integers and reals: the values the game can use (an int's range unless narrower).
    double min = std::numeric_limits<int>::min();
    double max = std::numeric_limits<int>::max();
};

enum class RootShape {
    ArrayOfDictionaries,
    ArrayOfArraysOfDictionaries,  // "SpaBarItems.plist": entries grouped, groups in order
};

struct CatalogueSchema {
    std::string_view fileName;
    RootShape root;
    std::vector<KeySpec> keys;
};

// The schema of a catalogue by its file name; null for any other file.
const CatalogueSchema* schemaFor(std::string_view fileName);

// Every value of `entry` that has its key's type but lies outside the range the game can use,
// one line each ("\"Page Number\" is 15, outside 1 to 14"); a non-finite point or real too.
// Types are not judged here: the values' own readers report those.
std::vector<std::string> outOfRange(const engine::Value& entry, const CatalogueSchema& schema);

// Logs a warning (tag "catalogue") for every value outOfRange finds in an entry of `file`.
void warnOutOfRange(const engine::Value& entry, std::string_view file, size_t index);

}  // namespace catalogue
