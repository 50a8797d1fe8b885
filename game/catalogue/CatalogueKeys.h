#pragma once

#include <limits>
#include <optional>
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

// Why `value` (of the key's type) is one the game cannot use: outside the key's range, not
// finite, or a point off the screen and beyond; nothing when it is fine or of another type
// (a type fault, which the checker tells as one).
std::optional<std::string> rangeProblem(const engine::Value& value, const KeySpec& key);

// Every value of `entry` the game cannot use, one line each ("\"Page Number\" is 15, outside
// 1 to 14"): those rangeProblem finds, and point texts that do not read as a point (which the
// game would silently read as (0, 0)). Other type faults are told by the values' own readers.
std::vector<std::string> unusableValues(const engine::Value& entry, const CatalogueSchema& schema);

// Logs a warning (tag "catalogue") for every value unusableValues finds in an entry of `file`.
void warnOutOfRange(const engine::Value& entry, std::string_view file, size_t index);

}  // namespace catalogue
