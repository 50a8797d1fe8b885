#include "engine/files/FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/base/RenameNoReplace.h"

namespace engine {
namespace {

// Closes a descriptor on every path out of a function.
class FdCloser {
public:
    explicit FdCloser(int fd) : fd_(fd) {}
    ~FdCloser() {
        if (fd_ >= 0) ::close(fd_);
    }
    FdCloser(const FdCloser&) = delete;
    FdCloser& operator=(const FdCloser&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result: on some file systems close is where a write fails.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string reason(int err) {
    return std::strerror(err);
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool syncDirectory(const std::filesystem::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    FdCloser closer(fd);
    return ::fsync(fd) == 0;
}

// Creates the folders above `target`; new folders are synced into their parents so that a
// first write into a fresh writable folder is as durable as any later one.
bool makeParents(const std::filesystem::path& dir, std::string* error) {
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    if (!std::filesystem::create_directories(dir, ec) && ec) {
        setError(error, str("cannot create folder ", dir.string(), ": ", ec.message()));
        return false;
    }
    if (dir.has_parent_path()) syncDirectory(dir.parent_path());
    return true;
}

// A reference to the file at `path` that keeps its storage alive once it is unlinked or
// renamed over, without reading it (no permission needed, a pipe does not block, a symbolic
// link is not followed: renaming over a link frees nothing). -1 if there is none.
int openReplaced(const std::filesystem::path& path) {
#ifdef O_PATH
    return ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
#else
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
#endif
}

}  // namespace

std::optional<std::vector<uint8_t>> readWholeFile(const std::filesystem::path& file,
                                                  size_t maxBytes, ReadError* error) {
    auto fail = [&](bool missing, std::string text) -> std::optional<std::vector<uint8_t>> {
        if (error) *error = {missing, std::move(text)};
        return std::nullopt;
    };
    // O_NONBLOCK so that a FIFO under a data path is refused below instead of hanging the
    // open; it changes nothing for regular files.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int err = errno;
        return fail(err == ENOENT || err == ENOTDIR, reason(err));
    }
    FdCloser closer(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) return fail(false, reason(errno));
    if (!S_ISREG(info.st_mode)) return fail(false, "not a regular file");
    if (static_cast<uint64_t>(info.st_size) > maxBytes) {
        return fail(false, str("larger than ", maxBytes, " bytes"));
    }
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(info.st_size));
    // Reads to the end rather than trusting the size from fstat: a file that grew past the
    // limit meanwhile is refused as well.
    uint8_t chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(false, reason(errno));
        }
        if (n == 0) break;
        if (bytes.size() + static_cast<size_t>(n) > maxBytes) {
            return fail(false, str("larger than ", maxBytes, " bytes"));
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

const char* writeStepName(WriteStep step) {
    switch (step) {
        case WriteStep::CreateTemp:
            return "creating the temporary file";
        case WriteStep::WriteTemp:
            return "writing the temporary file";
        case WriteStep::SyncTemp:
            return "syncing the temporary file";
        case WriteStep::Rename:
            return "renaming over the old file";
        case WriteStep::SyncDir:
            return "syncing the folder";
    }
    return "?";
}

namespace {

std::filesystem::path temporaryFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    return temp;
}

}  // namespace

bool removeStaleTemporary(const std::filesystem::path& target) {
    std::error_code ec;
    return std::filesystem::remove(temporaryFor(target), ec);
}

bool writeFileAtomically(const std::filesystem::path& target, std::span<const uint8_t> bytes,
                         std::string* error, const WriteFault& fault) {
    AtomicFileWriter file(target, fault);
    if (file.append(bytes) && file.commit()) return true;
    setError(error, file.error());
    return false;
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, WriteFault fault)
    : target_(std::move(target)),
      temp_(temporaryFor(target_)),
      dir_(target_.has_parent_path() ? target_.parent_path() : std::filesystem::path(".")),
      fault_(std::move(fault)) {
    if (!makeParents(dir_, &error_)) {
        failed_ = true;
        return;
    }
    if (fault_ && fault_(WriteStep::CreateTemp)) {
        fail(WriteStep::CreateTemp, EIO, false);
        return;
    }
    fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        fail(WriteStep::CreateTemp, errno, false);
        return;
    }
    replaced_ = openReplaced(target_);
}

AtomicFileWriter::~AtomicFileWriter() {
    discard();
    if (replaced_ >= 0) ::close(replaced_);
}

void AtomicFileWriter::discard() {
    if (fd_ < 0) return;  // committed, failed (and cleaned up) or never opened
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    failed_ = true;
}

bool AtomicFileWriter::fail(WriteStep step, int err, bool removeTemp) {
    setError(&error_,
             str(writeStepName(step), " for ", target_.string(), " failed: ", reason(err)));
    failed_ = true;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (removeTemp) ::unlink(temp_.c_str());
    return false;
}

bool AtomicFileWriter::append(std::span<const uint8_t> bytes) {
    if (failed_) return false;
    if (fault_ && fault_(WriteStep::WriteTemp)) {
        (void)writeAll(fd_, bytes.data(), bytes.size() / 2);  // as a full disk would
        return fail(WriteStep::WriteTemp, ENOSPC);
    }
    if (!writeAll(fd_, bytes.data(), bytes.size())) return fail(WriteStep::WriteTemp, errno);
    return true;
}

bool AtomicFileWriter::commit() {
    if (failed_) return false;
    auto injected = [&](WriteStep step) { return fault_ && fault_(step); };
    if (injected(WriteStep::SyncTemp)) return fail(WriteStep::SyncTemp, EIO);
    if (::fsync(fd_) != 0) return fail(WriteStep::SyncTemp, errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) return fail(WriteStep::WriteTemp, errno);

    if (injected(WriteStep::Rename)) return fail(WriteStep::Rename, EIO);
    if (::rename(temp_.c_str(), target_.c_str()) != 0) return fail(WriteStep::Rename, errno);
    committed_ = true;
    // From here the new contents are in place: a failure only says they may not be durable.
    if (injected(WriteStep::SyncDir)) return fail(WriteStep::SyncDir, EIO, false);
    if (!syncDirectory(dir_)) return fail(WriteStep::SyncDir, errno, false);
    return true;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file,
                                               std::string_view suffix, std::string* error) {
    constexpr int kMaxTries = 10000;
    for (int n = 1; n <= kMaxTries; ++n) {
        std::filesystem::path aside = file;
        aside += str(suffix, n);
        // RENAME_NOREPLACE makes "pick a free name and take it" one step, so an older file
        // kept aside is never replaced.
        if (renameNoReplace(file.c_str(), aside.c_str()) == 0) {
            return aside;
        }
        int err = errno;
        if (err == EEXIST) continue;
        if (err == EINVAL || err == ENOSYS) {
            // A file system without RENAME_NOREPLACE: check, then rename.
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
            if (::rename(file.c_str(), aside.c_str()) == 0) return aside;
            err = errno;
        }
        setError(error,
                 str("cannot rename ", file.string(), " to ", aside.string(), ": ", reason(err)));
        return std::nullopt;
    }
    setError(error, str("no free name to keep ", file.string(), " aside"));
    return std::nullopt;
}

}  // namespace engine
