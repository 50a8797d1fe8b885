/*
 * Converts between Value and JSON by recursing through maps and vectors, one call for each nested
 * value. The two directions mirror each other except for integers above the int64 range, which are
 * written exactly but read back as reals.
 */
#include "engine/core/ValueJson.h"

#include <limits>

namespace engine {

nlohmann::ordered_json toJson(const Value& value) {
    using Json = nlohmann::ordered_json;
    switch (value.type()) {
        case Value::Type::Null:
            return nullptr;
        case Value::Type::Boolean:
            return value.asBool();
        case Value::Type::Integer:
            return value.asInt();
        case Value::Type::Unsigned:
            return value.asUnsigned();
        case Value::Type::Real:
            return value.asReal();
        case Value::Type::String:
            return value.asString();
        case Value::Type::Map: {
            Json out = Json::object();
            // The map is sorted, so the object's keys come out in key order, not in the order they
            // were added.
            for (const auto& [key, v] : value.asMap()) out[key] = toJson(v);
            return out;
        }
        case Value::Type::Vector: {
            Json out = Json::array();
            for (const auto& v : value.asVector()) out.push_back(toJson(v));
            return out;
        }
    }
    return nullptr;
}

Value fromJson(const nlohmann::ordered_json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::boolean:
            return json.get<bool>();
        case nlohmann::json::value_t::number_integer:
            return json.get<int64_t>();
        // The JSON parser gives integers without a minus sign this type, so a plain 5 arrives here
        // and becomes an Integer. 2^63 is one above the int64 maximum and becomes the real
        // 9223372036854775808.0; larger numbers may lose their low digits.
        case nlohmann::json::value_t::number_unsigned: {
            auto u = json.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
                return static_cast<int64_t>(u);
            }
            return static_cast<double>(u);
        }
        case nlohmann::json::value_t::number_float:
            return json.get<double>();
        case nlohmann::json::value_t::string:
            return json.get<std::string>();
        case nlohmann::json::value_t::object: {
            Value::Map map;
            for (auto it = json.begin(); it != json.end(); ++it) map[it.key()] = fromJson(*it);
            return map;
        }
        case nlohmann::json::value_t::array: {
            Value::Vector vec;
            for (const auto& item : json) vec.push_back(fromJson(item));
            return vec;
        }
        // JSON null ends up here, as do the library's binary and discarded kinds; all read as a
        // null value.
        default:
            return {};
    }
}

}  // namespace engine
