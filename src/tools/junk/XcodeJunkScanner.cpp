/*
 * Turns the folders Xcode leaves in the Library, and the simulator runtimes its tool reports, into
 * cleanup items that carry size, date, names and, where cleaning must wait, a reason. A scan first
 * plans a flat list of folders, then measures them in parallel on the scanner's own thread pool,
 * and last appends the runtimes. Each folder passes a placement check and a fresh snapshot before
 * it becomes an item; one that fails either, or measures zero, is left out without an error. The
 * collaborators come from the configuration or from production defaults and are fixed once the
 * constructor ends, so the const methods share them across threads.
 */
#include "tools/junk/XcodeJunkScanner.h"

#include "cleanup/removal/HostRemoval.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/NativeTreeSizer.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/RemovalPermission.h"
#include "platform/fs/SafeRemovalError.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkCleanupOutcome.h"
#include "tools/junk/JunkPaths.h"
#include "tools/junk/VisibleSubfolders.h"
#include "tools/junk/XcodeJunkIdentity.h"
#include "tools/junk/XcodeJunkLocations.h"
#include "tools/junk/XcodeJunkNames.h"
#include "tools/junk/XcodeSimulatorRuntimeCommandService.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QThreadPool>

#include <algorithm>
#include <vector>

namespace corvane {

using junk::XcodeFolderKind;

namespace {

// Also the size of the thread pool, so a scan in normal conditions can use each of its threads.
constexpr int widestEvaluation = 4;
constexpr int narrowEvaluation = 2;

// Seconds since 1970 of the earliest date a file can carry (0001-01-01 00:00:00 UTC).
constexpr qint64 distantPastSeconds = -62'135'769'600;

// Splits milliseconds since 1970 into whole seconds and nanoseconds that are never negative. Dates
// before 1970 therefore round down, not towards zero as C++ division does: -1 ms gives (1 + 999) /
// 1000 = 1, so -1 s, and the rest is (-1 + 1000) * 1,000,000 = 999,000,000 ns. An exact -1000 ms
// gives -1 s and 0 ns.
FileTimestamp timestampOf(const QDateTime& date)
{
    const qint64 milliseconds = date.toMSecsSinceEpoch();
    const qint64 seconds = milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
    return {seconds, static_cast<qint32>((milliseconds - seconds * 1000) * 1'000'000)};
}

} // namespace

// One folder still to be evaluated. The plan fixes category and naming kind together, because a
// child of derived data may count as a cache, which the location alone does not tell.
struct XcodeJunkScanner::WorkItem {
    QString url;
    QString root; // the location; for archives the Archives folder, not the dated one
    JunkCleanupCategory category;
    XcodeFolderKind kind;
};

// Paths are standardized here once, so that later prefix and parent comparisons work on one
// spelling. Each configuration field is tested before it is moved from, and no field is read again
// after its move.
XcodeJunkScanner::XcodeJunkScanner(Configuration configuration)
    : libraryURL_(junk::standardizedPath(configuration.libraryURL))
    , includesSystemRuntimes_(configuration.includesSystemRuntimes)
    , runtimeProvider_(configuration.runtimeProvider ? std::move(configuration.runtimeProvider)
                                                     : std::make_shared<const XcodeSimulatorRuntimeCommandService>())
    , directoryReader_(configuration.directoryReader ? std::move(configuration.directoryReader)
                                                     : makeStandardDirectoryReader())
    , homePath_(junk::standardizedPath(configuration.homePath.isEmpty() ? QDir::homePath() : configuration.homePath))
    , systemLibraryURL_(configuration.systemLibraryURL.isEmpty()
                            ? SystemLocations::production().library()
                            : junk::standardizedPath(configuration.systemLibraryURL))
    , isDeletable_(configuration.isDeletable
                       ? std::move(configuration.isDeletable)
                       : [](const QString& path) { return userMayRemoveEntry(pathBytes(path).constData()); })
    , removeItem_(
          configuration.removeItem
              ? std::move(configuration.removeItem)
              : [](const ResolvedItemHandle& item, qint64 countedBytes) {
                    // The recording is fetched at each removal, not once in the constructor, so a
                    // removal uses the one installed at that moment. Only the byte count is
                    // replaced, with the figure the caller passes in.
                    RemovalRecording recording = installedRemovalRecording();
                    recording.countedBytes = countedBytes;
                    return removeItemPermanently(item, recording);
                })
    , powerConditions_(configuration.powerConditions ? std::move(configuration.powerConditions)
                                                     : [] { return readPowerConditions(); })
    , pool_(std::make_unique<QThreadPool>())
{
    // Set in the body because the default sizer needs directoryReader_, which the class declares
    // after treeSizer_. Members are initialized in declaration order, so in the initializer list
    // the reader would still be unconstructed at this point.
    treeSizer_ = configuration.treeSizer ? std::move(configuration.treeSizer)
                                         : std::make_shared<const NativeTreeSizer>(directoryReader_);
    pool_->setMaxThreadCount(widestEvaluation);
}

// Defined here, where QThreadPool is a complete type; the header only declares it, and the
// unique_ptr cannot delete an incomplete type. Destroying the pool waits for the threads still at
// work.
XcodeJunkScanner::~XcodeJunkScanner() = default;

// QFileInfo::isDir follows links, so a link to a folder counts as well. The system library is
// looked at only when the user's has no such folder.
bool XcodeJunkScanner::hasCoreSimulatorDirectory() const
{
    return QFileInfo(libraryURL_ + QStringLiteral("/Developer/CoreSimulator")).isDir()
        || QFileInfo(systemLibraryURL_ + QStringLiteral("/Developer/CoreSimulator")).isDir();
}

QList<XcodeSimulatorRuntimeRecord> XcodeJunkScanner::prefetchRuntimes(std::stop_token stop) const
{
    // With runtimes switched off the provider is not called, so no tool process starts.
    if (!includesSystemRuntimes_)
        return {};
    try {
        return runtimeProvider_->listRuntimes(std::move(stop));
    } catch (...) {
        // A failure and a stop both end as an empty list. Handed on to scan as prefetched
        // runtimes, that list is taken as the answer and the tool is not asked a second time; only
        // a missing optional makes scan list them itself.
        return {};
    }
}

bool XcodeJunkScanner::isXcodeRunning(const RunningBundleIdentifierSnapshot& runningBundleIdentifiers)
{
    // Unknown running applications count as running, as for every other owner of junk.
    if (!runningBundleIdentifiers)
        return true;
    // A known but empty set of applications gives false here, unlike the unknown set above.
    return std::any_of(
        runningBundleIdentifiers->cbegin(), runningBundleIdentifiers->cend(), [](const QString& identifier) {
            return identifier.compare(QStringView(junk::xcodeBundleIdentifier), Qt::CaseInsensitive) == 0;
        });
}

QString XcodeJunkScanner::cleanedFolderName(const QString& name)
{
    QString cleaned = name;
    // The hash Xcode appends to a derived-data folder: "-" and twenty or more lower-case
    // letters at the end. Only the last "-" can begin such an ending.
    const qsizetype hyphen = cleaned.lastIndexOf(QLatin1Char('-'));
    // Without a hyphen the index is -1 and the ending is the whole name. The test for hyphen >= 0
    // then keeps a long name made only of lower-case letters from being cut. "My_App-" followed by
    // 28 such letters becomes "My App", while 19 letters after the hyphen stay.
    const QStringView ending = QStringView(cleaned).mid(hyphen + 1);
    if (hyphen >= 0 && ending.size() >= 20 && std::all_of(ending.begin(), ending.end(), [](QChar character) {
            return character >= u'a' && character <= u'z';
        }))
        cleaned.truncate(hyphen);
    cleaned.replace(QLatin1Char('_'), QLatin1Char(' '));
    cleaned.remove(QStringLiteral(".noindex"));
    return cleaned;
}

// Three folders give a width of 3 in normal conditions and 2 in Low Power Mode; one folder gives 1
// in both. Zero folders would give 0, which is why scan asks only when there is work. The minimum
// is taken as qsizetype, so the cast to int cannot overflow: the result is at most 4.
int XcodeJunkScanner::evaluationWidth(const PowerConditions& conditions, qsizetype workItemCount)
{
    int width = widestEvaluation;
    if (conditions.isLowPowerModeEnabled || conditions.thermalState == ThermalState::serious
        || conditions.thermalState == ThermalState::critical)
        width = narrowEvaluation;
    return static_cast<int>(std::min<qsizetype>(width, workItemCount));
}

// Lists the candidates without measuring them, which keeps this step cheap enough to run on the
// calling thread. The order of the blocks below is the order in which scan returns the folder
// items.
QList<XcodeJunkScanner::WorkItem> XcodeJunkScanner::plannedWorkItems() const
{
    const junk::XcodeLocations locations(libraryURL_);
    // A folder whose listing gives no value counts as having no children, so one absent location
    // does not end the plan for the others.
    const auto children = [this](const QString& folder) {
        return junk::visibleSubfolderNames(*directoryReader_, folder).value_or(QStringList{});
    };
    QList<WorkItem> items;
    const auto addChildren = [&](const QString& location, JunkCleanupCategory category, XcodeFolderKind kind) {
        for (const QString& name : children(location))
            items.append({junk::appendingComponent(location, name), location, category, kind});
    };

    // Archives lie one level deeper than the rest, in dated folders. The root stays the Archives
    // folder itself, since the placement check must be given the location and not the dated folder
    // between.
    for (const QString& dated : children(locations.archives)) {
        const QString datedPath = junk::appendingComponent(locations.archives, dated);
        for (const QString& name : children(datedPath)) {
            if (junk::hasXcarchiveExtension(name))
                items.append({junk::appendingComponent(datedPath, name), locations.archives,
                              JunkCleanupCategory::xcodeArchives, XcodeFolderKind::archive});
        }
    }
    addChildren(locations.deviceSupport, JunkCleanupCategory::xcodeDeviceSupport, XcodeFolderKind::deviceSupport);
    for (const QString& name : children(locations.derivedData)) {
        // Derived data mixes project folders with shared caches. The name decides, and both the
        // category and the kind must follow the same answer, or a cache would be listed in one
        // group and named by the rules of another.
        const bool isCache = junk::isDerivedDataCacheName(name);
        items.append({junk::appendingComponent(locations.derivedData, name), locations.derivedData,
                      isCache ? JunkCleanupCategory::xcodeCaches : JunkCleanupCategory::xcodeDerivedData,
                      isCache ? XcodeFolderKind::cache : XcodeFolderKind::derivedData});
    }
    addChildren(locations.xcodeCaches, JunkCleanupCategory::xcodeCaches, XcodeFolderKind::cache);
    addChildren(locations.simulatorCaches, JunkCleanupCategory::xcodeCaches, XcodeFolderKind::cache);
    return items;
}

std::optional<XcodeJunkScanner::DirectorySnapshot> XcodeJunkScanner::snapshot(const QString& folderPath,
                                                                              std::stop_token stop) const
{
    const QByteArray path = pathBytes(folderPath);
    ItemAttributes attributes;
    // The kind is checked before measuring, so a file or a link never reaches the tree sizer.
    if (readItemAttributes(path.constData(), &attributes) != 0 || attributes.kind != ItemKind::directory)
        return std::nullopt;
    DirectorySnapshot snapshot;
    snapshot.modificationDate = {attributes.modificationSeconds, attributes.modificationNanoseconds};
    snapshot.volumeIdentifier = junk::xcodeVolumeIdentifier(attributes.identity.device);
    snapshot.fileIdentifier = junk::xcodeFileIdentifier(attributes.identity.inode);
    try {
        // Both sizes are assigned after measure has returned, so an exception leaves them zero
        // together and never a partial figure. Date and identifiers were read earlier and describe
        // the folder as it was before the measurement.
        const NativeTreeSummary summary = treeSizer_->measure(path, std::move(stop));
        snapshot.logicalBytes = summary.logicalBytes;
        snapshot.allocatedBytes = summary.allocatedBytes;
    } catch (...) {
        // Only a stop ends a measurement early; the zero sizes keep the folder from counting.
    }
    return snapshot;
}

// Evaluates one planned folder; scan runs it on several threads at once, so it writes only to its
// own locals. A missing result means that the folder is not reported.
std::optional<JunkCleanupItem> XcodeJunkScanner::folderItem(const WorkItem& workItem, bool xcodeRunning,
                                                            std::stop_token stop) const
{
    // Checked first, on the planned path, so a misplaced folder costs no file access or
    // measurement.
    if (!junk::xcodePlacementHolds(workItem.url, workItem.root, workItem.category))
        return std::nullopt;
    const QString url = junk::standardizedPath(workItem.url);
    const std::optional<DirectorySnapshot> snapshot = this->snapshot(url, std::move(stop));
    // Both sizes must be zero for the folder to be dropped. One with 0 logical and 4096 allocated
    // bytes still takes up disk space and is reported.
    if (!snapshot || (snapshot->logicalBytes <= 0 && snapshot->allocatedBytes <= 0))
        return std::nullopt;

    JunkCleanupItem item;
    // A blocked item is still listed with its size; only the reason is set. A running Xcode comes
    // first, so the permission is not asked for in that case.
    if (xcodeRunning)
        item.cleanupBlockReason = QStringLiteral("Quit Xcode and scan again before cleaning this item.");
    else if (!isDeletable_(url))
        item.cleanupBlockReason =
            QStringLiteral("Corvane can report this item, but cleaning needs additional permission.");
    const junk::XcodeFolderNames names =
        junk::xcodeFolderNames(workItem.kind, url, snapshot->modificationDate, homePath_);

    // Size and date are part of the identifier along with the path, so it describes the folder as
    // measured and not just where it lies.
    item.id = junk::xcodeItemIdentifier(url, snapshot->logicalBytes, snapshot->modificationDate);
    item.url = url;
    item.category = workItem.category;
    // Names come from the folder's bytes: shown as text, a byte that is not UTF-8 reads as U+FFFD.
    item.displayName = shownPathText(names.displayName);
    item.displayPath = shownPathText(junk::xcodeDisplayPath(url, homePath_));
    item.logicalSize = snapshot->logicalBytes;
    item.allocatedSize = snapshot->allocatedBytes;
    item.modificationDate = snapshot->modificationDate;
    item.volumeIdentifier = snapshot->volumeIdentifier;
    item.fileIdentifier = snapshot->fileIdentifier;
    item.ownerBundleIdentifier = QString::fromUtf16(junk::xcodeBundleIdentifier);
    item.isDirectory = true;
    // The identifier keeps the unconverted name, as two names that differ only in unreadable bytes
    // would look the same once converted for display.
    item.groupIdentifier = names.groupName;
    item.groupDisplayName = shownPathText(names.groupName);
    if (names.groupSubtitle)
        item.groupSubtitle = shownPathText(*names.groupSubtitle);
    item.iconBundleIdentifier = item.ownerBundleIdentifier;
    item.itemKind = JunkCleanupItemKind::directoryTree();
    return item;
}

// Needs no folder measurement, as the size comes from the record. Records without at least one
// reclaimable byte are skipped, the others keep their order.
QList<JunkCleanupItem> XcodeJunkScanner::runtimeItems(const QList<XcodeSimulatorRuntimeRecord>& records,
                                                      bool xcodeRunning) const
{
    QList<JunkCleanupItem> items;
    for (const XcodeSimulatorRuntimeRecord& record : records) {
        if (record.reclaimableBytes < 1)
            continue;
        const QString url = junk::standardizedPath(record.backingImageURL);
        // The date falls back in steps: last use, then the image file's modification, then this
        // fixed earliest date. The file's attributes are read only when there is no valid last
        // use. The result also enters the item's identifier, so it must always have a value.
        FileTimestamp date{distantPastSeconds, 0};
        ItemAttributes image;
        if (record.lastUsedDate && record.lastUsedDate->isValid())
            date = timestampOf(*record.lastUsedDate);
        else if (readItemAttributes(pathBytes(url).constData(), &image) == 0)
            date = {image.modificationSeconds, image.modificationNanoseconds};
        const QString name = record.platformName + QLatin1Char(' ') + record.version;

        JunkCleanupItem item;
        // The order is the reverse of urgency for the user: quitting Xcode would not help with a
        // runtime that the tool itself refuses to delete, so that reason wins.
        if (!record.isDeletable)
            item.cleanupBlockReason = QStringLiteral("Xcode reports that this runtime cannot currently be removed.");
        else if (xcodeRunning)
            item.cleanupBlockReason = QStringLiteral("Quit Xcode and scan again before removing a runtime.");
        // Built from the tool's identifier and not from the image path, unlike a folder item. The
        // same identifier goes into itemKind below.
        item.id = junk::xcodeItemIdentifier(record.identifier, record.reclaimableBytes, date);
        item.url = url;
        item.category = JunkCleanupCategory::xcodeSimulatorRuntimes;
        item.displayName = name;
        item.displayPath = junk::xcodeDisplayPath(url, homePath_);
        item.logicalSize = record.reclaimableBytes;
        item.allocatedSize = record.reclaimableBytes;
        item.modificationDate = date;
        item.ownerBundleIdentifier = QString::fromUtf16(junk::xcodeBundleIdentifier);
        item.groupIdentifier = record.runtimeIdentifier;
        item.groupDisplayName = name;
        item.groupSubtitle = QStringLiteral("Build ") + record.build + QStringLiteral(" · physical download size");
        item.iconBundleIdentifier = item.ownerBundleIdentifier;
        item.itemKind = JunkCleanupItemKind::simulatorRuntime(record.identifier);
        items.append(std::move(item));
    }
    return items;
}

QList<JunkCleanupItem>
XcodeJunkScanner::scan(const RunningBundleIdentifierSnapshot& runningBundleIdentifiers,
                       const std::optional<QList<XcodeSimulatorRuntimeRecord>>& prefetchedRuntimes,
                       std::stop_token stop) const
{
    // Worked out once, so that all items of one scan agree on whether Xcode is running.
    const bool xcodeRunning = isXcodeRunning(runningBundleIdentifiers);
    const QList<WorkItem> workItems = plannedWorkItems();

    QList<JunkCleanupItem> items;
    if (!workItems.isEmpty()) {
        // One slot for each planned folder. Each job writes only the slot of its own index, so no
        // lock is needed, and the results stay in planned order whichever job ends first.
        std::vector<std::optional<JunkCleanupItem>> found(static_cast<std::size_t>(workItems.size()));
        const BoundedTaskGroup group(evaluationWidth(powerConditions_(), workItems.size()), pool_.get());
        try {
            // The jobs refer to locals of this function, so run must not return while one is still
            // working. The stop token is copied here, not moved, because the runtime listing below
            // needs it again.
            group.run(
                found.size(),
                [&](std::size_t index, std::stop_token jobStop) {
                    found[index] =
                        folderItem(workItems.at(static_cast<qsizetype>(index)), xcodeRunning, std::move(jobStop));
                },
                {}, stop);
        } catch (...) {
            // Stopped: the folders not measured are left out; the service notices the stop itself.
        }
        // Also runs after a stop, so folders finished by then are kept. Empty slots are passed
        // over.
        for (std::optional<JunkCleanupItem>& item : found) {
            if (item)
                items.append(std::move(*item));
        }
    }

    if (!includesSystemRuntimes_)
        return items;
    QList<XcodeSimulatorRuntimeRecord> records;
    // An empty prefetched list counts as given and is not fetched again.
    if (prefetchedRuntimes) {
        records = *prefetchedRuntimes;
    } else {
        try {
            records = runtimeProvider_->listRuntimes(std::move(stop));
        } catch (...) {
            // No runtimes then; the folders still count.
        }
    }
    items.append(runtimeItems(records, xcodeRunning));
    return items;
}

// Leaves the other fields empty, so the constructor fills in the simulator tool, directory reader,
// system library, permission check, removal and power conditions. The tree sizer is shared with
// the caller, not copied.
std::shared_ptr<const XcodeJunkScanning> makeXcodeJunkScanner(const XcodeJunkScannerSetup& setup)
{
    XcodeJunkScanner::Configuration configuration;
    configuration.libraryURL = setup.libraryURL;
    configuration.includesSystemRuntimes = setup.includesSystemRuntimes;
    configuration.treeSizer = setup.treeSizer;
    configuration.homePath = setup.homePath;
    return std::make_shared<const XcodeJunkScanner>(std::move(configuration));
}

} // namespace corvane
