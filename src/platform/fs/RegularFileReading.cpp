/*
 * Opens a path only after lstat shows a regular file, then compares device and inode of what was
 * opened with what was seen, and reads from the descriptor up to a byte limit or the end. Outputs
 * are written only on success, and failures come back as errno values. The read by path joins both
 * steps and closes the descriptor whether or not the read succeeded.
 */
#include "platform/fs/RegularFileReading.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

int openRegularFileForReading(const char* path, int* descriptor)
{
    if (path == nullptr || descriptor == nullptr)
        return EINVAL;

    // Look before opening: opening a device can act on it, and a FIFO could block.
    struct stat before {};
    if (lstat(path, &before) != 0)
        return errno;
    if (!S_ISREG(before.st_mode))
        return ENOTSUP;

    // The entry can change after the look: O_NONBLOCK keeps the open from waiting on a FIFO put
    // there meanwhile, and O_NOCTTY keeps a terminal from becoming the controlling one.
    constexpr int flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int opened = open(path, flags | O_NOATIME);
    if (opened < 0 && errno == EPERM)
        opened = open(path, flags); // O_NOATIME is only for the file's owner
    if (opened < 0)
        return errno;

    struct stat after {};
    int status = 0;
    if (fstat(opened, &after) != 0)
        status = errno;
    else if (!S_ISREG(after.st_mode) || after.st_dev != before.st_dev || after.st_ino != before.st_ino)
        status = ENOTSUP;
    if (status != 0) {
        close(opened);
        return status;
    }
    *descriptor = opened;
    return 0;
}

int readOpenedFileStart(int descriptor, std::size_t count, std::string* bytes)
{
    if (bytes == nullptr)
        return EINVAL;
    // Grows with what is read, so a large limit costs nothing on a small file.
    std::string read;
    char chunk[16384];
    while (read.size() < count) {
        // A count of 20000 asks for 16384 bytes and then 3616; a short read only means another
        // round for the rest.
        const std::size_t wanted = std::min(sizeof chunk, count - read.size());
        const ssize_t got = ::read(descriptor, chunk, wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            break;
        read.append(chunk, static_cast<std::size_t>(got));
    }
    *bytes = std::move(read);
    return 0;
}

int readRegularFileStart(const char* path, std::size_t count, std::string* bytes)
{
    if (bytes == nullptr)
        return EINVAL;
    int descriptor = -1;
    if (const int status = openRegularFileForReading(path, &descriptor); status != 0)
        return status;
    const int status = readOpenedFileStart(descriptor, count, bytes);
    close(descriptor);
    return status;
}

} // namespace corvane
