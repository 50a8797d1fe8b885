#pragma once

// What the property-list reader does before the XML library sees a file: the bytes become
// UTF-8 text whatever encoding the writer used, and entity references are checked, since the
// library takes a broken one ("&amp" with no semicolon) as plain text. Internal to
// engine/files.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace engine::plist_detail {

struct TextError {
    int line = 1;  // from 1
    std::string message;
};

// The file as UTF-8 with XML's line ends (CR LF and lone CR become LF), so that offsets into
// it count lines as an editor shows them. Reads UTF-8 (with or without its byte-order mark)
// and UTF-16 in either byte order (with a byte-order mark, or recognised by an opening '<'
// of two bytes). Nothing, with the reason, for a binary property list or broken UTF-16.
std::optional<std::string> utf8Text(std::span<const uint8_t> bytes, TextError* error);

// The first code units of the file (at most `units`) as text, whatever its encoding: each
// one below 0x80 as itself, any other as '?'. Enough to tell how a document opens.
std::string openingText(std::span<const uint8_t> bytes, size_t units);

// The first entity or character reference that XML does not allow: one without its
// semicolon, a named entity other than XML's five, or a number that is no character.
// References inside comments, CDATA sections, processing instructions and the DOCTYPE are
// not references and are skipped.
std::optional<TextError> badReference(const std::string& text);

// The line (from 1) of a byte offset into `text`.
int lineOf(const std::string& text, std::ptrdiff_t offset);

}  // namespace engine::plist_detail
