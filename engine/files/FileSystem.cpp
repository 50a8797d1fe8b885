#include "engine/files/FileSystem.h"

#include <string>

#include "engine/base/Diagnostics.h"
#include "engine/base/Log.h"
#include "engine/files/FileIo.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "files";

// The relative path with "." and empty segments dropped and ".." applied, or nullopt with
// the reason when it is absolute or climbs above its start. Working on the cleaned path
// also means "link/.." is never handed to the kernel, which would resolve it outside.
std::optional<std::filesystem::path> cleanRelative(std::string_view text, std::string& why) {
    if (text.empty()) {
        why = "empty path";
        return std::nullopt;
    }
    // System calls take NUL-terminated names, so "a.png\0.txt" would be checked as one name and
    // opened as "a.png".
    if (text.find('\0') != std::string_view::npos) {
        why = "the path holds a NUL character";
        return std::nullopt;
    }
    std::filesystem::path path(text);
    // Joining a path that has a root can discard the left side of `/`. On Windows "C:x" and "\x"
    // have a root without being absolute, hence the two extra tests.
    if (path.is_absolute() || path.has_root_directory() || path.has_root_name()) {
        why = "absolute paths are not allowed";
        return std::nullopt;
    }
    std::filesystem::path clean;
    // Number of segments now in `clean`. "a/./b/../c" goes 1, 2, 1, 2 and gives "a/c"; "a/../../b"
    // is back at 0 when the second ".." comes, and is refused.
    int depth = 0;
    for (const auto& part : path) {
        // A trailing separator yields an empty last part, so "a/" cleans to "a".
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (depth == 0) {
                why = "the path climbs out of its folder";
                return std::nullopt;
            }
            clean = clean.parent_path();
            --depth;
        } else {
            clean /= part;
            ++depth;
        }
    }
    // Reached by ".", "/"-less paths such as "a/..", and others that cancel out completely.
    if (depth == 0) {
        why = "the path names the folder itself, not a file";
        return std::nullopt;
    }
    return clean;
}

// Compares whole components, not characters: "/data/assets2" shares a text prefix with
// "/data/assets" but is not inside it. Both paths must already be resolved, since links and ".."
// are not interpreted here.
bool isInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // a trailing separator on the root
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// The folder with its links resolved, when it exists now; empty otherwise (it is then
// resolved on every call, so a folder made later is still confined by what it turns out to be).
std::filesystem::path resolvedFolder(const std::filesystem::path& root) {
    std::error_code ec;
    if (root.empty() || !std::filesystem::is_directory(root, ec)) return {};
    std::filesystem::path real = std::filesystem::canonical(root, ec);
    return ec ? std::filesystem::path() : real;
}

// Whether no part of `clean` (a cleaned relative path) under the resolved `realRoot` is a
// symbolic link, looking at each part in turn (one lstat each, fewer than a realpath of the
// whole path takes); what does not exist yet cannot be a link, nor can anything under it.
// Then `realRoot / clean` is already resolved.
bool linkFree(const std::filesystem::path& realRoot, const std::filesystem::path& clean) {
    std::filesystem::path at = realRoot;
    for (const auto& part : clean) {
        at /= part;
        std::error_code ec;
        const std::filesystem::file_status status = std::filesystem::symlink_status(at, ec);
        if (status.type() == std::filesystem::file_type::not_found) return true;
        if (ec || std::filesystem::is_symlink(status)) return false;
    }
    return true;
}

// `root / relative`, confined to `root` lexically and after resolving symbolic links;
// `resolvedRoot` is the root already resolved, or empty to resolve it here.
// Refusals are logged unless `quiet`.
std::optional<std::filesystem::path> confine(const std::filesystem::path& root,
                                             const std::filesystem::path& resolvedRoot,
                                             std::string_view relative, std::string_view what,
                                             bool quiet = false) {
    std::string why;
    auto clean = cleanRelative(relative, why);
    if (clean) {
        std::filesystem::path full = root / *clean;
        std::error_code ec;
        std::filesystem::path realRoot =
            resolvedRoot.empty() ? std::filesystem::weakly_canonical(root, ec) : resolvedRoot;
        std::filesystem::path realFull;
        if (!ec && !resolvedRoot.empty() && linkFree(resolvedRoot, *clean)) {
            realFull = resolvedRoot / *clean;
        } else if (!ec) {
            realFull = std::filesystem::weakly_canonical(full, ec);
        }
        if (ec) {
            why = str("cannot resolve it: ", ec.message());
        } else if (!isInside(realFull, realRoot)) {
            why = "a symbolic link leads out of its folder";
        } else {
            return full;
        }
    }
    if (!quiet)
        report(LogLevel::Error, kTag, str("refused ", what, " path \"", relative, "\": ", why));
    return std::nullopt;
}

}  // namespace

FileSystem::FileSystem(std::filesystem::path assetRoot, std::filesystem::path writableDir)
    : assetRoot_(std::move(assetRoot)),
      writableDir_(std::move(writableDir)),
      realAssetRoot_(resolvedFolder(assetRoot_)),
      realWritableDir_(resolvedFolder(writableDir_)) {}

std::optional<std::filesystem::path> FileSystem::resolve(std::string_view assetPath) const {
    return confine(assetRoot_, realAssetRoot_, assetPath, "asset");
}

bool FileSystem::exists(std::string_view assetPath) const {
    auto path = resolve(assetPath);
    std::error_code ec;
    // Passing `ec` picks the overload that reports errors without throwing, so a failed query
    // reads as false. A folder counts as existing.
    return path && std::filesystem::exists(*path, ec);
}

std::optional<std::vector<uint8_t>> FileSystem::read(std::string_view assetPath,
                                                     size_t maxBytes) const {
    auto path = resolve(assetPath);
    if (!path) return std::nullopt;
    ReadError error;
    auto bytes = readWholeFile(*path, maxBytes, &error);
    if (!bytes) {
        report(error.missing ? LogLevel::Warning : LogLevel::Error, kTag,
               str("cannot read asset \"", assetPath, "\": ", error.message));
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> FileSystem::readQuietly(std::string_view assetPath,
                                                            size_t maxBytes) const {
    auto path = confine(assetRoot_, realAssetRoot_, assetPath, "asset", true);
    if (!path) return std::nullopt;
    return readWholeFile(*path, maxBytes);
}

std::optional<std::filesystem::path> FileSystem::resolveWritable(std::string_view name) const {
    if (writableDir_.empty()) {
        report(LogLevel::Error, kTag,
               str("refused writable path \"", name, "\": no writable folder"));
        return std::nullopt;
    }
    return confine(writableDir_, realWritableDir_, name, "writable");
}

bool FileSystem::write(std::string_view name, std::span<const uint8_t> bytes) const {
    auto path = resolveWritable(name);
    if (!path) return false;
    std::string error;
    if (!writeFileAtomically(*path, bytes, &error)) {
        report(LogLevel::Error, kTag, str("cannot write \"", name, "\": ", error));
        return false;
    }
    return true;
}

void FileSystem::removeStaleTemporary(std::string_view name) const {
    if (writableDir_.empty()) return;
    auto path = confine(writableDir_, realWritableDir_, name, "writable");
    if (path && engine::removeStaleTemporary(*path)) {
        report(LogLevel::Info, kTag,
               str("removed the temporary file of an unfinished write of \"", name, "\""));
    }
}

}  // namespace engine
