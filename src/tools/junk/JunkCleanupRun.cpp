// The clean: the disk-work turn, folder groups opened and folded back, the two roads, and the
// free space before and after.

#include "tools/junk/JunkCleanupService.h"

#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalRun.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/AppSignposts.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkCleanupLogging.h"
#include "tools/junk/JunkCleanupOutcome.h"
#include "tools/junk/JunkCleanupOutcomeAccumulator.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/junk/JunkCleanupRunningApplicationTracker.h"
#include "tools/junk/JunkPaths.h"
#include "tools/junk/JunkWalk.h"
#include "tools/junk/NativeJunkDeleter.h"
#include "tools/junk/NativeUnlinkRecords.h"
#include "tools/junk/XcodeJunkLocations.h"

#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <vector>

namespace corvane {

namespace {

// Both sizes set how many outcomes are recorded at a time, and so how coarse the progress steps
// are.
constexpr qsizetype rejectedChunkSize = 64;
constexpr qsizetype fallbackBatchSize = 25;
// Counts the first reading too, so there are at most three waits, 750 ms together.
constexpr int mostFreeSpaceMeasurements = 4;
constexpr std::chrono::milliseconds freeSpaceSettleInterval(250);

JunkCleanupOutcome skippedRunOutcome(const JunkCleanupItem& item, QString message)
{
    // The fields left out keep their defaults: not already gone, no bytes already counted and no
    // files gone.
    return {item.id, JunkCleanupOutcomeDisposition::skipped, 0, std::move(message)};
}

// Also serves as a marker: noteAlreadyGone compares messages with it to know that an item was
// never looked at. Outcomes for items a stop left behind must carry exactly this text.
const QString notReachedSentence = QStringLiteral("Cleanup was cancelled before this file was reached.");

JunkCleanupOutcome notReachedOutcome(const JunkCleanupItem& item)
{
    return skippedRunOutcome(item, notReachedSentence);
}

const QString alreadyGoneSentence = QStringLiteral("It was already gone.");

// A folder group stands for all of the files it was found with.
qint64 filesOf(const JunkCleanupItem& item)
{
    // A plain item is one file whatever its count says, and a group recorded with 0 files still
    // counts as one.
    return item.isFolderGroup ? std::max<qint64>(item.fileCount, 1) : 1;
}

// Whatever road looked at the item and left it alone, nothing at its path means it was removed
// by hand or by another program since the scan: told apart from one left in place. An item held
// back, or one a stop kept the clean from reaching, was never looked at.
void noteAlreadyGone(const JunkCleanupItem& item, JunkCleanupOutcome& outcome)
{
    // A folder group with nothing deleted carries its first file's message, so a group stopped
    // before its first file is passed over here as well.
    if (outcome.disposition == JunkCleanupOutcomeDisposition::deleted || item.cleanupBlockReason
        || outcome.message == notReachedSentence || !isExactPathText(item.url))
        return;
    ItemAttributes attributes;
    // Only ENOENT proves absence. Success or another error, such as a denied permission, leaves
    // the outcome as the road reported it.
    if (readItemAttributes(pathBytes(junk::standardizedPath(item.url)).constData(), &attributes) != ENOENT)
        return;
    // A failed removal is turned into a skipped one here, since the receipt takes already gone
    // items out of the skipped count.
    outcome.disposition = JunkCleanupOutcomeDisposition::skipped;
    outcome.bytes = 0;
    outcome.message = alreadyGoneSentence;
    outcome.alreadyGone = true;
    outcome.goneFileCount = filesOf(item);
}

// Plain files of the categories up to crash reports may go the native road; folders, trees,
// runtimes and the later categories always take the fallback road.
bool mayTakeNativeRoad(const JunkCleanupItem& item)
{
    // The category test compares enumerator order, so inserting or moving a category can change
    // which road its files take.
    return item.itemKind.value == JunkCleanupItemKind::Value::regularFile && !item.isDirectory
        && item.category <= JunkCleanupCategory::crashReports;
}

QString plural(qint64 count, const QString& singular, const QString& pluralForm)
{
    return count == 1 ? singular : pluralForm;
}

} // namespace

// Runs the whole clean inside one disk-work turn and returns a receipt even when cancelled. The
// groups are opened and removed first; only then is each outcome checked against the disk for
// items that had vanished.
JunkCleanupReceipt JunkCleanupService::clean(const QList<JunkCleanupItem>& items, const CleanProgressHandler& progress,
                                             std::stop_token stop) const
{
    // An optional, so that the turn can be taken inside the try block and still be held after it.
    std::optional<DiskWorkTurn> turn;
    try {
        turn.emplace(*diskWorkCoordinator_, stop);
    } catch (const CancellationError&) {
        // Nothing was touched, so the receipt has no free-space figures and each item is skipped
        // with its own sentence, which differs from the not reached one.
        JunkCleanupReceipt receipt;
        receipt.outcomes.reserve(items.size());
        for (const JunkCleanupItem& item : items)
            receipt.outcomes.append(
                skippedRunOutcome(item, QStringLiteral("Cleanup was cancelled before disk access became available.")));
        receipt.completedAt = currentDate();
        return receipt;
    }
    JunkCleanupReceipt receipt = cleanExpandingFolderGroups(items, progress, std::move(stop));
    // One outcome per selected item, in the selection's order.
    for (qsizetype index = 0; index < items.size() && index < receipt.outcomes.size(); ++index) {
        noteAlreadyGone(items.at(index), receipt.outcomes[index]);
        // Nothing of the entry is left for its record to describe.
        if (receipt.outcomes[index].alreadyGone && items.at(index).category == JunkCleanupCategory::trash)
            forgetRecordOfGoneTrashEntry(junk::standardizedPath(items.at(index).url));
    }
    // Held until here so that the path lookups and the record upkeep above still belong to this
    // turn.
    turn->release();
    return receipt;
}

// Replaces each folder group by its files, removes everything as one flat list, then folds the
// file outcomes back into one per selected item. Selecting A, a group of three files and B gives
// the list A, g1, g2, g3, B with selectedIndexOf 0, 1, 1, 1, 2.
JunkCleanupReceipt JunkCleanupService::cleanExpandingFolderGroups(const QList<JunkCleanupItem>& items,
                                                                  const CleanProgressHandler& progress,
                                                                  std::stop_token stop) const
{
    if (std::none_of(items.cbegin(), items.cend(), [](const JunkCleanupItem& item) { return item.isFolderGroup; }))
        return removeItems(items, progress, std::move(stop));

    const RunningBundleIdentifierSnapshot running = runningBundleIdentifiers();
    // Only sizes the lists; the fresh walk may find more or fewer files than the scan counted.
    qint64 expected = 0;
    for (const JunkCleanupItem& item : items)
        expected += item.isFolderGroup ? std::max<qint64>(item.fileCount, 0) : 1;
    QList<JunkCleanupItem> removalList;
    removalList.reserve(expected);
    std::vector<qsizetype> selectedIndexOf;
    selectedIndexOf.reserve(static_cast<std::size_t>(expected));
    // These three are indexed by selection position; entries of plain items stay at 0 or empty.
    std::vector<qint64> changedCounts(static_cast<std::size_t>(items.size()), 0);
    std::vector<std::optional<QString>> firstBlockReasons(static_cast<std::size_t>(items.size()));
    std::vector<qint64> goneCounts(static_cast<std::size_t>(items.size()), 0);
    // Each group's folder is walked afresh, a few at once, as the scan walks them.
    std::vector<qsizetype> groupIndexes;
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (items.at(index).isFolderGroup)
            groupIndexes.push_back(index);
    }
    // The loop below takes the expansions one after another as it meets the groups, so it relies
    // on the results standing in the order of groupIndexes.
    std::vector<FolderGroupExpansion> expansions =
        BoundedTaskGroup(maximumConcurrentWalks, workerPool_.get(), BoundedTaskGroup::PoolUse::reserved)
            .map(groupIndexes.size(), [&](std::size_t position, std::stop_token) {
                return expandFolderGroup(items.at(groupIndexes[position]), running);
            });
    std::size_t nextExpansion = 0;
    for (qsizetype index = 0; index < items.size(); ++index) {
        const JunkCleanupItem& item = items.at(index);
        if (!item.isFolderGroup) {
            removalList.append(item);
            selectedIndexOf.push_back(index);
            continue;
        }
        FolderGroupExpansion& expansion = expansions[nextExpansion++];
        // Each file is moved out of its expansion and tagged with its group's position, which
        // keeps removalList and selectedIndexOf the same length.
        for (JunkCleanupItem& file : expansion.files) {
            removalList.append(std::move(file));
            selectedIndexOf.push_back(index);
        }
        changedCounts[static_cast<std::size_t>(index)] = expansion.changedCount;
        firstBlockReasons[static_cast<std::size_t>(index)] = std::move(expansion.firstBlockReason);
        goneCounts[static_cast<std::size_t>(index)] = expansion.goneCount;
    }

