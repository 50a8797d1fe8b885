/*
 * Tells a file's kind in two independent ways, by its opening bytes and by its name's extension,
 * so that a caller can compare them. A recognised opening does not mean that the rest of the file
 * decodes.
 */
#include "hosts/check/ContentKind.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/files/Plist.h"

namespace assetcheck {
namespace {

// The size test comes first because std::equal would otherwise read past the end of a short file.
// Bytes are compared unsigned, as 0x89 or 0xFF may be negative in a char. A prefix given as a
// literal must hold no zero byte, where its string_view would end.
bool startsWith(std::span<const uint8_t> bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](char a, uint8_t b) { return static_cast<uint8_t>(a) == b; });
}

}  // namespace

ContentKind sniffContent(std::span<const uint8_t> bytes) {
    // First, as the game's reader would take it: a UTF-16 property list's byte-order mark
    // FF FE also reads as an MP3 frame's sync word.
    if (engine::opensAsPlist(bytes)) return ContentKind::Plist;
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n")) return ContentKind::Png;
    if (startsWith(bytes, "\xFF\xD8\xFF")) return ContentKind::Jpeg;
    if (startsWith(bytes, "ID3")) return ContentKind::Mp3;
    // The mask asks for the top three bits of the second byte: 0xFB & 0xE0 is 0xE0 and passes,
    // 0xD8 & 0xE0 is 0xC0 and does not.
    if (bytes.size() >= 2 && bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0) {
        return ContentKind::Mp3;  // a frame's sync word (a JPEG's second byte is 0xD8)
    }
    return ContentKind::Unknown;
}

std::optional<ContentKind> kindForName(std::string_view fileName) {
    // The last dot counts, so "a.b.png" is a picture; a name that ends in a dot has an empty
    // extension and gives nothing.
    auto dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    std::string ext(fileName.substr(dot + 1));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext == "png") return ContentKind::Png;
    if (ext == "jpg" || ext == "jpeg") return ContentKind::Jpeg;
    if (ext == "plist" || ext == "xml") return ContentKind::Plist;
    if (ext == "mp3") return ContentKind::Mp3;
    return std::nullopt;
}

std::string_view describe(ContentKind kind) {
    switch (kind) {
        case ContentKind::Png:
            return "a PNG picture";
        case ContentKind::Jpeg:
            return "a JPEG picture";
        case ContentKind::Plist:
            return "a property list";
        case ContentKind::Mp3:
            return "an MP3 stream";
        case ContentKind::Unknown:
            break;
    }
    return "unknown data";
}

}  // namespace assetcheck
