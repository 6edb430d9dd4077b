#include "platform/apps/ReadWithoutAccessTime.h"

#include "platform/foundation/PathText.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/OpenWithoutAccessTime.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

std::optional<QByteArray> readFileWithoutAccessTime(const QString& path, qint64 byteLimit)
{
    if (byteLimit < 0)
        return std::nullopt;
    // O_NONBLOCK: a pipe put in the file's place is refused below instead of blocking the open.
    const UniqueDescriptor file(
        openWithoutAccessTime(pathBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    // Sized for the file as it is now, growing only if it grows while read.
    const qint64 wanted = byteLimit + 1;
    QByteArray bytes(std::min(wanted, qint64(status.st_size) + 1), Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled == wanted)
                break;
            bytes.resize(std::min(wanted, filled * 2));
        }
        const ssize_t count =
            ::read(file.get(), bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (count == 0)
            break;
        filled += count;
    }
    bytes.truncate(filled);
    return bytes;
}

} // namespace corvane
