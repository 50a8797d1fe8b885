#pragma once

#include <nlohmann/json.hpp>

#include "engine/base/Value.h"

namespace engine {

// Property-list values as JSON and back: how bridge messages and replies are written to the
// event log, and how a script or a transport spells a reply. Dictionaries become objects,
// vectors arrays; integers stay integers (an unsigned JSON number above the int64 range
// becomes a real).
nlohmann::ordered_json toJson(const Value& value);
Value fromJson(const nlohmann::ordered_json& json);

}  // namespace engine
