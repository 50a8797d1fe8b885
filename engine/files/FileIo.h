#pragma once

// Whole-file reads and atomic writes on the disk. Paths here are trusted (chosen by the
// engine, not by data); FileSystem confines data paths before they get here.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Why a read failed. `missing` tells "there is no such file" apart from a file that exists
// but cannot be used (a folder, too large, an I/O error), which callers treat differently.
struct ReadError {
    bool missing = false;
    std::string message;
};

// Reads a regular file whole. Files over `maxBytes` are refused before anything is
// allocated for them, so a corrupt or hostile size cannot exhaust memory.
[[nodiscard]] std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                                size_t maxBytes,
                                                                ReadError* error = nullptr);

// The steps of an atomic write, in order.
enum class WriteStep { CreateTemp, WriteTemp, SyncTemp, Rename, SyncDir };
const char* writeStepName(WriteStep step);

// A seam for tests: returns true to make that step fail as if the disk had refused it
// (a failing WriteTemp writes half of the bytes first, as a full disk would).
using WriteFault = std::function<bool(WriteStep)>;

// Replaces `target` so that it always holds either all of its old contents or all of the
// new ones, whatever happens meanwhile: the bytes go to "<target>.tmp", which is synced,
// renamed over the target, and then the folder is synced so that the rename itself is on
// the disk. Costs two fsyncs (milliseconds to tens of milliseconds on flash), so callers
// batch their changes. Missing parent folders are created.
//
// One writer per target at a time: the temporary name is fixed, so a crash leaves at most
// one stale temporary file, which the next write replaces.
//
// Returns false, with the reason in `error`, when a step failed. The target is then
// untouched, except after a failed final folder sync: the new contents are in place but not
// known to be durable.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& target,
                                       std::span<const uint8_t> bytes, std::string* error = nullptr,
                                       const WriteFault& fault = {});

// The same write made piece by piece, for a writer whose bytes come in parts over time (the
// parts go to the temporary file as they come, not gathered first): the temporary file is
// created when this is made, append() writes to it, commit() syncs it, renames it over the
// target and syncs the folder. Made and dropped without commit(), or after a failed step,
// it leaves the target untouched and removes its temporary file. One thread at a time.
//
// The file a commit replaces is held open from the start until this goes, so that freeing its
// storage is not part of the rename (for a photo of 500 KB on a memory-backed folder, 50 µs of
// the rename's 55): whoever drops the writer pays for it, after the new file is in place.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::filesystem::path target, WriteFault fault = {});
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once any step has failed (the reason in error()); nothing is written after that.
    [[nodiscard]] bool append(std::span<const uint8_t> bytes);
    [[nodiscard]] bool commit();
    // Gives the write up: the temporary file goes, the target stays as it was.
    void discard();
    const std::string& error() const { return error_; }

private:
    bool fail(WriteStep step, int err, bool removeTemp = true);

    std::filesystem::path target_, temp_, dir_;
    WriteFault fault_;
    int fd_ = -1;
    int replaced_ = -1;  // the target as it was, if it existed
    bool failed_ = false, committed_ = false;
    std::string error_;
};

// Removes the temporary file a write of `target` that was cut short (a kill, a power cut)
// left behind; true when there was one. Call it before the first write, from the one writer.
bool removeStaleTemporary(const std::filesystem::path& target);

// Renames `file` to "<file><suffix><n>" with the smallest n from 1 that names nothing yet,
// never replacing an existing file. Returns the new path, or nullopt with the reason.
[[nodiscard]] std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                                             std::string_view suffix,
                                                             std::string* error = nullptr);

}  // namespace engine
