/*
 * Compares the engine's number writing and reading, and above all its printf and strtod fallbacks,
 * with the standard library's to_chars and from_chars as the reference. Fixed cases cover the
 * edges of the format, and random values cover the rest. The generators have fixed seeds, so a
 * failure comes back on the next run.
 */
#include "engine/base/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

template <typename T>
std::string byToChars(T value) {
    // The error code is not looked at because the shortest text of a double, at most 24
    // characters, always fits.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// A finite value of the type with random bits: every exponent and mantissa alike.
template <typename T, typename Bits>
T anyFinite(std::mt19937_64& random) {
    for (;;) {
        // Infinities and NaNs are drawn again; they have all exponent bits set, about 1 draw in
        // 256 for a float and 1 in 2048 for a double. The integer type must be as wide as the
        // value, since its bytes are copied over it.
        Bits bits = Bits(random());
        T value;
        std::memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) return value;
    }
}

TEST(NumberText, ShortestTextsThatReadBack) {
    struct Case {
        double value;
        const char* text;
    };
    // The shorter of plain and exponent notation wins, and plain wins a tie: 0.0001 is a character
    // longer than 1e-04, while 1200000 and 1.2e+06 both take seven. Negative zero keeps its sign.
    for (const Case& c : {Case{0.1, "0.1"}, Case{1e20, "1e+20"}, Case{123456789.0, "123456789"},
                          Case{0.0001, "1e-04"}, Case{-0.0, "-0"}, Case{1200000.0, "1200000"},
                          Case{1.0 / 3.0, "0.3333333333333333"}, Case{5e-324, "5e-324"},
                          Case{INFINITY, "inf"}, Case{-INFINITY, "-inf"}, Case{NAN, "nan"}}) {
        EXPECT_EQ(engine::shortestText(c.value), c.text) << c.text;
        EXPECT_EQ(engine::detail::shortestTextByPrintf(c.value), c.text) << c.text;
    }
    // The type matters: the same value as a double would need 0.30000001192092896 to read back.
    EXPECT_EQ(engine::detail::shortestTextByPrintf(0.3f), "0.3");
    EXPECT_EQ(engine::detail::shortestTextByPrintf(16777216.0f), "16777216");
}

// The printf fallback is what builds without floating-point to_chars write (settings files,
// recorded scripts): it must give to_chars's very texts, over the whole range of both types.
TEST(NumberText, PrintfFallbackWritesWhatToCharsWrites) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        double d = anyFinite<double, uint64_t>(random);
        ASSERT_EQ(engine::detail::shortestTextByPrintf(d), byToChars(d)) << d;
        float f = anyFinite<float, uint32_t>(random);
        ASSERT_EQ(engine::detail::shortestTextByPrintf(f), byToChars(f)) << f;
        // Values of the sizes a game writes: coordinates, volumes, times.
        double everyday = std::ldexp(double(random() % 100000), int(random() % 40) - 20);
        ASSERT_EQ(engine::detail::shortestTextByPrintf(everyday), byToChars(everyday));
        // Nothing is lost here, as a whole number below 100000 needs at most 17 bits and scaling
        // by a power of two adds none. Both types hold the same number but may need different
        // digits for it.
        float everydayFloat = float(everyday);
        ASSERT_EQ(engine::detail::shortestTextByPrintf(everydayFloat), byToChars(everydayFloat));
    }
    // The last value, 2^53 + 1, has no double of its own and is stored as 9007199254740992.
    for (double d : {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                     std::numeric_limits<double>::denorm_min(), 1e23, 9007199254740993.0}) {
        EXPECT_EQ(engine::detail::shortestTextByPrintf(d), byToChars(d)) << d;
    }
}

std::optional<double> byFromChars(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: 12abc reads as 12 and stops at the a, so it is refused.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The strtod fallback reads what builds without floating-point from_chars read (property
// lists): the same values, and the same texts refused.
TEST(NumberText, StrtodFallbackReadsWhatFromCharsReads) {
    // Among these are texts that strtod alone would take and from_chars does not: a leading space,
    // a leading plus, and 0x10, which from_chars reads as 0 and leaves at the x.
    for (std::string_view text :
         {"0",      "-0",    "1.5",    "-2.25e3", "1e+20", ".5",        "5.",
          "1e-400", "1e400", "-1e400", "4e-320",  "inf",   "-Infinity", "NAN",
          "nan(1)", "",      " 1",     "1 ",      "+1",    "0x10",      "1e",
          "e5",     "--1",   "1.2.3",  "infinit", "12abc", "-",         "."}) {
        std::optional<double> want = byFromChars(text);
        std::optional<double> got = engine::detail::readNumberByStrtod(text);
        ASSERT_EQ(got.has_value(), want.has_value()) << '"' << text << '"';
        // NaN is unequal even to itself, so it is matched by kind. For a refused text both sides
        // are false.
        if (!want || std::isnan(*want)) {
            EXPECT_EQ(got && std::isnan(*got), want && std::isnan(*want)) << text;
        } else {
            // Equality cannot tell -0 from 0, so the sign is checked apart.
            EXPECT_EQ(std::signbit(*got), std::signbit(*want)) << text;
            EXPECT_EQ(*got, *want) << text;
        }
        EXPECT_EQ(engine::readNumber(text).has_value(), want.has_value()) << text;
    }
    std::mt19937_64 random(11);
    for (int i = 0; i < 5000; ++i) {
        double d = anyFinite<double, uint64_t>(random);
        std::string text = byToChars(d);
        ASSERT_EQ(engine::detail::readNumberByStrtod(text), d) << text;
    }
}

}  // namespace
