/*
 * Turns the raw bytes of a property list into the UTF-8 text that the parser gets, and checks it
 * for faults the parser would let pass. utf8Text tells the encoding from the first bytes, converts
 * UTF-16 and turns every line end into '\n'; badReference and lineOf count lines by '\n' alone, so
 * they take its result and not the raw text. openingText shares the detection but only peeks at
 * the start: it reports no errors and puts '?' for what is not ASCII.
 */
#include "engine/files/PlistText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/base/Log.h"

namespace engine::plist_detail {
namespace {

enum class Encoding { Utf8, Utf16Le, Utf16Be };

struct Detected {
    Encoding encoding = Encoding::Utf8;
    size_t skip = 0;  // bytes of the byte-order mark
};

bool startsWith(std::span<const uint8_t> bytes, std::initializer_list<uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

Detected detect(std::span<const uint8_t> bytes) {
    if (startsWith(bytes, {0xEF, 0xBB, 0xBF})) return {Encoding::Utf8, 3};
    if (startsWith(bytes, {0xFF, 0xFE})) return {Encoding::Utf16Le, 2};
    if (startsWith(bytes, {0xFE, 0xFF})) return {Encoding::Utf16Be, 2};
    // No mark: XML's own first character, '<', tells UTF-16 by its zero byte.
    if (startsWith(bytes, {'<', 0})) return {Encoding::Utf16Le, 0};
    if (startsWith(bytes, {0, '<'})) return {Encoding::Utf16Be, 0};
    // Anything else is taken as UTF-8, an empty input included. The encoding that an XML
    // declaration names is not looked at.
    return {};
}

// Takes a code point up to 0x10FFFF that is not a surrogate, and does not check; fromUtf16 sees to
// that. U+00E9 takes two bytes, 0xC0 | 3 and 0x80 | 0x29, so C3 A9.
void appendUtf8(std::string& out, uint32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

int linesSoFar(const std::string& out) {
    return 1 + static_cast<int>(std::count(out.begin(), out.end(), '\n'));
}

// UTF-16 code units to UTF-8; line ends are normalised afterwards.
std::optional<std::string> fromUtf16(std::span<const uint8_t> bytes, bool bigEndian,
                                     TextError* error) {
    auto fail = [error](const std::string& out, std::string why) -> std::optional<std::string> {
        if (error) *error = {linesSoFar(out), std::move(why)};
        return std::nullopt;
    };
    auto unit = [&](size_t i) -> uint32_t {
        return bigEndian ? uint32_t{bytes[i]} << 8 | bytes[i + 1]
                         : uint32_t{bytes[i + 1]} << 8 | bytes[i];
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    // Refused before the loop, so that unit(i) always has a second byte to read.
    if (bytes.size() % 2 != 0) return fail(out, "UTF-16 text of an odd number of bytes");
    for (size_t i = 0; i < bytes.size(); i += 2) {
        uint32_t c = unit(i);
        if (c >= 0xD800 && c <= 0xDBFF) {
            // A high surrogate at the very end gets 0 here, which fails the range test below like
            // any wrong partner.
            uint32_t low = i + 3 < bytes.size() ? unit(i + 2) : 0;
            if (low < 0xDC00 || low > 0xDFFF) return fail(out, "broken UTF-16: a lone surrogate");
            // Ten bits come from each half: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
            // U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            i += 2;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return fail(out, "broken UTF-16: a lone surrogate");
        }
        appendUtf8(out, c);
    }
    return out;
}

std::string normalisedLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            // The '\r' of a pair is dropped and its '\n' copied on the next turn, while a lone
            // '\r' becomes '\n': "a\r\nb\rc" gives "a\nb\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n') continue;
            c = '\n';
        }
        out += c;
    }
    return out;
}

// --- references ---

bool isNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

// A character that XML lets a reference name. Control characters below 0x20 are taken as
// XML 1.1 does, because our own writer escapes them that way; NUL is taken too (it ends the
// text it stands in), so that nothing a writer produced becomes unreadable.
bool isReferableCharacter(uint64_t c) {
    return c <= 0xD7FF || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// Why the reference at text[at] == '&' is bad, or nothing; `end` is set past it.
std::optional<std::string> checkReference(std::string_view text, size_t at, size_t& end) {
    size_t i = at + 1;
    if (i < text.size() && text[i] == '#') {
        // Only a small 'x' marks hex, as in XML; after "&#X" no digit is found and the reference
        // is refused.
        bool hex = i + 1 < text.size() && text[i + 1] == 'x';
        i += hex ? 2 : 1;
        size_t digits = i;
        uint64_t value = 0;
        while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i])) &&
               (hex || std::isdigit(static_cast<unsigned char>(text[i])))) {
            // Once past the largest code point the value stops growing, so a long run of digits
            // cannot wrap round to a valid character.
            if (value <= 0x10FFFF) {
                char c = text[i];
                unsigned digit = c <= '9' ? unsigned(c - '0') : unsigned((c | 0x20) - 'a' + 10);
                value = value * (hex ? 16 : 10) + digit;
            }
            ++i;
        }
        end = i + 1;
        std::string_view shown = text.substr(at, std::min<size_t>(i - at, 16));
        if (i == digits || i >= text.size() || text[i] != ';')
            return str("character reference \"", shown, "\" has no semicolon");
        if (!isReferableCharacter(value))
            return str("character reference \"", shown, ";\" names no character");
        return std::nullopt;
    }
    while (i < text.size() && isNameChar(text[i])) ++i;
    end = i + 1;
    std::string_view name = text.substr(at + 1, i - at - 1);
    std::string_view shown = text.substr(at, std::min<size_t>(i - at, 24));
    if (i >= text.size() || text[i] != ';')
        return str("entity reference \"", shown, "\" has no semicolon");
    // Only XML's five predefined names pass; one that the DOCTYPE declares is refused too.
    constexpr std::array<std::string_view, 5> kKnown = {"amp", "lt", "gt", "quot", "apos"};
    if (std::find(kKnown.begin(), kKnown.end(), name) == kKnown.end())
        return str("unknown entity \"", shown, ";\"");
    return std::nullopt;
}