    // Progress counts the entries of this list, so a group of three files moves it by three, not
    // by one.
    JunkCleanupReceipt removal = removeItems(removalList, progress, std::move(stop));

    // removeItems answers in list order, so the position of an outcome leads through
    // selectedIndexOf back to the selected item.
    std::vector<QList<JunkCleanupOutcome>> sorted(static_cast<std::size_t>(items.size()));
    for (qsizetype position = 0; position < removal.outcomes.size(); ++position)
        sorted[static_cast<std::size_t>(selectedIndexOf[static_cast<std::size_t>(position)])].append(
            removal.outcomes.at(position));

    JunkCleanupReceipt receipt;
    receipt.outcomes.reserve(items.size());
    for (qsizetype index = 0; index < items.size(); ++index) {
        const JunkCleanupItem& item = items.at(index);
        const QList<JunkCleanupOutcome>& outcomes = sorted[static_cast<std::size_t>(index)];
        if (item.isFolderGroup) {
            receipt.outcomes.append(folderGroupOutcome(item, outcomes, changedCounts[static_cast<std::size_t>(index)],
                                                       firstBlockReasons[static_cast<std::size_t>(index)],
                                                       goneCounts[static_cast<std::size_t>(index)]));
        } else {
            receipt.outcomes.append(outcomes.isEmpty() ? notReachedOutcome(item) : outcomes.constFirst());
        }
    }

