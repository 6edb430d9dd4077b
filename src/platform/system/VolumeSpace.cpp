/*
 * Asks statvfs about the volume that holds a path and converts its block counts to bytes, with
 * none for an empty path or a failed call.
 */
#include "platform/system/VolumeSpace.h"

#include <QFile>

#include <limits>

#include <sys/statvfs.h>

namespace corvane {

namespace {

quint64 bytesOf(unsigned long long blocks, unsigned long long blockSize)
{
    constexpr quint64 largest = std::numeric_limits<quint64>::max();
    // Dividing first detects an overflow without causing one, and the test for 0 guards that
    // division. 3 blocks of 4096 bytes give 12288.
    if (blockSize != 0 && blocks > largest / blockSize)
        return largest;
    return blocks * blockSize;
}

} // namespace

std::optional<VolumeSpace> readVolumeSpace(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    // f_frsize is the unit of the block counts; some old file systems leave it 0.
    const unsigned long long blockSize = info.f_frsize ? info.f_frsize : info.f_bsize;
    return VolumeSpace{
        bytesOf(info.f_bavail, blockSize),
        bytesOf(info.f_bfree, blockSize),
        bytesOf(info.f_blocks, blockSize),
    };
}

} // namespace corvane
