/*
 * Builds the output byte by byte, escaping whatever is not printable ASCII; the limit counts input
 * bytes, so the escaped text can be up to four times as long as maxBytes.
 */
#include "hosts/common/Printable.h"

#include <cstdio>

namespace host {

std::string printable(std::string_view text, size_t maxBytes) {
    std::string out;
    size_t shown = std::min(text.size(), maxBytes);
    out.reserve(shown + 16);
    for (size_t i = 0; i < shown; ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte >= 0x7F) {
            // A backslash, an x, two hex digits and the closing NUL.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += static_cast<char>(byte);
        }
    }
    if (shown < text.size()) {
        out += "... (" + std::to_string(text.size() - shown) + " more bytes)";
    }
    return out;
}

}  // namespace host