    // What is left of each group not cleaned through, as the page will show it.
    const RunningBundleIdentifierSnapshot afterwards = runningBundleIdentifiers();
    for (qsizetype index = 0; index < items.size(); ++index) {
        const JunkCleanupItem& item = items.at(index);
        if (!item.isFolderGroup)
            continue;
        const QList<JunkCleanupOutcome>& outcomes = sorted[static_cast<std::size_t>(index)];
        // A deleted disposition is not enough: a group gets it as soon as one file went. With 7 of
        // 10 files deleted the group reads as deleted, yet its folder is listed again for what
        // remains.
        const bool cleanedThrough = receipt.outcomes.at(index).disposition == JunkCleanupOutcomeDisposition::deleted
            && changedCounts[static_cast<std::size_t>(index)] == 0
            && std::all_of(outcomes.cbegin(), outcomes.cend(), [](const JunkCleanupOutcome& outcome) {
                                        return outcome.disposition == JunkCleanupOutcomeDisposition::deleted;
                                    });
        // A group without an entry was cleaned through. One with an entry is replaced by the
        // listed items, even when the clean was stopped early.
        if (!cleanedThrough)
            receipt.remainingAfterCleanup.insert(
                item.id, aggregateFolderGroups(folderItems(item, afterwards), item.url, item.displayPath));
    }
    receipt.availableBytesBefore = removal.availableBytesBefore;
    receipt.availableBytesAfter = removal.availableBytesAfter;
    receipt.completedAt = removal.completedAt;
    return receipt;
}

