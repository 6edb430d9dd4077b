#include "platform/system/VolumeCapacity.h"

#include <QFile>
#include <QUrl>

#include <limits>

#include <sys/statvfs.h>

namespace corvane {

std::optional<qint64> volumeAvailableCapacity(const QUrl& url)
{
    if (!url.isLocalFile())
        return std::nullopt;
    // Read afresh each time: free space is what changes around a removal.
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(url.toLocalFile()).constData(), &info) != 0)
        return std::nullopt;
    // Blocks free to unprivileged users: the root reserve is not space the user can have.
    const unsigned long long blocks = info.f_bavail;
    const unsigned long long blockSize = info.f_frsize ? info.f_frsize : info.f_bsize;
    constexpr unsigned long long largest = static_cast<unsigned long long>(std::numeric_limits<qint64>::max());
    if (blockSize != 0 && blocks > largest / blockSize)
        return std::numeric_limits<qint64>::max();
    return static_cast<qint64>(blocks * blockSize);
}

} // namespace corvane
