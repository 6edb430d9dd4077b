/*
 * Opens a developer scan's root and keeps the scan's session in the inventory store. Records
 * gather in one batch between begin() and complete(); since complete() doesn't flush, a last
 * part-filled batch needs its own flush() first. Exceptions from the store stop here and at most
 * clear fullySaved_, which then stays false for the object's life.
 */
#include "tools/developercleanup/DeveloperScanRecording.h"

#include "access/AuthorizedScanRoot.h"
#include "storage/FileInventoryStore.h"
#include "tools/developercleanup/DeveloperCleanupFindings.h"
#include "tools/scanning/ScanIssue.h"

#include <exception>

namespace corvane {

void runWithResolvedRoot(const AuthorizedScanRoot& root, const ScanEventStream::Continuation& output,
                         const std::function<void(const ResolvedScanRoot&)>& body)
{
    const QString fallback = QStringLiteral("The selected folder could not be inspected.");
    ResolvedScanRoot resolved;
    try {
        resolved = root.resolve();
    } catch (const AppError& error) {
        // An error without a description falls back to the general sentence, so the event always
        // carries text.
        const QString message = error.description();
        output.yield(ScanEvent::failed(ScanIssue(message.isEmpty() ? fallback : message), std::nullopt));
        output.finish();
        return;
    } catch (const std::exception&) {
        output.yield(ScanEvent::failed(ScanIssue(fallback), std::nullopt));
        output.finish();
        return;
    }
    // On this path the stream isn't finished here; that is left to `body`. The access is given
    // back only after `body` returns, so work that needs the root must not outlast it.
    body(resolved);
    stopSecurityScopedAccess(resolved);
}

DeveloperScanRecording::DeveloperScanRecording(std::shared_ptr<FileInventoryStore> store, qsizetype batchSize)
    : store_(std::move(store))
    , batchSize_(batchSize)
{
}

void DeveloperScanRecording::begin(const AuthorizedScanRoot& root, const QDateTime& startedAt)
{
    if (!store_)
        return;
    try {
        // If the store throws, session_ stays empty, and complete() later returns without doing
        // anything.
        session_ = store_->beginSession(root.id, root.displayName, startedAt);
    } catch (...) {
        fullySaved_ = false;
    }
}

void DeveloperScanRecording::append(FileInventoryRecord record)
{
    batch_.append(std::move(record));
    // With a batch size of 3, the third record sends all three and the fourth starts a new batch.
    if (batch_.size() >= batchSize_)
        flush(StoreFailure::noted);
}

void DeveloperScanRecording::flush(StoreFailure failure)
{
    if (batch_.isEmpty() || !store_)
        return;
    try {
        store_->appendRecords(batch_);
    } catch (...) {
        if (failure == StoreFailure::noted)
            fullySaved_ = false;
    }
    // A refused batch is dropped all the same; the storage is kept for the next one.
    batch_.clear();
}

void DeveloperScanRecording::complete(InventoryScanStatus status, qint64 scannedCount, qint64 inaccessibleCount,
                                      const QDateTime& completedAt, StoreFailure failure)
{
    if (!session_)
        return;
    try {
        store_->completeSession(*session_, status, scannedCount, inaccessibleCount, completedAt);
    } catch (...) {
        if (failure == StoreFailure::noted)
            fullySaved_ = false;
    }
}

void DeveloperScanRecording::endCancelled(const ScanEventStream::Continuation& output,
                                          const DeveloperCleanupTotals& totals, qint64 scannedCount,
                                          qint64 inaccessibleCount, const QDateTime& now)
{
    // The pending records go before the session is closed. Both calls ignore store failures, so a
    // cancelled scan still reaches its closing event and fullySaved_ keeps the value it had.
    flush(StoreFailure::ignored);
    complete(InventoryScanStatus::partial, scannedCount, inaccessibleCount, now, StoreFailure::ignored);
    QList<ScanFinding> findings = developerCleanupFindings(totals);
    std::optional<ScanResult> result;
    if (!findings.isEmpty())
        result = ScanResult{std::move(findings), now};
    output.yield(ScanEvent::cancelled(std::move(result)));
    output.finish();
}

} // namespace corvane
