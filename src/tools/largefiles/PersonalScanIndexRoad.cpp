/*
 * Scans one target from the disk index instead of walking it. The index is prepared and queried
 * for large files, and the hits are grouped by first-level folder; the groups are then checked and
 * reported in turn, spread over the reveal duration. Each hit is read again from the disk before
 * it is kept, because the index may lag behind. The visited set, the counters and the tally belong
 * to the run, so they span its targets. A stop is noticed after the preparation and after each
 * group, and a false return means the cancelled ending has been taken.
 */
#include "disk/DiskIndex.h"
#include "disk/ExclusiveAllocatedSize.h"
#include "disk/IndexedFileTimestamp.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/largefiles/PersonalScanPathRules.h"
#include "tools/largefiles/PersonalScanRun.h"

#include <QHash>

#include <algorithm>

namespace corvane {

namespace {

// The file's data is not on the disk.
constexpr quint32 indexedDatalessFlag = 0x40000000;

// A time the index does not have stays absent instead of turning into 1970.
std::optional<QDateTime> indexedDate(const std::optional<double>& secondsSince1970)
{
    if (!secondsSince1970)
        return std::nullopt;
    return fileTimestampFromSeconds(*secondsSince1970).toDateTime();
}

// The hits point into the query's result, which must outlive the groups and stay unchanged
// meanwhile.
struct IndexHitGroup {
    QByteArray key;
    std::vector<const DiskIndexFileHit*> hits; // in the order the query found them
};

// Groups are made in the order their keys first turn up, then sorted. Hits in Photos 10, Movies,
// Photos 10, Photos 2 and directly in the target give Movies, Photos 2, Photos 10 (two hits) and
// last the empty key.
std::vector<IndexHitGroup> groupedIndexHits(const std::vector<DiskIndexFileHit>& hits)
{
    std::vector<IndexHitGroup> groups;
    // Holds positions rather than pointers, since the vector may move its groups as it grows.
    QHash<QByteArray, std::size_t> positions;
    for (const DiskIndexFileHit& hit : hits) {
        const QByteArray key = indexGroupKey(hit);
        const auto found = positions.constFind(key);
        if (found != positions.cend()) {
            groups[*found].hits.push_back(&hit);
        } else {
            positions.insert(key, groups.size());
            groups.push_back({key, {&hit}});
        }
    }
    std::stable_sort(groups.begin(), groups.end(), [](const IndexHitGroup& first, const IndexHitGroup& second) {
        return indexGroupKeyPrecedes(first.key, second.key);
    });
    return groups;
}

} // namespace

bool PersonalLargeFileScanService::Run::takeIndexRoad(const PersonalScanTarget& target, qsizetype targetIndex,
                                                      qsizetype targetCount)
{
    DiskIndex& index = *service_.index_;
    const QString scanning = QStringLiteral("Scanning ") + target.name;
    // Nothing is kept while the index is prepared, so one copy of the earlier findings serves its
    // progress events. The callback borrows this copy and the text, and must not be called once
    // this function has returned.
    const QList<ScanFinding> findingsAtStart = tally_.findings();
    index.prepare([this, &scanning, &findingsAtStart](const DiskIndexProgress& progress) {
        output_.yield(ScanEvent::progress(ScanProgress{std::nullopt, scanning, findingsAtStart, progress.directories}));
    });
    if (shouldStop()) {
        finishCancelled();
        return false;
    }

    const std::optional<DiskIndexFolder> folder = index.folder(target.folder);
    // Without a folder entry the counts stay as they are, and the query below starts outside a
    // project.
    if (folder) {
        scannedItemCount_ += folder->totals.fileCount;
        inaccessibleItemCount_ += folder->totals.unreadableDirectoryCount;
    }
    // Both parts are needed: a named target inside the home folder does not start at home, so a
    // Library directly below it is not left out.
    const bool isHomeTarget = rootIsHome_ && target.folder == mainFolder_;
    const DiskIndexEntries found = index.indexedEntries(
        target.folder, folder && folder->isProjectRoot, IndexDescendRule{isHomeTarget},
        IndexFileRule{service_.minimumFileSize_}, [](const DiskIndexFolder&, bool) { return false; });

    // Relative paths start below the root's folder, which a named target lies under.
    QString relativePrefix = personalScanRelativePath(target.rootFolder, target.folder);
    if (!relativePrefix.isEmpty())
        relativePrefix += u'/';

    const std::vector<IndexHitGroup> groups = groupedIndexHits(found.files);
    const Clock::Duration reveal = std::chrono::duration_cast<Clock::Duration>(service_.revealDuration_);
    const Clock::TimePoint revealStart = clock_.monotonicNow();
    const auto groupCount = static_cast<qint64>(groups.size());
    // A target without hits still takes its full reveal time.
    if (groups.empty())
        sleepUntil(revealStart + reveal);
    // Each target fills its own share of the bar, so the bar is never full before the last one.
    const auto fraction = [targetIndex, targetCount](double withinTarget) {
        // Halfway through the second of two targets this gives (1 + 0.5) / 2 = 0.75.
        return (double(targetIndex) + withinTarget) / double(targetCount);
    };
    for (qint64 group = 0; group < groupCount; ++group) {
        const IndexHitGroup& current = groups[static_cast<std::size_t>(group)];
        const QString checking =
            QStringLiteral("Checking ") + (current.key.isEmpty() ? target.name : QString::fromUtf8(current.key));
        report(fraction(double(group) / double(std::max<qint64>(groupCount, 1))), checking);
        for (const DiskIndexFileHit* hit : current.hits)
            checkIndexHit(target, relativePrefix, *hit);
        report(fraction(double(group + 1) / double(groupCount)), checking);
        // Deadlines count from the start of the reveal, so the time spent on checks is not added
        // on top. Four groups over 2000 ms are due at 500, 1000, 1500 and 2000 ms.
        sleepUntil(revealStart + reveal * (group + 1) / groupCount);
        if (shouldStop()) {
            finishCancelled();
            return false;
        }
    }
    report(std::nullopt, scanning);
    return true;
}

// Decides on one hit by setting what the index recorded against what the disk says now, and passes
// the file to keep only if it passes every test.
void PersonalLargeFileScanService::Run::checkIndexHit(const PersonalScanTarget& target, const QString& relativePrefix,
                                                      const DiskIndexFileHit& hit)
{
    const IndexedFile& indexed = hit.file;
    // A file with one link cannot come up again under another link, so it is not remembered. Zero
    // identifiers are left out too, as they would make unrelated files look like one.
    if (indexed.linkCount >= 2 && indexed.deviceIdentifier != 0 && indexed.fileIdentifier != 0) {
        if (!visited_.insert(FileIdentity{indexed.deviceIdentifier, indexed.fileIdentifier}).second)
            return;
    }
    ItemAttributes attributes;
    // The path may have vanished or become something other than a regular file since it was
    // indexed.
    if (readItemAttributes(hit.path.constData(), &attributes) != 0 || attributes.kind != ItemKind::regularFile)
        return;
    const FileTimestamp currentTime{attributes.modificationSeconds, attributes.modificationNanoseconds};
    // A file that changed since it was indexed keeps its time to the nanosecond: the removal
    // compares times to the millisecond, so whole seconds would keep it from ever being removed.
    qint64 allocated = attributes.allocatedSize;
    std::optional<FileTimestamp> modified = currentTime;
    // An unchanged logical size lets the indexed allocated size and time stand; otherwise the
    // values just read are used.
    if (attributes.size == indexed.logicalSize) {
        allocated = indexed.allocatedSize;
        modified = indexedModificationTimestamp(indexed, currentTime);
    }
    // The larger size counts: a sparse file of 80,000,000 logical bytes with 4,096 allocated is
    // taken as 80,000,000.
    const qint64 size = std::max<qint64>(attributes.size, allocated);
    if (size < service_.minimumFileSize_)
        return;
    const QString name = QString::fromUtf8(indexed.name);
    const std::optional<PersonalFileResourceValues> values = readResourceValues_(hit.path, name);
    if ((indexed.flags & indexedDatalessFlag) != 0)
        return;
    // Missing resource values do not drop the file; they only leave its content type and
    // ubiquitous flag unset.
    if (values && values->isNotFullyDownloaded())
        return;

    // The components start below the target and end with the file's name: "Trips" and "a.mov" with
    // the prefix "Movies/" become "Movies/Trips/a.mov".
    QByteArray joined;
    for (const QByteArray& component : hit.relativeComponents) {
        if (!joined.isEmpty())
            joined += '/';
        joined += component;
    }
    PersonalScanFile file;
    file.name = name;
    file.relativePath = relativePrefix + pathText(joined);
    file.deviceIdentifier = indexed.deviceIdentifier;
    file.fileIdentifier = indexed.fileIdentifier;
    file.logicalSize = attributes.size;
    // Only the record carries this result; the minimum test and the size given to keep rest on the
    // allocated size from above.
    file.allocatedSize = exclusiveAllocatedSize(hit.path, allocated, indexed.mayShareBlocks, VevirOduzEntryType::file);
    file.creationDate = indexedDate(indexed.creationDate);
    if (modified)
        file.modificationDate = modified->toDateTime();
    file.lastAccessDate = indexedDate(indexed.accessDate);
    if (values) {
        file.contentType = values->contentType;
        file.isUbiquitousItem = values->isUbiquitousItem;
    }
    // Last use falls back to the indexed modification time when no access time is known, and may
    // still be absent.
    keep(file, target, size, file.lastAccessDate ? file.lastAccessDate : indexedDate(indexed.modificationDate));
}

} // namespace corvane
