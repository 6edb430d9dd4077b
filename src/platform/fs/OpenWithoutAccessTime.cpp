/*
 * Tries each open with O_NOATIME first and repeats it without the flag only on EPERM; the path
 * form is the folder form at AT_FDCWD.
 */
#include "platform/fs/OpenWithoutAccessTime.h"

#include <cerrno>

#include <fcntl.h>

namespace corvane {

int openWithoutAccessTime(const char* path, int flags)
{
    return openAtWithoutAccessTime(AT_FDCWD, path, flags);
}

int openAtWithoutAccessTime(int folder, const char* name, int flags)
{
    const int descriptor = ::openat(folder, name, flags | O_NOATIME);
    if (descriptor >= 0 || errno != EPERM)
        return descriptor;
    return ::openat(folder, name, flags);
}

} // namespace corvane
