/*
 * Turns base64 text into bytes through a 256-entry table, built at compile time, that gives each
 * char its 6-bit value or a marker for skipped or invalid. The decoding loop gathers four digits
 * into 24 bits, writes three bytes and starts afresh. The first '=' ends the loop, provided the
 * check of the remaining text accepts it, and an unfinished group is written out afterwards.
 */
#include "engine/base/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr int8_t kSkip = -2;
constexpr int8_t kInvalid = -1;

constexpr std::array<int8_t, 256> makeTable() {
    std::array<int8_t, 256> table{};
    table.fill(kInvalid);
    constexpr std::string_view alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (size_t i = 0; i < alphabet.size(); ++i) {
        table[static_cast<uint8_t>(alphabet[i])] = static_cast<int8_t>(i);
    }
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) table[static_cast<uint8_t>(c)] = kSkip;
    return table;
}

constexpr std::array<int8_t, 256> kTable = makeTable();

bool isSpace(char c) {
    return kTable[static_cast<uint8_t>(c)] == kSkip;
}

// After the first '=' only more '=' (two at most in all) and whitespace may follow.
bool paddingIsClean(std::string_view rest, size_t digitsInGroup) {
    size_t pads = 0;
    for (char c : rest) {
        if (c == '=') {
            ++pads;
        } else if (!isSpace(c)) {
            return false;
        }
    }
    // The padding must complete the group: two digits need "==", three need "=". At a group
    // boundary there are no digits, so an '=' there is refused.
    return digitsInGroup >= 2 && digitsInGroup + pads == 4;
}

}  // namespace

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    size_t digits = 0;  // in the current group of four
    for (size_t i = 0; i < text.size(); ++i) {
        int8_t value = kTable[static_cast<uint8_t>(text[i])];
        if (value == kSkip) continue;
        if (value == kInvalid) {
            if (text[i] == '=' && paddingIsClean(text.substr(i), digits)) break;
            return std::nullopt;
        }
        bits = bits << 6 | static_cast<uint32_t>(value);
        if (++digits == 4) {
            out.push_back(static_cast<uint8_t>(bits >> 16));
            out.push_back(static_cast<uint8_t>(bits >> 8));
            out.push_back(static_cast<uint8_t>(bits));
            bits = 0;
            digits = 0;
        }
    }
    // A last group of two or three digits carries one or two bytes; a lone digit carries none.
    if (digits == 1) return std::nullopt;
    // Two digits hold 12 bits, so the byte is the top 8 (shift by 4): "TQ" gives 19 << 6 | 16 =
    // 1232, and 1232 >> 4 = 77. Three digits hold 18 bits, hence shifts by 10 and 2.
    if (digits >= 2) out.push_back(static_cast<uint8_t>(bits >> (digits * 6 - 8)));
    if (digits == 3) out.push_back(static_cast<uint8_t>(bits >> 2));
    return out;
}

}  // namespace engine
