#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace assetcheck {

// What a file holds, told by its first bytes rather than by its name: a PNG named ".jpg"
// decodes today only because the loader looks at the bytes, and would break on a phone
// whose loader trusts the name.
enum class ContentKind { Png, Jpeg, Plist, Mp3, Unknown };

ContentKind sniffContent(std::span<const uint8_t> bytes);
// The kind a file name's extension promises (".png", ".jpg"/".jpeg", ".plist"/".xml",
// ".mp3"; any case); nothing for other names.
std::optional<ContentKind> kindForName(std::string_view fileName);
// "a PNG picture", "a JPEG picture", "a property list", "an MP3 stream", "unknown data".
std::string_view describe(ContentKind kind);

}  // namespace assetcheck