// Adds the vanished files to the verdict of the overload below, which knows nothing of them.
JunkCleanupOutcome JunkCleanupService::folderGroupOutcome(const JunkCleanupItem& group,
                                                          const QList<JunkCleanupOutcome>& fileOutcomes,
                                                          qint64 changedCount,
                                                          const std::optional<QString>& firstBlockReason,
                                                          qint64 goneCount)
{
    JunkCleanupOutcome outcome = folderGroupOutcome(group, fileOutcomes, changedCount, firstBlockReason);
    // The files the folder no longer holds are told apart from those left in it.
    outcome.goneFileCount = goneCount;
    // Only when no file was tried, changed or blocked does the whole group count as already gone.
    // If 3 files were deleted and 1 had vanished, the group stays deleted with a gone count of 1.
    if (goneCount > 0 && fileOutcomes.isEmpty() && changedCount == 0 && !firstBlockReason) {
        outcome.message = alreadyGoneSentence;
        outcome.alreadyGone = true;
    }
    return outcome;
}

// Sums up one group from its files. Having no files to remove is settled first, then none deleted,
// then all deleted; what is left is a partial clean, which also reports as deleted and explains
// the rest in its message.
JunkCleanupOutcome JunkCleanupService::folderGroupOutcome(const JunkCleanupItem& group,
                                                          const QList<JunkCleanupOutcome>& fileOutcomes,
                                                          qint64 changedCount,
                                                          const std::optional<QString>& firstBlockReason)
{
    const qint64 fileCount = fileOutcomes.size();
    qint64 deletedCount = 0;
    qint64 deletedBytes = 0;
    qint64 alreadyCountedBytes = 0;
    bool anyFailed = false;
    // Points into fileOutcomes; the first file not deleted in list order supplies the explanation,
    // whether it was skipped or failed.
    const JunkCleanupOutcome* firstProblem = nullptr;
    for (const JunkCleanupOutcome& outcome : fileOutcomes) {
        if (outcome.disposition == JunkCleanupOutcomeDisposition::deleted) {
            ++deletedCount;
            deletedBytes = saturatingAdd(deletedBytes, outcome.bytes);
            alreadyCountedBytes = saturatingAdd(alreadyCountedBytes, outcome.alreadyCountedBytes);
            continue;
        }
        // Matters only when nothing was deleted: then a single failure makes the group failed
        // instead of skipped.
        anyFailed = anyFailed || outcome.disposition == JunkCleanupOutcomeDisposition::failed;
        if (firstProblem == nullptr)
            firstProblem = &outcome;
    }

    if (fileCount == 0) {
        // Changed files take precedence over a block reason when both were found.
        if (changedCount > 0)
            return skippedRunOutcome(
                group, QStringLiteral("Everything in this folder changed after the scan, so it was kept."));
        if (firstBlockReason)
            return skippedRunOutcome(group, *firstBlockReason);
        return skippedRunOutcome(group, QStringLiteral("Nothing in this folder can be cleaned right now."));
    }
    if (deletedCount == 0) {
        return {group.id, anyFailed ? JunkCleanupOutcomeDisposition::failed : JunkCleanupOutcomeDisposition::skipped, 0,
                fileOutcomes.constFirst().message};
    }
    // Changed files never entered fileOutcomes, so they have to be added to those not deleted
    // before the group counts as complete.
    if ((fileCount - deletedCount) + changedCount == 0) {
        return {group.id,
                JunkCleanupOutcomeDisposition::deleted,
                deletedBytes,
                QStringLiteral("Cleaned %1 %2.")
                    .arg(deletedCount)
                    .arg(plural(deletedCount, QStringLiteral("file"), QStringLiteral("files"))),
                false,
                alreadyCountedBytes};
    }
    // With 8 files tried, 6 deleted and 2 more changed, this reads "Cleaned 6 of 10 files.",
    // followed by the sentence on the 2 changed files and the first problem's message.
    QString message = QStringLiteral("Cleaned %1 of %2 files.").arg(deletedCount).arg(changedCount + fileCount);
    if (changedCount > 0) {
        message += QStringLiteral(" %1 %2 changed after the scan and %3 kept.")
                       .arg(changedCount)
                       .arg(plural(changedCount, QStringLiteral("file"), QStringLiteral("files")),
                            plural(changedCount, QStringLiteral("was"), QStringLiteral("were")));
    }
    if (firstProblem != nullptr)
        message += QLatin1Char(' ') + firstProblem->message;
    return {group.id, JunkCleanupOutcomeDisposition::deleted, deletedBytes, message, false, alreadyCountedBytes};
}

