#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// Property-list values as JSON and back: how bridge messages and replies are written to the
// event log, and how a script or a transport spells a reply. Dictionaries become objects,
// vectors arrays; integers stay integers (an unsigned JSON number above the int64 range
// becomes a real).
nlohmann::ordered_json toJson(const Value& value);
Value fromJson(const nlohmann::ordered_json& json);

// The deepest nesting of arrays and objects that a JSON text from outside may hold: no value
// the game exchanges nests more than a few levels, and a deeper one would only serve to
// exhaust the stack of the code that walks it.
constexpr size_t kMaxJsonDepth = 64;

struct JsonRead {
    std::optional<Value> value;
    size_t end = 0;     // just past the value, where the text after it starts
    std::string error;  // why there is no value
};

// The one JSON value at the start of `text` (blanks before it skipped), in time linear in
// its length: its end is found first (strings and nesting followed, the depth bounded by
// `maxDepth`), then exactly that much is parsed. What follows it is the caller's.
JsonRead readJsonValue(std::string_view text, size_t maxDepth = kMaxJsonDepth);

}  // namespace engine
