/*
 * Gathers the record tables into one schema per catalogue file and checks entries against them,
 * and supplies the typed read overloads that readFields picks by a field's type. A check runs from
 * warnOutOfRange through schemaFor to unusableValues, which asks rangeProblem about each key.
 * Findings are only text: no value is corrected and no entry is rejected here, so reading and
 * checking stay independent.
 */
#include "game/catalogue/CatalogueKeys.h"

#include <cmath>

#include "engine/base/Log.h"
#include "game/catalogue/CatalogueEntries.h"
#include "game/catalogue/DressingItem.h"
#include "game/catalogue/MakeupItem.h"
#include "game/services/GameLog.h"

namespace catalogue {
namespace {

using engine::Value;
using T = KeyType;

// The schemas are the records' own tables, in the order the game reads the keys.
const std::vector<CatalogueSchema>& schemas() {
    // A local static, so the records' own static tables are built on demand, whatever order the
    // source files initialise in. It is const and never resized, which keeps the pointers handed
    // out by schemaFor and keyWithRole valid.
    static const std::vector<CatalogueSchema> all = {
        {kMakeupCatalogue, RootShape::ArrayOfDictionaries, keysOf(MakeupItem::catalogueFields())},
        {kDressingCatalogue, RootShape::ArrayOfDictionaries,
         keysOf(DressingItem::catalogueFields())},
        {kEraserCatalogue, RootShape::ArrayOfDictionaries, keysOf(EraserEntry::catalogueFields())},
        {kSpaItemsCatalogue, RootShape::ArrayOfDictionaries,
         keysOf(SpaItemEntry::catalogueFields())},
        {kSpaBarCatalogue, RootShape::ArrayOfArraysOfDictionaries,
         keysOf(SpaBarEntry::catalogueFields())},
    };
    return all;
}

// "{x,y}" read as the game reads it; nothing when it is not a point.
std::optional<engine::Vec2> pointOf(const Value& v) {
    // A value that is not text is a type fault, not a bad point, so it yields nothing and both
    // callers pass over it.
    if (v.type() != Value::Type::String) return std::nullopt;
    return engine::pointFromTextChecked(v.asString());
}

std::string number(double v) {
    return engine::str(v);
}

}  // namespace

// The whole name must match, so a file name with a folder in front finds no schema.
const CatalogueSchema* schemaFor(std::string_view fileName) {
    for (const CatalogueSchema& s : schemas()) {
        if (s.fileName == fileName) return &s;
    }
    return nullptr;
}

const KeySpec* keyWithRole(const CatalogueSchema& schema, KeyRole role) {
    for (const KeySpec& key : schema.keys) {
        if (key.role == role) return &key;
    }
    return nullptr;
}

namespace detail {

void read(const Value& entry, std::string_view key, std::string& out) {
    out = entry.stringAt(key);
}

void read(const Value& entry, std::string_view key, int& out) {
    out = entry.intAt(key);
}

void read(const Value& entry, std::string_view key, float& out) {
    out = float(entry.realAt(key));
}

void read(const Value& entry, std::string_view key, bool& out) {
    out = entry.boolAt(key);
}

void read(const Value& entry, std::string_view key, engine::Vec2& out) {
    out = entry.pointAt(key);
}

void read(const Value& entry, std::string_view key, Value::Vector& out) {
    out = entry.vectorAt(key);
}

}  // namespace detail

// Both bounds are inclusive: a "Subitems Count" of 500 passes against 0 to 500, and 501 is
// reported.
std::optional<std::string> rangeProblem(const Value& v, const KeySpec& key) {
    auto outside = [&](const std::string& shown) {
        return engine::str("\"", key.name, "\" is ", shown, ", outside ", number(key.min), " to ",
                           number(key.max));
    };
    if (key.type == T::Integer && v.type() == Value::Type::Integer) {
        int64_t i = v.asInt();
        // Comparing as double is exact for any value near an int's range; a huge int64 may round,
        // but never back inside the bounds.
        if (double(i) < key.min || double(i) > key.max) return outside(engine::str(i));
    } else if (key.type == T::Integer && v.type() == Value::Type::Unsigned) {
        // A value held as Unsigned is reported without being compared with the key's bounds.
        return outside(engine::str(v.asUnsigned()));
    } else if (key.type == T::Real && v.type() == Value::Type::Real) {
        double r = v.asReal();
        // NaN compares false with both bounds, so it would pass without the isfinite test.
        if (!std::isfinite(r) || r < key.min || r > key.max) return outside(engine::str(r));
    } else if (key.type == T::Point) {
        std::optional<engine::Vec2> p = pointOf(v);
        // Points use the shared screen limits, not key.min and key.max. An x of 1280 passes and
        // 1281 is reported; text that does not parse is left to unusableValues.
        if (p && (!std::isfinite(p->x) || !std::isfinite(p->y) || p->x < kPointMinX ||
                  p->x > kPointMaxX || p->y < kPointMinY || p->y > kPointMaxY)) {
            return engine::str("\"", key.name, "\" is ", v.asString(),
                               ", not a point on or near the screen (x ", number(kPointMinX),
                               " to ", number(kPointMaxX), ", y ", number(kPointMinY), " to ",
                               number(kPointMaxY), ")");
        }
    }
    return std::nullopt;
}

std::vector<std::string> unusableValues(const Value& entry, const CatalogueSchema& schema) {
    std::vector<std::string> out;
    for (const KeySpec& key : schema.keys) {
        const Value& v = entry.at(key.name);
        // Tested first because rangeProblem returns nothing for text that does not parse, and the
        // entry would go unreported.
        if (key.type == T::Point && v.type() == Value::Type::String && !pointOf(v)) {
            out.push_back(engine::str("\"", key.name, "\" is \"", v.asString(),
                                      "\", not a point \"{x,y}\" (read as {0,0})"));
        } else if (auto problem = rangeProblem(v, key)) {
            out.push_back(std::move(*problem));
        }
    }
    return out;
}

void warnOutOfRange(const Value& entry, std::string_view file, size_t index) {
    const CatalogueSchema* schema = schemaFor(file);
    // A file without a schema is passed over silently.
    if (!schema) return;
    for (const std::string& problem : unusableValues(entry, *schema)) {
        GameLog::warning("catalogue", engine::str("'", file, "' entry ", index, ": ", problem));
    }
}

}  // namespace catalogue
