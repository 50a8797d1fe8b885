/*
 * Reads and builds property-list values held in one variant. Typed reads take the stored
 * alternative through peek(), which reports a mismatch and returns null so that the caller
 * substitutes an empty default. Keyed reads first resolve the key with at(), where a missing key
 * becomes a shared null value that peek() passes over silently. Results returned by reference
 * point either into the value or at the constants below, so a caller must not keep one past a
 * change to the value. Points are kept as text and parsed again on each read.
 */
#include "engine/base/Value.h"

#include <cctype>
#include <cstdlib>
#include <limits>

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

// Reads that return a reference need a fallback that outlives the call, which a local default
// would not.
const std::string kEmptyString;
const Value::Map kEmptyMap;
const Value::Vector kEmptyVector;
const Value kNull;

}  // namespace

const char* Value::typeName(Type t) {
    switch (t) {
        case Type::Null:
            return "null";
        case Type::Boolean:
            return "boolean";
        case Type::Integer:
            return "integer";
        case Type::Real:
            return "real";
        case Type::String:
            return "string";
        case Type::Map:
            return "dictionary";
        case Type::Vector:
            return "array";
        case Type::Unsigned:
            return "integer above 2^63-1";
    }
    return "?";
}

// T selects the alternative that is fetched, while `wanted` only words the report, so the two must
// name the same type. An empty key means the value was read directly, and the report then says
// "value" instead.
template <class T>
const T* Value::peek(std::string_view key, Type wanted) const {
    if (const T* p = std::get_if<T>(&data_)) return p;
    // A missing key arrives here as null, so absent data stays silent and only a value of another
    // type is reported.
    if (!isNull()) {
        reportDataOnce(str(key.empty() ? std::string_view("value") : key, " is ", typeName(type()),
                           ", read as ", typeName(wanted)));
    }
    return nullptr;
}

bool Value::asBool() const {
    const bool* p = peek<bool>({}, Type::Boolean);
    return p ? *p : false;
}
Value Value::fromUnsigned(uint64_t u) {
    Value v;
    // 9223372036854775807 (2^63-1) is stored signed and 9223372036854775808 unsigned. Giving each
    // number one form matters to operator==, which compares the stored alternatives: the same
    // number held in two forms would compare unequal.
    if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
        v.data_ = static_cast<int64_t>(u);
    } else {
        v.data_ = u;
    }
    return v;
}

int64_t Value::asInt() const {
    const int64_t* p = peek<int64_t>({}, Type::Integer);
    return p ? *p : 0;
}
uint64_t Value::asUnsigned() const {
    // The unsigned form has to be tried first, since peek<int64_t>() would report it as a mismatch
    // and the read would give 0.
    if (const uint64_t* u = std::get_if<uint64_t>(&data_)) return *u;
    const int64_t* p = peek<int64_t>({}, Type::Integer);
    if (p && *p < 0) {
        reportDataOnce(str("value ", *p, " is negative, read as an unsigned integer"));
        return 0;
    }
    return p ? static_cast<uint64_t>(*p) : 0;
}
double Value::asReal() const {
    // Both integer forms convert before peek() can report them. A double holds 53 significant
    // bits, so larger integers may round: 9007199254740993 reads as 9007199254740992.
    if (const int64_t* i = std::get_if<int64_t>(&data_)) return static_cast<double>(*i);
    if (const uint64_t* u = std::get_if<uint64_t>(&data_)) return static_cast<double>(*u);
    const double* p = peek<double>({}, Type::Real);
    return p ? *p : 0.0;
}
const std::string& Value::asString() const {
    const std::string* p = peek<std::string>({}, Type::String);
    return p ? *p : kEmptyString;
}
const Value::Map& Value::asMap() const {
    const Map* p = peek<Map>({}, Type::Map);
    return p ? *p : kEmptyMap;
}
const Value::Vector& Value::asVector() const {
    const Vector* p = peek<Vector>({}, Type::Vector);
    return p ? *p : kEmptyVector;
}

// True also for a key that is present but holds null, a case at() cannot tell from a missing key.
bool Value::has(std::string_view key) const {
    const Map* m = std::get_if<Map>(&data_);
    return m && m->find(key) != m->end();
}

const Value& Value::at(std::string_view key) const {
    const Map* m = std::get_if<Map>(&data_);
    if (!m) return kNull;
    auto it = m->find(key);
    return it == m->end() ? kNull : it->second;
}

