#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The shortest text that reads back as the same number, as std::to_chars without a format
// writes it (fixed or scientific, whichever is shorter; fixed on a tie): "0.1", "1e+20",
// "123456789". nan and the infinities are written "nan", "inf" and "-inf".
std::string shortestText(double value);
std::string shortestText(float value);

// The number the whole of `text` spells, as std::from_chars reads it: decimal or exponent
// form, an optional '-', "inf", "infinity" and "nan" in any case; no space, no '+', no hex.
// Nothing for any other text, or for a value that no double holds (too large, or too small
// to be told from zero).
std::optional<double> readNumber(std::string_view text);

namespace detail {
// The same texts made with printf and strtod, for a standard library whose to_chars has no
// floating-point overloads (shortestText uses it there); kept callable everywhere so that the
// tests hold it to to_chars where both exist.
std::string shortestTextByPrintf(double value);
std::string shortestTextByPrintf(float value);
std::optional<double> readNumberByStrtod(std::string_view text);
}  // namespace detail

}  // namespace engine
