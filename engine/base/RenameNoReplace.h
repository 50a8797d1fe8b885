#pragma once

namespace engine {

// Renames `from` to `to` only when `to` does not exist, in one step: 0 on success, else -1
// with errno set (EEXIST when `to` exists). Where the C library or the file system cannot
// do it in one step, errno is ENOSYS or EINVAL and nothing was renamed; the caller then
// checks and renames in two steps.
int renameNoReplace(const char* from, const char* to);

}  // namespace engine
