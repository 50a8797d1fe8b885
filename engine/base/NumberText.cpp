#include "engine/base/NumberText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace detail {
namespace {

template <typename T>
T readBack(const char* text) {
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

// The fewest significant digits whose scientific text reads back as the same value. Both
// forms below carry exactly these digits: the fixed one is printed with as many decimals
// as put the last of them in place, so its rounding is the scientific one's; when the last
// digit lies left of the point it is the exact whole number, as to_chars writes it too.
template <typename T>
std::string shortest(T value, int maxDigits) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    char scientific[48];
    int digits = 1;
    for (; digits < maxDigits; ++digits) {
        std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
        if (readBack<T>(scientific) == value) break;
    }
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, double(value));
    int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
    int decimals = digits - 1 - exponent;
    char fixed[400];
    std::snprintf(fixed, sizeof fixed, "%.*f", decimals > 0 ? decimals : 0, double(value));
    return std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
}

}  // namespace

std::string shortestTextByPrintf(double value) {
    return shortest(value, 17);
}
std::string shortestTextByPrintf(float value) {
    return shortest(value, 9);
}

std::optional<double> readNumberByStrtod(std::string_view text) {
    // strtod also takes what from_chars refuses: leading space, '+', hexadecimal.
    if (text.empty() || text[0] == '+' || std::isspace(static_cast<unsigned char>(text[0])) ||
        text.find_first_of("xX") != std::string_view::npos) {
        return std::nullopt;
    }
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    // ERANGE: overflow to infinity, or an underflow that leaves nothing of the value (zero);
    // a value kept as a subnormal is read, as from_chars reads it.
    if (errno == ERANGE && (std::isinf(value) || value == 0)) return std::nullopt;
    return value;
}

}  // namespace detail

namespace {

template <typename T>
std::string shortestText(T value) {
#if defined(__cpp_lib_to_chars)
    if (std::isnan(value)) return "nan";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, ec == std::errc() ? end : buffer);
#else
    return detail::shortestTextByPrintf(value);
#endif
}

}  // namespace

std::string shortestText(double value) {
    return shortestText<double>(value);
}
std::string shortestText(float value) {
    return shortestText<float>(value);
}

std::optional<double> readNumber(std::string_view text) {
#if defined(__cpp_lib_to_chars)
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
#else
    return detail::readNumberByStrtod(text);
#endif
}

}  // namespace engine
