#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

// Property-list data: null, boolean, integer, real, text, map (dictionary) or vector (array).
//
// Reading follows one rule so that data files never crash the game: a missing key, or a
// value of another type than the one asked for, reads as the empty value of the type asked
// for (false, 0, 0.0, "", (0, 0), an empty map or vector). A value of the wrong type is also
// logged, once per key and type. An integer read as a real is a number and converts; nothing
// else converts.
//
// Integers are 64-bit signed, except that one above the largest of those (a property list
// may hold up to 2^64 - 1) is kept exactly in an unsigned form, Type::Unsigned. Read as a
// signed integer it does not fit: it reads as 0 and is logged. asUnsigned() reads both forms.
class Value {
public:
    using Map = std::map<std::string, Value, std::less<>>;
    using Vector = std::vector<Value>;
    enum class Type { Null, Boolean, Integer, Real, String, Map, Vector, Unsigned };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<int64_t>(i)) {}
    Value(int64_t i) : data_(i) {}
    Value(double r) : data_(r) {}
    Value(const char* s) : data_(std::string(s)) {}
    Value(std::string s) : data_(std::move(s)) {}
    Value(Map m) : data_(std::move(m)) {}
    Value(Vector v) : data_(std::move(v)) {}
    // An integer given unsigned: Type::Integer when it fits one, else Type::Unsigned.
    static Value fromUnsigned(uint64_t u);

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isMap() const { return type() == Type::Map; }
    bool isVector() const { return type() == Type::Vector; }

    // Reads of this value itself (no key to name in the log).
    bool asBool() const;
    int64_t asInt() const;
    uint64_t asUnsigned() const;  // 0, logged, for a negative integer
    double asReal() const;
    const std::string& asString() const;
    const Map& asMap() const;
    const Vector& asVector() const;

    // Map look-ups; on a value that is not a map they read as missing.
    bool has(std::string_view key) const;
    const Value& at(std::string_view key) const;  // a null value when missing
    bool boolAt(std::string_view key) const;
    int intAt(std::string_view key) const;
    double realAt(std::string_view key) const;
    const std::string& stringAt(std::string_view key) const;
    Vec2 pointAt(std::string_view key) const;  // text written as "{x,y}"
    const Map& mapAt(std::string_view key) const;
    const Vector& vectorAt(std::string_view key) const;

    // Building values in code and tests.
    Value& operator[](const std::string& key);  // turns a null value into a map
    void push(Value v);                         // turns a null value into a vector

    bool operator==(const Value& o) const { return data_ == o.data_; }

    static const char* typeName(Type t);

private:
    template <class T>
    const T* peek(std::string_view key, Type wanted) const;

    // In the order of Type.
    std::variant<std::monostate, bool, int64_t, double, std::string, Map, Vector, uint64_t> data_;
};

// Parses "{x,y}" as data files write points (spaces allowed). Malformed text reads (0, 0).
Vec2 pointFromText(std::string_view text);
// The same, saying whether the text was a point at all: nothing when it was malformed.
std::optional<Vec2> pointFromTextChecked(std::string_view text);

}  // namespace engine
