#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

// Inflates a gzip or a zlib stream (told apart by its header). Returns nothing for a corrupt
// or truncated stream, or one that would inflate to more than `maxOutput` bytes: compressed
// data can expand a thousandfold, so the caller states what size is plausible. Only the first
// gzip member is read; bytes after the end of the stream are ignored. `tooLarge`, when given,
// says whether it was the size limit that refused it.
std::optional<std::vector<uint8_t>> inflateGzipOrZlib(std::span<const uint8_t> data,
                                                      size_t maxOutput, bool* tooLarge = nullptr);

}  // namespace engine
