/*
 * Carries out the tune-up steps on the real host: it looks up processes under the proc folder,
 * asks applications to quit or open, runs tools, and measures and clears the thumbnail cache. The
 * paths come from Places, so the same code can be pointed at other folders. The object holds only
 * those places and a clock and changes neither, and each call looks at the system afresh.
 */
#include "tools/tuneup/HostTuneUpSystem.h"

#include "platform/apps/ApplicationLauncher.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/fs/AllocatedTreeSize.h"
#include "platform/fs/ResolvedItemHandle.h"
#include "platform/fs/SafeRemoval.h"
#include "platform/process/ProcessExecution.h"
#include "platform/process/RunProcess.h"
#include "platform/system/HostMemoryStatistics.h"
#include "platform/system/ProcessTable.h"
#include "tools/tuneup/ThumbnailCacheError.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace corvane {

namespace {

// The kernel keeps this many bytes of a program's name; longer names are cut.
constexpr qsizetype kernelProcessNameBytes = 15;

// "NotificationCenter" has 18 bytes, so the kernel's name for it is "NotificationCen". Other
// programs may share those 15 bytes, which is why the executable's full file name must match as
// well.
bool processMatchesTuneUpName(const ProcessRecord& record, const QString& name)
{
    const QByteArray wanted = name.toUtf8();
    if (wanted.size() <= kernelProcessNameBytes)
        return record.name == name;
    return record.name == QString::fromUtf8(wanted.left(kernelProcessNameBytes))
        && QFileInfo(record.executablePath).fileName() == name;
}

} // namespace

HostTuneUpSystem::Places HostTuneUpSystem::Places::fromEnvironment()
{
    Places places;
    places.desktopEntries =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/applications");
    places.thumbnailCache =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/thumbnails");
    return places;
}

// A given clock is kept as a plain pointer and must outlive this object.
HostTuneUpSystem::HostTuneUpSystem(Places places, const Clock* clock)
    : places_(std::move(places))
    , clock_(clock ? clock : &Clock::system())
{
}

// Combines the processes of one name into a single snapshot: their resident memory is added up,
// and the age is that of the one running longest.
std::optional<TuneUpProcessSnapshot> HostTuneUpSystem::processSnapshot(const QString& name) const
{
    const double now = double(clock_->now().toMSecsSinceEpoch()) / 1000;
    qint64 memory = 0;
    std::optional<double> runningFor;
    for (const qint64 identifier : listProcessIdentifiers(places_.proc)) {
        const std::optional<ProcessRecord> record = readProcessRecord(identifier, places_.proc);
        // A process may end between the listing and this read, so a missing record is skipped and
        // not treated as an error.
        if (!record || record->hasTerminated() || !processMatchesTuneUpName(*record, name))
            continue;
        // The sum stops at the largest qint64 instead of overflowing: what is added is never more
        // than the room left.
        const quint64 room = quint64(std::numeric_limits<qint64>::max() - memory);
        memory += qint64(std::min(record->residentBytes.value_or(0), room));
        // A process whose start cannot be read is not counted as found.
        if (const std::optional<double> started = readProcessStartTime(identifier, places_.proc))
            runningFor = std::max(runningFor.value_or(0), now - *started);
    }
    if (!runningFor)
        return std::nullopt;
    return TuneUpProcessSnapshot{memory, std::max(*runningFor, 0.0)};
}

bool HostTuneUpSystem::quitApplications(const QString& bundleIdentifier) const
{
    bool accepted = false;
    // terminate() stands before the "or" on purpose. The other way round, the first accepted
    // request would keep the remaining instances from being asked.
    for (const RunningApplicationInstancePtr& instance : runningInstancesWithBundleIdentifier(bundleIdentifier))
        accepted = instance->terminate() || accepted;
    return accepted;
}

void HostTuneUpSystem::openApplication(const QString& bundlePath) const
{
    // Whether it came back is what the caller waits for next.
    (void)launchApplicationBundle(places_.system.path(bundlePath));
}

std::int32_t HostTuneUpSystem::run(const QString& executable, const QStringList& arguments, double timeoutSeconds) const
{
    ProcessExecution execution;
    return execution.run(places_.system.path(executable), arguments, timeoutSeconds, runProcessMaximumOutputBytes)
        .terminationStatus;
}

std::optional<qint64> HostTuneUpSystem::quickLookCacheBytes() const
{
    const QByteArray folder = QFile::encodeName(places_.thumbnailCache);
    struct stat status {};
    // lstat looks at the path itself, so a link to a folder is not measured. The empty result
    // keeps "no figure" apart from a cache of 0 bytes.
    if (::lstat(folder.constData(), &status) != 0 || !S_ISDIR(status.st_mode))
        return std::nullopt;
    AllocatedTreeSize size;
    if (measureAllocatedTree(folder.constData(), {}, &size) != 0)
        return std::nullopt;
    return size.bytes;
}

void HostTuneUpSystem::clearQuickLookCache() const
{
    UniqueDescriptor folder(
        ::open(QFile::encodeName(places_.thumbnailCache).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen()) {
        // errno is saved at once because the lstat below may overwrite it.
        const int error = errno;
        if (error == ENOENT)
            return; // no cache, nothing to clear
        // A link is refused as "not a folder" by the kernel; say what it is.
        struct stat status {};
        if (::lstat(QFile::encodeName(places_.thumbnailCache).constData(), &status) == 0 && S_ISLNK(status.st_mode))
            throw ThumbnailCacheError(places_.thumbnailCache, {SafeRemovalError::Failure::symbolicLink, ELOOP});
        throw ThumbnailCacheError(places_.thumbnailCache, safeRemovalErrorFromErrno(error));
    }
    if (const std::optional<SafeRemovalError> error = removeFilesKeepingFolders(folder.get()))
        throw ThumbnailCacheError(places_.thumbnailCache, *error);
}

std::optional<QString> HostTuneUpSystem::desktopEntriesFolder() const
{
    struct stat status {};
    // Only a path that does not exist gives no folder; after other errors the path is still
    // returned. stat follows links, so a link whose target is gone counts as not existing.
    if (::stat(QFile::encodeName(places_.desktopEntries).constData(), &status) != 0 && errno == ENOENT)
        return std::nullopt;
    return places_.desktopEntries;
}

std::optional<int> HostTuneUpSystem::freeMemoryPercent() const
{
    return readFreeMemoryPercent(places_.proc);
}

} // namespace corvane
