/*
 * Turns selected inventory records into a draft transaction with its items, receipt and preflight
 * reports, all held in memory. prepare() first refuses selections that are empty, come from
 * another scan or lack a folder grant, then has finalSafetyCheck() split the records among the
 * workers picked by chooseWorkers(). Only when every record has passed are the draft records
 * built, and the whole draft is validated before it is returned. A failure at any step throws, so
 * callers never receive part of a draft. Calls on one service run one after another under a mutex.
 */
#include "cleanup/execution/LocalCleanupTransactionPreparationService.h"

#include "access/AuthorizedScanRoot.h"
#include "cleanup/execution/CleanupTransactionPreparationError.h"
#include "cleanup/execution/PreparedCleanupTransaction.h"
#include "cleanup/preflight/LocalCleanupPreflightService.h"
#include "cleanup/preflight/PreflightWorkers.h"
#include "cleanup/recovery/RecoveryRecordValidation.h"
#include "platform/concurrency/BoundedTaskGroup.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/StandardCompare.h"
#include "storage/FileInventoryRecord.h"
#include "storage/InventoryScanSession.h"

#include <QHash>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

namespace corvane {

namespace {

using PreparationError = CleanupTransactionPreparationError;
using PreparationRootIndex = QHash<QUuid, AuthorizedScanRoot>;

const QString preparedStatusMessage = QStringLiteral("Prepared for confirmation.");

// The rest of the system expects one root per identifier; should a list hold two, the first
// wins here and the pairing that follows refuses the list.
PreparationRootIndex indexedPreparationRoots(const QList<AuthorizedScanRoot>& roots)
{
    PreparationRootIndex index;
    for (const AuthorizedScanRoot& root : roots)
        if (!index.contains(root.id))
            index.insert(root.id, root);
    return index;
}

// The lifetime is in seconds and rounded to whole milliseconds, so 1.5 adds 1500. A missing,
// infinite or NaN lifetime counts as zero, which makes the expiry equal to the start; the finite
// test also keeps such values away from llround.
QDateTime expiryAfter(const QDateTime& start, std::optional<double> lifetime)
{
    const double seconds = lifetime && std::isfinite(*lifetime) ? *lifetime : 0.0;
    return start.addMSecs(static_cast<qint64>(std::llround(seconds * 1000.0)));
}

} // namespace

// Holds what the constructor was given, plus the lock. Its two methods take no lock themselves and
// rely on prepare() holding callMutex.
struct LocalCleanupTransactionPreparationService::State {
    std::shared_ptr<CleanupPreflightService> preflightService;
    CurrentDate currentDate;
    MakeIdentifier makeIdentifier;
    std::optional<double> recoveryLifetime;
    std::function<int()> activeProcessorCount;
    MakeWorker makeWorker;
    std::mutex callMutex; // one preparation at a time

