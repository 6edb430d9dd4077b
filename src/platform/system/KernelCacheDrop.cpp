/*
 * Flushes dirty pages, then opens, checks and writes the control file, turning each failure into
 * an errno value.
 */
#include "platform/system/KernelCacheDrop.h"

#include "platform/foundation/UniqueDescriptor.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace corvane {

int dropKernelCaches(const QString& controlFile)
{
    // Dropping only frees clean pages, so dirty ones are written first.
    ::sync();
    const QByteArray path = QFile::encodeName(controlFile);
    // Without O_CREAT a missing file is an error, and O_NONBLOCK keeps a FIFO without a reader
    // from blocking the open before its type is checked.
    const UniqueDescriptor file(::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.isOpen())
        return errno;
    struct stat status {};
    if (::fstat(file.get(), &status) < 0)
        return errno;
    if (!S_ISREG(status.st_mode))
        return EINVAL;
    for (;;) {
        const ssize_t written = ::write(file.get(), "3", 1);
        if (written == 1)
            return 0;
        if (written < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes sets no errno, so it is reported as EIO.
        return written < 0 ? errno : EIO;
    }
}

} // namespace corvane