// Where a construct that holds no references ends, when one starts at `at`; npos if none.
size_t skipOpaque(std::string_view text, size_t at) {
    // A construct that is never closed runs to the end of the text, which ends the scan without an
    // error here.
    auto past = [&](std::string_view close, size_t from) {
        size_t found = text.find(close, from);
        return found == std::string_view::npos ? text.size() : found + close.size();
    };
    std::string_view rest = text.substr(at);
    // Comments and CDATA must be tried before the plain "<!" that both begin with. The search
    // starts after the opening, so that "<!-->" does not close itself.
    if (rest.starts_with("<!--")) return past("-->", at + 4);
    if (rest.starts_with("<![CDATA[")) return past("]]>", at + 9);
    if (rest.starts_with("<?")) return past("?>", at + 2);
    if (rest.starts_with("<!")) {
        // A DOCTYPE, with its internal subset in brackets if it has one.
        size_t close = text.find('>', at);
        // In <!DOCTYPE plist [<!ENTITY a "b">]> the first '>' belongs to the entity, so with a '['
        // before it the end is sought after the ']'. A '[' beyond the first '>' is part of later
        // text.
        size_t open = text.find('[', at);
        if (open != std::string_view::npos && (close == std::string_view::npos || open < close))
            return past(">", past("]", open));
        return past(">", at);
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<std::string> utf8Text(std::span<const uint8_t> bytes, TextError* error) {
    // Tested first, as detect would take these bytes for UTF-8.
    if (startsWith(bytes, {'b', 'p', 'l', 'i', 's', 't'})) {
        if (error) *error = {1, "binary property lists are not supported"};
        return std::nullopt;
    }
    Detected found = detect(bytes);
    std::span<const uint8_t> body = bytes.subspan(found.skip);
    if (found.encoding == Encoding::Utf8) {
        return normalisedLines({reinterpret_cast<const char*>(body.data()), body.size()});
    }
    auto text = fromUtf16(body, found.encoding == Encoding::Utf16Be, error);
    if (!text) return std::nullopt;
    return normalisedLines(*text);
}

std::string openingText(std::span<const uint8_t> bytes, size_t units) {
    Detected found = detect(bytes);
    std::span<const uint8_t> body = bytes.subspan(found.skip);
    std::string text;
    if (found.encoding == Encoding::Utf8) {
        for (size_t i = 0; i < body.size() && i < units; ++i)
            text.push_back(body[i] < 0x80 ? char(body[i]) : '?');
        return text;
    }
    bool big = found.encoding == Encoding::Utf16Be;
    // An odd last byte is left out rather than refused, and the halves of a surrogate pair each
    // become a '?'.
    for (size_t i = 0; i + 1 < body.size() && text.size() < units; i += 2) {
        unsigned unit = big ? (body[i] << 8 | body[i + 1]) : (body[i + 1] << 8 | body[i]);
        text.push_back(unit < 0x80 ? char(unit) : '?');
    }
    return text;
}

std::optional<TextError> badReference(const std::string& text) {
    std::string_view view = text;
    size_t i = 0;
    while (i < view.size()) {
        size_t next = view.find_first_of("<&", i);
        if (next == std::string_view::npos) break;
        if (view[next] == '<') {
            size_t skipped = skipOpaque(view, next);
            // For an ordinary tag only the '<' is passed, so references in its attributes are
            // checked as well.
            i = skipped == std::string_view::npos ? next + 1 : skipped;
            continue;
        }
        size_t end = next + 1;
        if (auto why = checkReference(view, next, end)) {
            return TextError{lineOf(text, static_cast<std::ptrdiff_t>(next)), std::move(*why)};
        }
        i = end;
    }
    return std::nullopt;
}

int lineOf(const std::string& text, std::ptrdiff_t offset) {
    // pugixml gives a negative offset when it has none; 0 then means no line, as in PlistError.
    if (offset < 0) return 0;
    auto end = text.begin() + std::min(offset, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

}  // namespace engine::plist_detail
