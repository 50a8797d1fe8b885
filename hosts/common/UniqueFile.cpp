/*
 * Copies a file by reading it whole into memory, then trying numbered names until an exclusive
 * open succeeds. Only a name already taken leads to another try; other failures end the copy with
 * a message in error. The descriptor stays within one pass of the loop and is closed on success
 * and failure alike.
 */
#include "hosts/common/UniqueFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace host {
namespace {

constexpr int kMaxTries = 1000;

// Since write() may take fewer bytes than asked, the loop goes on from done: if 6 of 10 bytes are
// taken, the next call offers the last 4. A call interrupted by a signal is repeated.
bool writeAll(int fd, const std::vector<char>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> copyToNewFile(const std::filesystem::path& from,
                                                   const std::filesystem::path& folder,
                                                   const std::string& stem, const std::string& ext,
                                                   std::string& error) {
    std::ifstream in(from, std::ios::binary);
    if (!in) {
        error = from.string() + " cannot be read";
        return std::nullopt;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    for (int n = 1; n <= kMaxTries; ++n) {
        std::filesystem::path to =
            folder / (n == 1 ? stem + ext : stem + "-" + std::to_string(n) + ext);
        int fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = to.string() + ": " + std::strerror(errno);
            return std::nullopt;
        }
        bool written = writeAll(fd, bytes);
        // Kept at once, because close() may change errno.
        int saved = errno;
        bool closed = ::close(fd) == 0;
        if (written && closed) return to;
        std::error_code ec;
        std::filesystem::remove(to, ec);
        error = to.string() + ": " + std::strerror(written ? errno : saved);
        return std::nullopt;
    }
    error = "every name from " + stem + ext + " to -" + std::to_string(kMaxTries) + " is taken";
    return std::nullopt;
}

}  // namespace host
