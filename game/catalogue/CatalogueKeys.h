#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"

namespace catalogue {

// The keys of the five catalogue files, with the type each is read as and the range of
// values the game can use. Each catalogue has one table, a row per key naming the field of
// the record it is read into (MakeupItem, DressingItem and the plain records of
// CatalogueEntries.h): the table is the game's reader, the schema its entries are checked
// against (out of range: a warning naming the entry and key), and the asset checker's
// schema, so that none of them can disagree about what a catalogue may hold.
//
// The game reads a missing or mistyped key as an empty value, so a misspelt key ("Itme Code")
// or a number written as text quietly turns an entry into nothing; the checker catches those
// from the same table.

// The five files, at the root of the asset tree.
inline constexpr const char* kMakeupCatalogue = "MakeupItemsList.plist";
inline constexpr const char* kDressingCatalogue = "DressingItemsList.plist";
inline constexpr const char* kEraserCatalogue = "MakeupEraserList.plist";
inline constexpr const char* kSpaItemsCatalogue = "SpaItems.plist";
inline constexpr const char* kSpaBarCatalogue = "SpaBarItems.plist";

// In the order of the types of Field::Target below.
enum class KeyType { Text, Integer, Real, Boolean, Point, Array };

// What the asset checker learns from a key beyond its type: whether its text names a file
// to load, and the keys from which an item's per-variant pictures are named (see
// MakeupItem::lookPath and applierPath). `Label` and `Code` name an entry in messages.
enum class KeyRole {
    Plain,
    Label,
    Code,
    File,
    VariantCount,
    VariantLooksPrefix,
    VariantThumbnailsPrefix,
    ToolPerVariant
};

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
    KeyRole role = KeyRole::Plain;
};

enum class Need { Optional, Required };

// Integers and reals: the values the game can use.
struct Range {
    double min, max;
};

// The ranges the catalogues share.
inline constexpr Range kMakeupPages{1, kMakeupBarPages};
inline constexpr Range kSpaPages{1, kSpaBarPages};
inline constexpr Range kVariantCounts{0, kMaxSubitems};
// A mask's or an eraser's dot, in reference units.
inline constexpr Range kDotSizes{0, 4096};
// A turn in degrees, either way.
inline constexpr Range kTurns{-360, 360};

// One row of a record's table: a key and the field of `R` it is read into. The key's type
// is the field's, so the reader and the schema cannot name two types for one key.
template <class R>
struct Field {
    using Target = std::variant<std::string R::*, int R::*, float R::*, bool R::*,
                                engine::Vec2 R::*, engine::Value::Vector R::*>;

    Field(std::string_view name, Target field, Need need = Need::Optional,
          KeyRole role = KeyRole::Plain)
        : key{name, KeyType(field.index()), need == Need::Required}, target(field) {
        key.role = role;
    }
    Field(std::string_view name, Target field, Need need, Range range,
          KeyRole role = KeyRole::Plain)
        : Field(name, field, need, role) {
        key.min = range.min;
        key.max = range.max;
    }

    KeySpec key;
    Target target;
};

// A record's table, in the order the keys are read.
template <class R>
using Fields = std::vector<Field<R>>;

namespace detail {
// Each type read with the value's own reader: a missing or mistyped key gives its type's
// empty value, a real is narrowed to the field's float.
void read(const engine::Value& entry, std::string_view key, std::string& out);
void read(const engine::Value& entry, std::string_view key, int& out);
void read(const engine::Value& entry, std::string_view key, float& out);
void read(const engine::Value& entry, std::string_view key, bool& out);
void read(const engine::Value& entry, std::string_view key, engine::Vec2& out);
void read(const engine::Value& entry, std::string_view key, engine::Value::Vector& out);
}  // namespace detail

// Fills `record`'s fields from `entry`, row by row.
template <class R>
void readFields(const engine::Value& entry, const Fields<R>& fields, R& record) {
    for (const Field<R>& field : fields) {
        std::visit([&](auto target) { detail::read(entry, field.key.name, record.*target); },
                   field.target);
    }
}

// A plain record read whole from `entry` by its own table, R::catalogueFields().
template <class R>
R readEntry(const engine::Value& entry) {
    R record;
    readFields(entry, R::catalogueFields(), record);
    return record;
}

// The keys of a table, in its order: a catalogue's schema.
template <class R>
std::vector<KeySpec> keysOf(const Fields<R>& fields) {
    std::vector<KeySpec> keys;
    keys.reserve(fields.size());
    for (const Field<R>& field : fields) keys.push_back(field.key);
    return keys;
}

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

// The first key of `schema` with `role`; null when it has none.
const KeySpec* keyWithRole(const CatalogueSchema& schema, KeyRole role);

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