    std::vector<std::shared_ptr<CleanupPreflightService>> chooseWorkers() const;
    std::vector<CleanupPreflightReport> finalSafetyCheck(const std::vector<FileInventoryRecord>& records,
                                                         const PreparationRootIndex& rootsById,
                                                         std::stop_token stop) const;
};

LocalCleanupTransactionPreparationService::LocalCleanupTransactionPreparationService(
    std::shared_ptr<CleanupPreflightService> preflightService, CurrentDate currentDate, MakeIdentifier makeIdentifier,
    std::optional<double> recoveryLifetime, std::function<int()> activeProcessorCount, MakeWorker makeWorker)
    : state_(std::make_unique<State>())
{
    state_->preflightService = std::move(preflightService);
    state_->currentDate = std::move(currentDate);
    state_->makeIdentifier = std::move(makeIdentifier);
    state_->recoveryLifetime = recoveryLifetime;
    // An empty function stands for the default here and for makeWorker below, so both can be
    // called later without a test. currentDate and makeIdentifier get no such default and must be
    // callable.
    state_->activeProcessorCount =
        activeProcessorCount ? std::move(activeProcessorCount) : std::function<int()>(&QThread::idealThreadCount);
    state_->makeWorker =
        makeWorker ? std::move(makeWorker) : MakeWorker([] { return makeApplicationPreflightService(); });
}

LocalCleanupTransactionPreparationService::~LocalCleanupTransactionPreparationService() = default;

// Never returns an empty list, which finalSafetyCheck() needs because it divides by the number of
// workers.
std::vector<std::shared_ptr<CleanupPreflightService>>
LocalCleanupTransactionPreparationService::State::chooseWorkers() const
{
    // A positive count means fresh workers for this one preparation, and the service given to the
    // constructor does no checks itself. Otherwise that service is the only worker and gets all
    // records as a single chunk.
    const int count = sideBySidePreflightWorkerCount(*preflightService, activeProcessorCount());
    if (count > 0) {
        std::vector<std::shared_ptr<CleanupPreflightService>> workers;
        workers.reserve(static_cast<std::size_t>(count));
        for (int index = 0; index < count; ++index)
            workers.push_back(makeWorker());
        return workers;
    }
    return {preflightService};
}

std::vector<CleanupPreflightReport> LocalCleanupTransactionPreparationService::State::finalSafetyCheck(
    const std::vector<FileInventoryRecord>& records, const PreparationRootIndex& rootsById, std::stop_token stop) const
{
    const std::vector<std::shared_ptr<CleanupPreflightService>> workers = chooseWorkers();
    // Both divisions round up. Ten records for four workers give chunks of 3 and four tasks of 3,
    // 3, 3 and 1 records; five records give chunks of 2 and three tasks, leaving one worker idle.
    // There are never more tasks than workers, so indexing workers by task stays in range. The
    // lower bound of 1 keeps the next division valid for an empty list.
    const std::size_t chunkSize = std::max<std::size_t>(1, (records.size() + workers.size() - 1) / workers.size());
    // Workers whose chunk would start past the end get no task.
    const std::size_t taskCount = (records.size() + chunkSize - 1) / chunkSize;

    // Contiguous chunks: each worker checks neighbouring records, and joining the tasks'
    // results in task order gives the reports in the order the records came in.
    const BoundedTaskGroup group(static_cast<int>(taskCount));
    const std::vector<std::vector<CleanupPreflightReport>> perTask = group.map(
        taskCount,
        [&](std::size_t taskIndex, std::stop_token taskStop) {
            // Each task takes the worker at its own index, so no list entry is used by two tasks.
            CleanupPreflightService& worker = *workers[taskIndex];
            const std::size_t begin = taskIndex * chunkSize;
            const std::size_t end = std::min(records.size(), begin + chunkSize);
            std::vector<CleanupPreflightReport> reports;
            reports.reserve(end - begin);
            for (std::size_t index = begin; index < end; ++index) {
                // Asked before each record, so a stop takes effect between checks and does not
                // interrupt one that is running.
                throwIfStopped(taskStop);
                const FileInventoryRecord& record = records[index];
                // value() would give a default root for an unknown identifier; prepare() has
                // already refused records without a known root.
                CleanupPreflightReport report = worker.check(record, rootsById.value(record.authorizedRootIdentifier));
                // One failed check refuses the whole selection. The error carries the first failed
                // check of this record, and its reports are not returned.
                if (const std::optional<PreflightCheck> failed = report.firstFailedCheck())
                    throw PreparationError::preflightFailed(record.displayName, failed->message);
                reports.push_back(std::move(report));
            }
            return reports;
        },
        std::move(stop));

    std::vector<CleanupPreflightReport> reports;
    reports.reserve(records.size());
    for (const std::vector<CleanupPreflightReport>& taskReports : perTask)
        reports.insert(reports.end(), taskReports.begin(), taskReports.end());
    return reports;
}

PreparedCleanupTransaction LocalCleanupTransactionPreparationService::prepare(
    const std::vector<FileInventoryRecord>& records, const InventoryScanSession& session,
    const QList<AuthorizedScanRoot>& roots, const QString& applicationVersion, DistributionEdition edition,
    std::stop_token stop)
{
    // Held for the whole call, so the shared preflight service, the clock and the identifier
    // source are not used by two preparations at once. A second caller waits here, and its stop
    // token is not looked at until it gets the lock.
    const std::lock_guard lock(state_->callMutex);

    if (records.empty())
        throw PreparationError::noSelection();
    // A single record from another scan refuses the whole selection. This and the grant check come
    // before the preflight because they need only the data already in memory.
    for (const FileInventoryRecord& record : records)
        if (record.scanIdentifier != session.id)
            throw PreparationError::inconsistentScan();
    const PreparationRootIndex rootsById = indexedPreparationRoots(roots);
    // Looks at the records in the order given, so the error names the first one without a grant.
    for (const FileInventoryRecord& record : records)
        if (!rootsById.contains(record.authorizedRootIdentifier))
            throw PreparationError::authorizationUnavailable(record.displayName);

    std::vector<CleanupPreflightReport> reports = state_->finalSafetyCheck(records, rootsById, std::move(stop));

    // Read after the checks, so time spent on them does not shorten the recovery period. The same
    // start and expiry go into the transaction, the items and the receipt.
    const QDateTime startedAt = state_->currentDate();
    const QDateTime expiry = expiryAfter(startedAt, state_->recoveryLifetime);

    CleanupTransactionRecord transaction;
    transaction.id = state_->makeIdentifier();
    transaction.scanIdentifier = session.id;
    transaction.startedAt = startedAt;
    transaction.plannedItemCount = static_cast<qint64>(records.size());
    transaction.state = CleanupTransactionState::reviewing;

    // Sorted by pointer so no record is copied; stable, so equal paths keep the given order.
    std::vector<const FileInventoryRecord*> sorted;
    sorted.reserve(records.size());
    for (const FileInventoryRecord& record : records)
        sorted.push_back(&record);
    // The pointers refer to the caller's records, which stay unchanged during the call.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const FileInventoryRecord* left, const FileInventoryRecord* right) {
                         return standardCompare(left->relativePath, right->relativePath) < 0;
                     });

    std::vector<RecoveryVaultItemRecord> items;
    items.reserve(sorted.size());
    qint64 selectedBytes = 0;
    // Items follow the sorted paths while the reports keep the order of the records, so the two
    // lists must not be paired by index. For records "b" and "a" the items are a, b and the
    // reports b, a.
    for (const FileInventoryRecord* record : sorted) {
        RecoveryVaultItemRecord item;
        // The transaction's identifier is drawn first, then one for each item in sorted order.
        item.id = state_->makeIdentifier();
        item.transactionIdentifier = transaction.id;
        item.inventoryRecordIdentifier = record->id;
        item.originalAuthorizedRootIdentifier = record->authorizedRootIdentifier;
        item.originalRelativePath = record->relativePath;
        // Volume and file identifiers are copied from the scan as they are; they are what later
        // ties the stored item to this very file.
        item.originalVolumeIdentifier = record->volumeIdentifier;
        item.originalFileResourceIdentifier = record->fileResourceIdentifier;
        item.logicalSize = record->logicalSize;
        item.allocatedSize = record->allocatedSize;
        item.expirationDate = expiry;
        item.restorationState = RecoveryVaultItemState::planned;
        item.statusMessage = preparedStatusMessage;
        // An impossible total saturates; the draft validation below then refuses it.
        if (__builtin_add_overflow(selectedBytes, item.allocatedSize, &selectedBytes))
            selectedBytes = std::numeric_limits<qint64>::max();
        items.push_back(std::move(item));
    }

    CleanupReceiptRecord receipt;
    receipt.transactionIdentifier = transaction.id;
    receipt.scanIdentifier = session.id;
    receipt.startedAt = startedAt;
    receipt.applicationVersion = applicationVersion;
    receipt.edition = edition;
    receipt.selectedBytes = selectedBytes;
    receipt.recoveryExpiration = expiry;

    // Needs all three finished, and must run before the moves below empty them. What it throws
    // goes straight to the caller.
    validateCleanupTransactionDraft(transaction, receipt, items);

    return PreparedCleanupTransaction{std::move(transaction), std::move(receipt), std::move(items), std::move(reports)};
}

} // namespace corvane
