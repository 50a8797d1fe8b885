/*
 * Converts property-list values to JSON and back, and reads one JSON value from the front of a
 * longer text. toJson() and fromJson() recurse once per level of nesting. readJsonValue()
 * therefore has valueEnd() measure the value and bound its depth first, then parses just that
 * slice and passes the result to fromJson(). Failures come back as an error text in the result,
 * with no value set.
 */
#include "engine/base/ValueJson.h"

#include <cctype>
#include <limits>

#include "engine/base/Log.h"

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
            // Value::Map iterates in key order, so the object's members come out sorted even
            // though ordered_json itself keeps insertion order.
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
        // The parser gives non-negative integers this type, so a plain 5 arrives here and must
        // become a signed integer to equal Value(5). Above 2^63-1 the result is a real, so a
        // Type::Unsigned value does not survive a round trip: 18446744073709551615 comes back as
        // about 1.8447e19.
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
            // Going through a std::map drops the order the members had in the JSON.
            for (auto it = json.begin(); it != json.end(); ++it) map[it.key()] = fromJson(*it);
            return map;
        }
        case nlohmann::json::value_t::array: {
            Value::Vector vec;
            for (const auto& item : json) vec.push_back(fromJson(item));
            return vec;
        }
        // Null ends up here, as do the library's binary and discarded kinds.
        default:
            return {};
    }
}

namespace {

// isspace is undefined for a negative char, which bytes above 127 can be, hence the cast.
bool blank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Where the value starting at `start` ends, or an error: a string to its closing quote, an
// array or object to the bracket that closes it, anything else to the next blank.
size_t valueEnd(std::string_view text, size_t start, size_t maxDepth, std::string& error) {
    // `start` must lie inside `text`, because its character is read at once.
    size_t i = start;
    char first = text[i];
    // A bare word or number runs to the next blank whatever it contains: "12 34" ends at 2, but
    // "true," keeps its comma and the parse then refuses it.
    if (first != '{' && first != '[' && first != '"') {
        while (i < text.size() && !blank(text[i])) ++i;
        return i;
    }
    size_t depth = 0;
    bool inString = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skipping the escaped character keeps \" from ending the string. Brackets inside
            // strings are not counted either.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
                if (depth == 0) return i + 1;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            // With a limit of 64, the 64th level passes and the 65th stops the scan, before
            // anything has been parsed or recursed into.
            if (++depth > maxDepth) {
                error = str("nested deeper than ", maxDepth, " levels");
                return std::string_view::npos;
            }
        } else if ((c == '}' || c == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();  // unclosed: the parse below says so
}

}  // namespace

JsonRead readJsonValue(std::string_view text, size_t maxDepth) {
    JsonRead read;
    size_t start = 0;
    while (start < text.size() && blank(text[start])) ++start;
    if (start == text.size()) {
        read.error = "no value";
        return read;
    }
    size_t end = valueEnd(text, start, maxDepth, read.error);
    if (end == std::string_view::npos) return read;
    // The final false turns off exceptions, so malformed text yields a discarded value, which is
    // tested next.
    auto parsed = nlohmann::ordered_json::parse(text.substr(start, end - start), nullptr, false);
    if (parsed.is_discarded()) {
        read.error = "not valid JSON";
        return read;
    }
    read.value = fromJson(parsed);
    // Set only on success; after an error `end` is still 0, so check `value` before continuing
    // from it.
    read.end = end;
    return read;
}

}  // namespace engine
