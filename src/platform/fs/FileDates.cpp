/*
 * Reads an entry's times with a single statx call and sets them to now with utimensat, acting on a
 * link itself rather than its target.
 */
#include "platform/fs/FileDates.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace corvane {

int readFileDates(const char* path, FileDates* dates)
{
    struct statx info {};
    if (::statx(AT_FDCWD, path, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_MTIME | STATX_BTIME | STATX_ATIME, &info)
        != 0)
        return errno != 0 ? errno : EIO;
    // statx can succeed without every time asked for and tells in stx_mask which were filled. A
    // missing modification time is an error, while a missing creation or access time is marked
    // absent and set to 0.
    if ((info.stx_mask & STATX_MTIME) == 0)
        return ENODATA;
    dates->hasCreation = (info.stx_mask & STATX_BTIME) != 0;
    dates->creationSeconds = dates->hasCreation ? info.stx_btime.tv_sec : 0;
    dates->creationNanoseconds = dates->hasCreation ? static_cast<std::int32_t>(info.stx_btime.tv_nsec) : 0;
    dates->modificationSeconds = info.stx_mtime.tv_sec;
    dates->modificationNanoseconds = static_cast<std::int32_t>(info.stx_mtime.tv_nsec);
    dates->hasAccess = (info.stx_mask & STATX_ATIME) != 0;
    dates->accessSeconds = dates->hasAccess ? info.stx_atime.tv_sec : 0;
    dates->accessNanoseconds = dates->hasAccess ? static_cast<std::int32_t>(info.stx_atime.tv_nsec) : 0;
    return 0;
}

int touchFileDates(const char* path)
{
    return ::utimensat(AT_FDCWD, path, nullptr, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

} // namespace corvane
