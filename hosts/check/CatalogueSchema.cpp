/*
 * Holds a loaded catalogue against a schema and collects one sentence for each departure.
 * checkAgainstSchema judges the root and walks its entries, or its groups of entries, and hands
 * each to checkEntry, which appends to the same list. A value of the wrong shape gets one line and
 * its contents are skipped; otherwise the walk goes on, so one run reports many faults. For an
 * unknown key, nearestName uses editDistance to offer a likely spelling.
 */
#include "hosts/check/CatalogueSchema.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/base/Log.h"

namespace assetcheck {
namespace {

using engine::Value;
using T = KeyType;

const char* typeName(KeyType t) {
    switch (t) {
        case T::Text:
            return "a string";
        case T::Integer:
            return "an integer";
        case T::Real:
            return "a real";
        case T::Boolean:
            return "a boolean (<true/> or <false/>)";
        case T::Point:
            return "a point string \"{x,y}\"";
        case T::Array:
            return "an array";
    }
    return "?";
}

const char* valueTypeName(const Value& v) {
    switch (v.type()) {
        case Value::Type::Null:
            return "nothing";
        case Value::Type::Boolean:
            return "a boolean";
        case Value::Type::Integer:
            return "an integer";
        // fits() takes this type for no key, neither Integer nor Real. The separate wording keeps
        // a message from reading "is an integer, not an integer".
        case Value::Type::Unsigned:
            return "an integer beyond the signed range";
        case Value::Type::Real:
            return "a real";
        case Value::Type::String:
            return "a string";
        case Value::Type::Map:
            return "a dictionary";
        case Value::Type::Vector:
            return "an array";
    }
    return "?";
}

// Judges the type alone; the range is left to catalogue::rangeProblem. Null fits no type, so
// checkEntry deals with an absent key before it asks here.
bool fits(const Value& v, KeyType t) {
    switch (t) {
        case T::Text:
            return v.type() == Value::Type::String;
        case T::Integer:
            return v.type() == Value::Type::Integer;
        case T::Real:  // the game reads a whole number where a real is asked for
            return v.type() == Value::Type::Real || v.type() == Value::Type::Integer;
        case T::Boolean:
            return v.type() == Value::Type::Boolean;
        case T::Point:
            // As the game's point reader takes it: "{x,y}", spaces allowed.
            return v.type() == Value::Type::String &&
                   engine::pointFromTextChecked(v.asString()).has_value();
        case T::Array:
            return v.isVector();
    }
    return false;
}

// Letters changed, added, dropped or swapped with a neighbour ("Itme" is one slip from
// "Item"), ignoring case.
size_t editDistance(std::string_view a, std::string_view b) {
    // The casts matter: std::tolower is undefined for a negative char, which a byte above 0x7F is
    // where char is signed.
    auto same = [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    };
    // d[i][j] is the distance between the first i letters of a and the first j of b. Row 0 and
    // column 0 are pure additions or drops, and each later cell builds on cells already filled.
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t cost = same(a[i - 1], b[j - 1]) ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swapped pair counts as one slip instead of two changes. For "Itme" against "Item",
            // at i = j = 4 the last two letters cross over, so the result is d[2][2] + 1 = 1. The
            // i > 1 and j > 1 tests keep the indices from going below zero.
            if (i > 1 && j > 1 && same(a[i - 1], b[j - 2]) && same(a[i - 2], b[j - 1])) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// The entry's name where it has one, else its first code.
std::string entryLabel(const std::string& where, const Value& entry,
                       const CatalogueSchema& schema) {
    // A name that is absent, empty or not a string falls through to the codes, so a broken name
    // still leaves the entry recognisable.
    if (const KeySpec* label = catalogue::keyWithRole(schema, catalogue::KeyRole::Label)) {
        const Value& name = entry.at(label->name);
        if (name.type() == Value::Type::String && !name.asString().empty()) {
            return engine::str(where, " (\"", name.asString(), "\")");
        }
    }
    // The first code key, in schema order, that holds an integer wins. With where "entry 3" and a
    // key "Id" holding 12, the label is "entry 3 (Id 12)".
    for (const KeySpec& key : schema.keys) {
        if (key.role == catalogue::KeyRole::Code &&
            entry.at(key.name).type() == Value::Type::Integer) {
            return engine::str(where, " (", key.name, " ", entry.intAt(key.name), ")");
        }
    }
    return where;
}

void checkEntry(const Value& entry, const std::string& where, const CatalogueSchema& schema,
                std::vector<std::string>& out) {
    if (!entry.isMap()) {
        out.push_back(engine::str(where, " is ", valueTypeName(entry), ", not a dictionary"));
        return;
    }
    std::string label = entryLabel(where, entry, schema);
    // The order of the tests matters: absent, then wrong type, then out of range. Each key gives
    // at most one line, and rangeProblem only sees a value whose type already fits.
    for (const KeySpec& key : schema.keys) {
        const Value& v = entry.at(key.name);
        if (v.isNull()) {
            if (key.required) out.push_back(engine::str(label, ": \"", key.name, "\" is missing"));
        } else if (!fits(v, key.type)) {
            out.push_back(engine::str(label, ": \"", key.name, "\" is ", valueTypeName(v), ", not ",
                                      typeName(key.type)));
        } else if (auto problem = catalogue::rangeProblem(v, key)) {
            out.push_back(engine::str(label, ": ", *problem));
        }
    }
    // The loop above looks up the schema's keys in the entry; this one goes the other way, since a
    // misspelt key shows only among the entry's own members.
    for (const auto& member : entry.asMap()) {
        const std::string& name = member.first;  // a plain name: clang 14 cannot capture bindings
        // Names are compared exactly, case included, while editDistance ignores case. So "name" is
        // unknown where the schema has "Name", but at distance 0 it gets "Name" as its hint.
        bool known = std::any_of(schema.keys.begin(), schema.keys.end(),
                                 [&](const KeySpec& k) { return k.name == name; });
        if (known) continue;
        std::string hint = nearestName(name, schema.keys);
        out.push_back(engine::str(label, ": unknown key \"", name, "\"",
                                  hint.empty() ? "" : " (did you mean \"" + hint + "\"?)"));
    }
}

}  // namespace

// Only a strictly smaller distance replaces the best so far, so of two equally near names the
// earlier in the schema is offered.
std::string nearestName(std::string_view unknown, const std::vector<KeySpec>& keys) {
    std::string best;
    size_t bestDistance = 3;  // two slips at most
    for (const KeySpec& k : keys) {
        size_t d = editDistance(unknown, k.name);
        if (d < bestDistance) {
            bestDistance = d;
            best = std::string(k.name);
        }
    }
    return best;
}

// An empty result means that no departure was found. Lines come in catalogue order, and within an
// entry the schema's keys come before the unknown ones.
std::vector<std::string> checkAgainstSchema(const Value& catalogue, const CatalogueSchema& schema) {
    std::vector<std::string> out;
    bool grouped = schema.root == RootShape::ArrayOfArraysOfDictionaries;
    if (!catalogue.isVector()) {
        out.push_back(engine::str("the root is ", valueTypeName(catalogue), ", not an array of ",
                                  grouped ? "arrays of dictionaries" : "dictionaries"));
        return out;
    }
    const Value::Vector& items = catalogue.asVector();
    // Only an empty root is reported; an empty group inside a grouped catalogue adds no line.
    if (items.empty()) out.push_back("the root array is empty: the catalogue gives nothing");
    // Indices in the messages count from 0, so the first entry of the third group is "group 2
    // entry 0".
    for (size_t i = 0; i < items.size(); ++i) {
        std::string where = engine::str("entry ", i);
        if (!grouped) {
            checkEntry(items[i], where, schema, out);
        } else if (!items[i].isVector()) {
            out.push_back(engine::str("group ", i, " is ", valueTypeName(items[i]),
                                      ", not an array of dictionaries"));
        } else {
            const Value::Vector& group = items[i].asVector();
            for (size_t j = 0; j < group.size(); ++j) {
                checkEntry(group[j], engine::str("group ", i, " entry ", j), schema, out);
            }
        }
    }
    return out;
}

}  // namespace assetcheck
