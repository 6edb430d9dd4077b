#pragma once

#include "storage/FileInventoryRecord.h"
#include "storage/InventoryScanStatus.h"
#include "tools/developercleanup/DeveloperCleanupAggregate.h"
#include "tools/scanning/ScanEventStream.h"

#include <QDateTime>
#include <QList>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace corvane {

struct AuthorizedScanRoot;
struct ResolvedScanRoot;
class FileInventoryStore;

// Resolves the root and runs `body` with it, then gives the root's access back. A root that
// cannot be resolved ends the stream with `failed` and its own sentence.
void runWithResolvedRoot(const AuthorizedScanRoot& root, const ScanEventStream::Continuation& output,
                         const std::function<void(const ResolvedScanRoot&)>& body);

// A developer scan's session in the inventory store: its records go in batches, and every
// store failure that counts is remembered for the scan's closing notice. Without a store, or
// when the session could not begin, nothing is recorded.
class DeveloperScanRecording {
public:
    enum class StoreFailure : std::uint8_t { noted, ignored };

    DeveloperScanRecording(std::shared_ptr<FileInventoryStore> store, qsizetype batchSize);

    void begin(const AuthorizedScanRoot& root, const QDateTime& startedAt);
    const std::optional<QUuid>& session() const { return session_; }
    FileInventoryStore* store() const { return store_.get(); }
    bool isFullySaved() const { return fullySaved_; }
    void noteFailure() { fullySaved_ = false; }

    // Hands the batch over once it is full.
    void append(FileInventoryRecord record);
    void flush(StoreFailure failure);
    void complete(InventoryScanStatus status, qint64 scannedCount, qint64 inaccessibleCount,
                  const QDateTime& completedAt, StoreFailure failure);

    // The cancellation ending: what is pending is saved and the session ends partial, store
    // failures ignored; `cancelled` carries the findings so far, or nothing without any.
    void endCancelled(const ScanEventStream::Continuation& output, const DeveloperCleanupTotals& totals,
                      qint64 scannedCount, qint64 inaccessibleCount, const QDateTime& now);

private:
    std::shared_ptr<FileInventoryStore> store_;
    qsizetype batchSize_;
    QList<FileInventoryRecord> batch_;
    std::optional<QUuid> session_;
    bool fullySaved_ = true;
};

} // namespace corvane
