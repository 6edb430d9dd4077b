/*
 * Builds the junk cleanup service and holds its one lazily filled cache. The constructor settles
 * each dependency once, taking the caller's replacement where one is given and the platform's
 * default otherwise, then makes the optional scanners from the settled values. After that only the
 * map of installed application owners changes: the first caller fills it under a mutex and later
 * callers share it.
 */
#include "tools/junk/JunkCleanupService.h"

#include "cleanup/removal/HostRemoval.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/NativeTreeSizer.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/apps/RunningBundleIdentifiers.h"
#include "platform/concurrency/Clock.h"
#include "platform/fs/RemovalPermission.h"
#include "platform/fs/SafeRemovalError.h"
#include "platform/system/VolumeCapacity.h"
#include "tools/junk/JunkCleanupRunningApplicationTracker.h"
#include "tools/junk/JunkPaths.h"
#include "tools/junk/UniversalBinaryScanner.h"
#include "tools/junk/VisibleSubfolders.h"
#include "tools/junk/XcodeJunkScanner.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QThreadPool>
#include <QUrl>

namespace corvane {

JunkCleanupService::JunkCleanupService()
    : JunkCleanupService(Configuration{})
{
}

// Members are initialized in the order the header declares them, and some read earlier ones: the
// default sizer wraps directoryReader_, and libraryURL_ is derived from scanRoots_. Moving those
// declarations would make them read members not yet constructed. A given treeSizer is taken as it
// is, even beside a different directoryReader. The clock and coordinator are held as plain
// pointers and not owned.
JunkCleanupService::JunkCleanupService(Configuration configuration)
    : directoryReader_(configuration.directoryReader ? std::move(configuration.directoryReader)
                                                     : makeStandardDirectoryReader())
    , treeSizer_(configuration.treeSizer ? std::move(configuration.treeSizer)
                                         : std::make_shared<const NativeTreeSizer>(directoryReader_))
    , scanRoots_(configuration.scanRoots ? std::move(*configuration.scanRoots) : JunkCleanupScanRoots::standard())
    , libraryURL_(junk::standardizedPath(scanRoots_.libraryURL))
    , currentDate_(configuration.currentDate ? std::move(configuration.currentDate)
                                             : [] { return QDateTime::currentDateTimeUtc(); })
    , runningBundleIdentifiers_(configuration.runningBundleIdentifiers
                                    ? std::move(configuration.runningBundleIdentifiers)
                                    : [] { return readRunningBundleIdentifiers(); })
    , availableCapacity_(configuration.availableCapacity
                             ? std::move(configuration.availableCapacity)
                             : [](const QString& path) { return volumeAvailableCapacity(QUrl::fromLocalFile(path)); })
    , maximumCandidateCount_(configuration.maximumCandidateCount)
    , preferredLanguages_(configuration.preferredLanguages ? std::move(configuration.preferredLanguages)
                                                           : [] { return QLocale::system().uiLanguages(); })
    , homePath_(junk::standardizedPath(configuration.homePath ? *configuration.homePath : QDir::homePath()))
    , folderPermitsRemovingEntries_(
          configuration.folderPermitsRemovingEntries
              ? std::move(configuration.folderPermitsRemovingEntries)
              : [](const QByteArray& path) { return corvane::folderPermitsRemovingEntries(path.constData()); })
    , userMayRemoveEntry_(configuration.userMayRemoveEntry
                              ? std::move(configuration.userMayRemoveEntry)
                              : [](const QByteArray& path) { return corvane::userMayRemoveEntry(path.constData()); })
    , cloneUniqueSize_(configuration.cloneUniqueSize)
    , clock_(configuration.clock ? configuration.clock : &Clock::system())
    , diskWorkCoordinator_(configuration.diskWorkCoordinator ? configuration.diskWorkCoordinator
                                                             : &DiskWorkCoordinator::shared())
    , runningApplicationTrackerFactory_(configuration.runningApplicationTrackerFactory
                                            ? std::move(configuration.runningApplicationTrackerFactory)
                                            : makeObservingRunningApplicationTracker)
    , removeItem_(
          configuration.removeItem
              ? std::move(configuration.removeItem)
              : [](const ResolvedItemHandle& item, qint64 countedBytes) {
                    // Asked for at each removal rather than once at construction, so the recording
                    // in force at that moment is used. The byte count goes into a local copy and
                    // cannot carry over to the next item.
                    RemovalRecording recording = installedRemovalRecording();
                    recording.countedBytes = countedBytes;
                    return removeItemPermanently(item, recording);
                })
    , workerPool_(std::make_unique<QThreadPool>())
{
    if (scanRoots_.includesXcodeJunk) {
        // This factory is copied, not moved, out of the configuration; an empty one falls back to
        // the standard maker.
        const XcodeJunkScannerFactory makeScanner =
            configuration.xcodeJunkScannerFactory ? configuration.xcodeJunkScannerFactory : makeXcodeJunkScanner;
        // The scanner gets the standardized library and home paths and shares this service's
        // sizer, so replacing the sizer in the configuration reaches it too.
        xcodeJunkScanner_ =
            makeScanner({libraryURL_, scanRoots_.includesSystemSimulatorRuntimes, treeSizer_, homePath_});
    }
    if (!scanRoots_.applicationDirectoryURLs.isEmpty())
        universalBinaryScanner_ =
            std::make_shared<const UniversalBinaryScanner>(scanRoots_.applicationDirectoryURLs, directoryReader_);
    // Set before the constructor returns, so no walk can start under the pool's default limit,
    // which follows the number of processor cores.
    workerPool_->setMaxThreadCount(maximumConcurrentWalks);
}

// Defined here because destroying the unique_ptr needs the full QThreadPool type, which the header
// only declares. The pool's destructor waits for its running tasks, so this can block.
JunkCleanupService::~JunkCleanupService() = default;

std::optional<QStringList> JunkCleanupService::visibleSubfolderNames(const QString& path) const
{
    // No value means the folder could not be listed, which differs from an empty list.
    return junk::visibleSubfolderNames(*directoryReader_, path);
}

QHash<QString, QString> JunkCleanupService::loadInstalledApplicationOwners() const
{
    // Returns a copy of the map, so the caller holds no reference into the cache and needs no
    // lock.
    return installedApplicationOwners().byLowercasedName;
}

const JunkCleanupService::InstalledApplicationOwners& JunkCleanupService::installedApplicationOwners() const
{
    // Held during the read as well, so threads arriving together wait for one read instead of each
    // starting their own. The mutex is not recursive: readInstalledApplicationOwners() must not
    // come back here on the same thread.
    std::lock_guard lock(installedApplicationOwnersMutex_);
    // If the read throws, the cache stays empty and the next call tries again. Applications
    // installed after a successful read are not noticed by this service.
    if (!installedApplicationOwners_)
        installedApplicationOwners_ = readInstalledApplicationOwners();
    // The reference outlives the lock, which holds only as long as the filled value is never reset
    // or replaced.
    return *installedApplicationOwners_;
}

} // namespace corvane
