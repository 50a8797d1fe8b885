#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"

namespace assetcheck {

// What each of the five catalogues may hold: its root's shape, every key an entry may carry
// with the type the game reads it as, and the keys without which an entry does nothing
// (an item with no code or tool, an eraser with no picture, a spa tool with no tag).
//
// The game itself reads a missing or mistyped key as an empty value, so a misspelt key
// ("Itme Code") or a number written as text quietly turns an entry into nothing; this is
// where such mistakes are caught.
enum class KeyType { Text, Integer, Real, Boolean, Point, Array };

struct KeySpec {
    std::string_view name;
    KeyType type;
    bool required = false;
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

// Every way `catalogue` departs from `schema`, one line each, naming the entry (by its
// index, and its "Name" or code where it has one) and the key.
std::vector<std::string> checkAgainstSchema(const engine::Value& catalogue,
                                            const CatalogueSchema& schema);

// The known name nearest to `unknown` (a slip of one or two letters), or empty.
std::string nearestName(std::string_view unknown, const std::vector<KeySpec>& keys);

}  // namespace assetcheck
