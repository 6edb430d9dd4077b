/*
 * Adds up the sizes of the items inside a package and finds its earliest creation and latest
 * modification in a single walk. Nothing is stored per item: the visitor folds each status
 * straight into the result, and the package folder's own size and times do not count.
 */
#include "tools/duplicates/DuplicatePackageMeasurement.h"

#include "tools/duplicates/DuplicatePackageListing.h"

#include "platform/foundation/AppError.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/DirectoryOpening.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace corvane {

namespace {

FileTimestamp packageItemTimestamp(const struct statx_timestamp& time)
{
    return FileTimestamp{time.tv_sec, static_cast<qint32>(time.tv_nsec)};
}

} // namespace

std::optional<DuplicatePackageMeasurement> measureDuplicatePackage(const QByteArray& path, const std::stop_token& stop)
{
    const UniqueDescriptor package(openDirectoryForListing(path.constData()));
    if (!package.isOpen())
        return std::nullopt;
    DuplicatePackageMeasurement measurement;
    try {
        walkPackageItems(package.get(), stop, [&measurement](const PackageItem& item) {
            const struct statx& status = item.status;
            const auto size = static_cast<qint64>(status.stx_size);
            measurement.logicalSize += size;
            // stx_blocks counts units of 512 bytes whatever the block size of the file system: a
            // file of 10000 bytes holding 24 blocks adds 12288 here and 10000 to the logical size.
            measurement.allocatedSize +=
                (status.stx_mask & STATX_BLOCKS) != 0 ? static_cast<qint64>(status.stx_blocks) * 512 : size;
            // A file system may not keep birth times. The mask tells whether the field was filled,
            // so that a missing time is not taken for a very early one.
            if ((status.stx_mask & STATX_BTIME) != 0) {
                const FileTimestamp created = packageItemTimestamp(status.stx_btime);
                if (!measurement.earliestCreation || created < *measurement.earliestCreation)
                    measurement.earliestCreation = created;
            }
            if ((status.stx_mask & STATX_MTIME) != 0) {
                const FileTimestamp modified = packageItemTimestamp(status.stx_mtime);
                if (!measurement.latestModification || *measurement.latestModification < modified)
                    measurement.latestModification = modified;
            }
        });
    } catch (const CancellationError&) {
        // The sums so far are dropped, so a stopped walk cannot pass for a small package.
        return std::nullopt;
    }
    return measurement;
}

} // namespace corvane
