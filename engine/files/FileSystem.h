#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// The game's two places on the disk, both chosen by the host: the asset root (read only)
// and the writable folder (settings, saved photos).
//
// Every path that comes from data (a catalogue, a particle file, game code) is relative to
// one of them and confined to it, whatever the data says: an absolute path, a path whose
// ".." segments climb above the root, or a path that leaves the root through a symbolic
// link is refused with a logged error and behaves as a missing file. Names may hold spaces
// and any other character but '\0' ("Voice overs/1.mp3").
//
// A folder that exists when the file system is made is resolved then, once: it is taken not
// to be moved or replaced while the file system lives. Confinement then costs an lstat of each
// part of the name on each call (a realpath of the whole where a part is a link, or where the
// folder did not exist yet); resolve once and keep the result where that matters.
class FileSystem {
public:
    // Files read as data larger than this are refused instead of being loaded whole.
    static constexpr size_t kMaxDataFileBytes = size_t{64} << 20;

    FileSystem(std::filesystem::path assetRoot, std::filesystem::path writableDir);

    const std::filesystem::path& assetRoot() const { return assetRoot_; }
    // Empty when the host gave none: writes are then refused.
    const std::filesystem::path& writableDir() const { return writableDir_; }

    // The asset's path under the root, for libraries that open files themselves; nullopt
    // (logged) when the path is refused. Does not check that the file exists.
    [[nodiscard]] std::optional<std::filesystem::path> resolve(std::string_view assetPath) const;
    // Whether the asset exists. A refused path is logged and reads as missing.
    [[nodiscard]] bool exists(std::string_view assetPath) const;
    // The asset's bytes; nullopt (logged) when it is refused, missing, not a regular file,
    // larger than `maxBytes` or unreadable.
    [[nodiscard]] std::optional<std::vector<uint8_t>> read(
        std::string_view assetPath, size_t maxBytes = kMaxDataFileBytes) const;
    // The same without logging anything, for work done ahead of need on another thread
    // (the file system keeps no state that changes, so threads may call it at once): the
    // caller that later needs the file reads it with read() again when this fails, so a
    // fault is logged once, where and when the file is needed.
    [[nodiscard]] std::optional<std::vector<uint8_t>> readQuietly(
        std::string_view assetPath, size_t maxBytes = kMaxDataFileBytes) const;

    // The same for a name inside the writable folder.
    [[nodiscard]] std::optional<std::filesystem::path> resolveWritable(std::string_view name) const;
    // Writes a file in the writable folder atomically (see writeFileAtomically): once this
    // returns true the file is on the disk, whole. False (logged) on any failure; an older
    // file of that name is then intact.
    [[nodiscard]] bool write(std::string_view name, std::span<const uint8_t> bytes) const;
    // Removes what a write of `name` cut short left behind (logged when there was something).
    void removeStaleTemporary(std::string_view name) const;

private:
    std::filesystem::path assetRoot_;
    std::filesystem::path writableDir_;
    // The folders with their links resolved, or empty for one that did not exist yet.
    std::filesystem::path realAssetRoot_;
    std::filesystem::path realWritableDir_;
};

}  // namespace engine