JunkCleanupReceipt JunkCleanupService::removeItems(const QList<JunkCleanupItem>& items,
                                                   const CleanProgressHandler& progress, std::stop_token stop) const
{
    // The overload called here finishes the accumulator before it returns, so no progress call
    // comes after this function ends.
    JunkCleanupOutcomeAccumulator accumulator(items.size(), progress);
    return removeItems(items, accumulator, std::move(stop));
}

// Sorts the items onto the two roads, runs the native road and then the fallback road, and builds
// the receipt from what was recorded. A stop ends the sorting and keeps later work from starting;
// outcomes already decided are kept.
JunkCleanupReceipt JunkCleanupService::removeItems(const QList<JunkCleanupItem>& items,
                                                   JunkCleanupOutcomeAccumulator& accumulator,
                                                   std::stop_token stop) const
{
    IntervalLogger interval(persistenceSignposter(), QStringLiteral("Junk Cleanup Removal"));
    // The fallback road removes on this thread, and the native road's files are written down in
    // the run before any goes; the run ends as the receipt goes to the page.
    const RemovalRun run(installedRemovalRecording().journal);
    // Taken before any removal, as the baseline that the reading at the end is compared with.
    const std::optional<qint64> availableBefore = availableCapacity_(libraryURL_);
    const std::shared_ptr<JunkCleanupRunningApplicationTracker> tracker =
        runningApplicationTrackerFactory_(runningBundleIdentifiers());

    // Sort every item onto its road, in list order.
    const QUuid sessionIdentifier = QUuid::createUuid();
    junk::FolderChecks folderChecks;
    QList<NativeJunkDeletionAuthorization> nativeList;
    nativeList.reserve(items.size());
    std::vector<qsizetype> fallbackList;
    QList<IndexedJunkCleanupOutcome> rejectedList;
    // The index travels with each item onto its road and is the key its outcome is stored under,
    // so the roads may finish in another order than the list.
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (stop.stop_requested())
            break;
        const JunkCleanupItem& item = items.at(index);
        if (!mayTakeNativeRoad(item)) {
            fallbackList.push_back(index);
            continue;
        }
        junk::NativeAuthorizationDecision decision =
            nativeAuthorizationDecision(item, index, sessionIdentifier, folderChecks);
        // Three answers are possible: an authorization goes to the native road, a rejection is
        // already a final outcome, and anything else leaves the item to the fallback road.
        if (auto* authorization = std::get_if<NativeJunkDeletionAuthorization>(&decision))
            nativeList.append(std::move(*authorization));
        else if (auto* rejection = std::get_if<IndexedJunkCleanupOutcome>(&decision))
            rejectedList.append(std::move(*rejection));
        else
            fallbackList.push_back(index);
    }

    // Recorded even after a stop: these outcomes are decided.
    for (qsizetype start = 0; start < rejectedList.size(); start += rejectedChunkSize)
        accumulator.record(rejectedList.mid(start, rejectedChunkSize));

    const qsizetype nativeCount = nativeList.size();
    if (!stop.stop_requested()) {
        // Built before the pass starts and kept until it returns, because the batch callback below
        // reports to it.
        const NativeUnlinkRecords records(nativeList);
        runNativeDeletionPass(
            nativeList, *tracker,
            [](const std::optional<QString>& owner, const RunningBundleIdentifierSnapshot& running) {
                return ownerIsRunning(owner, running);
            },
            [&accumulator, &records](const QList<IndexedJunkCleanupOutcome>& batch) {
                // The records are closed before the batch counts as progress.
                records.ended(batch);
                accumulator.record(batch);
            },
            *clock_, workerPool_.get(), stop);
    }
    if (!stop.stop_requested()) {
        QList<IndexedJunkCleanupOutcome> batch;
        batch.reserve(fallbackBatchSize);
        for (const qsizetype index : fallbackList) {
            // Leaving the loop keeps the unfinished batch, which is still recorded below;
            // otherwise items already removed would be reported as not reached.
            if (stop.stop_requested())
                break;
            const JunkCleanupItem& item = items.at(index);
            // Read before each item, so an application started during the clean is seen here too.
            const RunningBundleIdentifierSnapshot running = tracker->snapshot().bundleIdentifiers;
            // Without an Xcode scanner, Xcode items take the general removal too.
            JunkCleanupOutcome outcome = junk::isXcodeCategory(item.category) && xcodeJunkScanner_
                ? xcodeJunkScanner_->clean(item, running, stop)
                : removeItemWithFreshCheck(item, running);
            batch.append({index, item.displayName, std::move(outcome)});
            if (batch.size() == fallbackBatchSize) {
                accumulator.record(batch);
                batch.clear();
            }
        }
        if (!batch.isEmpty())
            accumulator.record(batch);
    }

    // Comes after both roads, since finish needs the last record to be done; the handler has then
    // seen the final progress value before the receipt is built.
    accumulator.finish();
    const QHash<qsizetype, JunkCleanupOutcome> outcomesByIndex = accumulator.outcomesByIndex();
    JunkCleanupReceipt receipt;
    receipt.outcomes.reserve(items.size());
    qint64 deletedCount = 0;
    qint64 skippedCount = 0;
    qint64 failedCount = 0;
    qint64 deletedBytes = 0;
    for (qsizetype index = 0; index < items.size(); ++index) {
        const auto found = outcomesByIndex.constFind(index);
        // A position nothing was recorded for becomes not reached, so the receipt keeps one
        // outcome per item in list order.
        receipt.outcomes.append(found != outcomesByIndex.constEnd() ? *found : notReachedOutcome(items.at(index)));
        // These tallies feed the log line, and the bytes also decide on the wait below. They
        // precede the check for vanished items, so one logged as failed may reach the page as
        // already gone, and a group is counted by its files.
        switch (receipt.outcomes.constLast().disposition) {
        case JunkCleanupOutcomeDisposition::deleted:
            ++deletedCount;
            deletedBytes = saturatingAdd(deletedBytes, receipt.outcomes.constLast().bytes);
            break;
        case JunkCleanupOutcomeDisposition::skipped:
            ++skippedCount;
            break;
        case JunkCleanupOutcomeDisposition::failed:
            ++failedCount;
            break;
        }
    }
    qCInfo(junkPerformanceLogger).noquote()
        << QStringLiteral("cleanup complete selected=%1 native=%2 fallback=%3 deleted=%4 skipped=%5 failed=%6")
               .arg(items.size())
               .arg(nativeCount)
               .arg(static_cast<qsizetype>(fallbackList.size()))
               .arg(deletedCount)
               .arg(skippedCount)
               .arg(failedCount);

    // The file system may report freed blocks a moment late: wait for them a little, at most
    // three times, while the free space has not grown.
    std::optional<qint64> availableAfter = availableCapacity_(libraryURL_);
    // Waiting makes sense only with a baseline and something freed; a clean that deleted nothing
    // returns without delay.
    if (availableBefore && deletedBytes > 0) {
        int measurements = 1;
        // If the free space reads 500 before and 500 after, it waits 250 ms and reads again,
        // stopping at the first reading above 500 or at the fourth. A reading that fails ends the
        // wait as well.
        while (availableAfter && *availableAfter <= *availableBefore && !stop.stop_requested()
               && measurements < mostFreeSpaceMeasurements) {
            // When the sleep reports false, the space is still read once more before the loop
            // ends.
            const bool slept = clock_->sleepFor(freeSpaceSettleInterval, stop);
            availableAfter = availableCapacity_(libraryURL_);
            ++measurements;
            if (!slept)
                break;
        }
    }

    receipt.availableBytesBefore = availableBefore;
    receipt.availableBytesAfter = availableAfter;
    // Stamped after the wait, so the completion time includes it.
    receipt.completedAt = currentDate();
    endSignpostInterval(interval);
    return receipt;
}

} // namespace corvane
