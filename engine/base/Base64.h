#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Decodes standard base64 (RFC 4648 alphabet, '+' and '/'). Whitespace anywhere is skipped,
// because property-list editors wrap long data at some column; the '=' padding may be
// missing. Returns nothing for any other character, for data after the padding, or for a
// length that cannot come from whole bytes.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

}  // namespace engine