bool Value::boolAt(std::string_view key) const {
    const bool* p = at(key).peek<bool>(key, Type::Boolean);
    return p ? *p : false;
}
int Value::intAt(std::string_view key) const {
    const int64_t* p = at(key).peek<int64_t>(key, Type::Integer);
    // An integer stored in the unsigned form already ends here, reported by peek(). The range
    // check below handles signed ones: 3000000000 fits int64_t but not a 32-bit int, so it is
    // reported and reads as 0.
    if (!p) return 0;
    // Wrapping a large number round to some other int would be a wrong value, not a default.
    if (*p < std::numeric_limits<int>::min() || *p > std::numeric_limits<int>::max()) {
        reportDataOnce(str(key, " is ", *p, ", outside the range of an int"));
        return 0;
    }
    return static_cast<int>(*p);
}
double Value::realAt(std::string_view key) const {
    const Value& v = at(key);
    if (const int64_t* i = std::get_if<int64_t>(&v.data_)) return static_cast<double>(*i);
    if (const uint64_t* u = std::get_if<uint64_t>(&v.data_)) return static_cast<double>(*u);
    const double* p = v.peek<double>(key, Type::Real);
    return p ? *p : 0.0;
}
const std::string& Value::stringAt(std::string_view key) const {
    const std::string* p = at(key).peek<std::string>(key, Type::String);
    return p ? *p : kEmptyString;
}
// A value that is not text is reported by stringAt(), but text that is no point gives (0, 0)
// without a report; pointFromTextChecked() can tell the two apart.
Vec2 Value::pointAt(std::string_view key) const {
    return pointFromText(stringAt(key));
}
const Value::Map& Value::mapAt(std::string_view key) const {
    const Map* p = at(key).peek<Map>(key, Type::Map);
    return p ? *p : kEmptyMap;
}
const Value::Vector& Value::vectorAt(std::string_view key) const {
    const Vector* p = at(key).peek<Vector>(key, Type::Vector);
    return p ? *p : kEmptyVector;
}

// A missing key is inserted with a null value, which lets nested maps be built by chaining. On a
// value that is neither null nor a map, std::get throws std::bad_variant_access.
Value& Value::operator[](const std::string& key) {
    if (isNull()) data_ = Map{};
    return std::get<Map>(data_)[key];
}

// Throws like operator[] when the value holds something other than a vector. Growing the vector
// may move its elements, so references to earlier ones do not survive a push.
void Value::push(Value v) {
    if (isNull()) data_ = Vector{};
    std::get<Vector>(data_).push_back(std::move(v));
}

namespace {

// Reads a decimal number at `p`, skipping leading spaces; false when there is none.
bool readNumber(const char*& p, const char* end, float& out) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    // strtof needs a terminated string, which a string_view does not promise, so the characters
    // are copied out first.
    std::string token;
    while (p < end && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '-' || *p == '+' ||
                       *p == '.' || *p == 'e' || *p == 'E')) {
        token += *p++;
    }
    if (token.empty()) return false;
    char* stop = nullptr;
    out = std::strtof(token.c_str(), &stop);
    // The loop gathers characters without checking their order, so strtof must consume the whole
    // token: "1-2" is gathered whole, parsing stops after the 1, and the text is refused.
    if (stop != token.c_str() + token.size()) return false;
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    return true;
}

}  // namespace

Vec2 pointFromText(std::string_view text) {
    return pointFromTextChecked(text).value_or(Vec2{});
}

std::optional<Vec2> pointFromTextChecked(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    auto skipSpaces = [&] {
        while (p < end && (*p == ' ' || *p == '\t')) ++p;
    };
    float x = 0, y = 0;
    skipSpaces();
    // Each test for the end comes before the read that advances `p`, so cut-off text such as "{3,"
    // fails without reading past the view. " { 3, -4.5 } " gives (3, -4.5), while "{3,4}x" is
    // refused by the last check.
    if (p == end || *p++ != '{') return std::nullopt;
    if (!readNumber(p, end, x) || p == end || *p++ != ',') return std::nullopt;
    if (!readNumber(p, end, y) || p == end || *p++ != '}') return std::nullopt;
    skipSpaces();
    if (p != end) return std::nullopt;
    return Vec2{x, y};
}

}  // namespace engine
