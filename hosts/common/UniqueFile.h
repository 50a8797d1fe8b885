#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace host {

// Copies `from` into `folder` as "<stem><ext>", or "<stem>-2<ext>", "<stem>-3<ext>", ... when
// that name is taken. Each name is created exclusively (O_EXCL), so a file that is there
// already, or that another copy made a moment ago, is never overwritten. The path written,
// or nothing with `error` saying why (a half-written copy is removed).
std::optional<std::filesystem::path> copyToNewFile(const std::filesystem::path& from,
                                                   const std::filesystem::path& folder,
                                                   const std::string& stem, const std::string& ext,
                                                   std::string& error);

}  // namespace host
