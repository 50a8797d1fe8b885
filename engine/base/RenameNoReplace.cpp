#include "engine/base/RenameNoReplace.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

namespace engine {

int renameNoReplace(const char* from, const char* to) {
#if defined(RENAME_NOREPLACE)
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
    // A C library without renameat2 (WebAssembly's): as a kernel without it would answer.
    (void)from;
    (void)to;
    errno = ENOSYS;
    return -1;
#endif
}

}  // namespace engine
