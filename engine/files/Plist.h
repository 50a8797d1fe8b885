#pragma once

// XML property lists to and from engine::Value.
//
// Elements map to values as: <dict> a map, <array> a vector, <string> text, <integer> an
// integer from -2^63 to 2^64 - 1 (decimal, optional sign, nothing else; above 2^63 - 1 in the
// unsigned form of Value), <real> a real (also "+infinity", "-infinity" and "nan"), <true/>
// and <false/> booleans. <date> reads as its text. <data> reads as its base64 text with the
// white space taken out (checked to be base64, not decoded): our data files carry embedded
// pictures as base64 text in either form, and the one loader that wants bytes decodes both
// the same way. The <plist> wrapper and a DOCTYPE are optional; comments are ignored
// wherever they stand; a key may be empty. Files are UTF-8 or UTF-16 of either byte order.
//
// Reading is strict: malformed XML (an entity reference without its semicolon included), an
// unknown element, text where a value belongs, a key without a value, or a number that does
// not parse makes the whole file fail, with the line of the first error, so that a broken
// catalogue is found at once rather than half-read. So does a binary property list, which is
// not read at all. A key that stands twice in one dictionary keeps its last value, as other
// tools read it, with a warning (file and line) in the log.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

class FileSystem;

struct PlistError {
    std::string file;
    int line = 0;  // from 1; 0 when the error is about the whole file (too large, unreadable)
    std::string message;

    // "file:line: message", or "file: message" without a line.
    std::string describe() const;
};

// Larger files are refused unread: no property list of ours comes near this.
inline constexpr size_t kMaxPlistBytes = size_t{16} << 20;
// Dictionaries and arrays nested deeper than this are refused. Values are trees that free
// themselves recursively, so the limit also keeps their destruction within the stack.
inline constexpr int kMaxPlistDepth = 256;

// Whether the bytes open as a property list that parsePlist would read: XML's opening
// ("<?xml", a DOCTYPE or "<plist", after blanks) in any text encoding it takes, or the binary
// form's signature (which it refuses, saying why). Told before any other kind of file: UTF-16
// text opens with bytes that other kinds' signatures also match (FF FE is an MP3 frame's).
bool opensAsPlist(std::span<const uint8_t> bytes);

// Parses a property list; nullopt, with the error in `error`, when it is malformed.
[[nodiscard]] std::optional<Value> parsePlist(std::span<const uint8_t> bytes,
                                              std::string_view fileName,
                                              PlistError* error = nullptr);

// Reads and parses an asset; every failure is logged (tag "plist") and returned in `error`.
[[nodiscard]] std::optional<Value> readPlist(const FileSystem& files, std::string_view assetPath,
                                             PlistError* error = nullptr);

// The value as property-list XML text that parsePlist reads back equal. A property list has
// no null: null entries of maps and vectors are left out, and a null root writes a
// <plist> with no value (which parsePlist refuses). Text is kept byte for byte, except
// that a NUL character ends it on reading.
std::string writePlist(const Value& value);

}  // namespace engine
