#include "platform/fs/DirectoryOpening.h"

#include <cerrno>

#include <fcntl.h>

namespace corvane {

int openDirectoryForListing(const char* path)
{
    constexpr int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    const int descriptor = ::open(path, flags | O_NOATIME);
    if (descriptor >= 0 || errno != EPERM)
        return descriptor;
    return ::open(path, flags); // O_NOATIME is only for the owner
}

} // namespace corvane
