#pragma once

#include "storage/FileInventoryRecord.h"
#include "storage/InventoryScanSession.h"
#include "storage/InventoryScanStatus.h"
#include "storage/StorageDirectoryNode.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

struct VevirOduzSnapshotMetadata;

// Where scans keep what they find and screens read it back. Every operation blocks until the
// store is done, runs one at a time with the store's other operations, and throws the
// implementation's AppError on failure. Call from worker threads, never from the GUI thread.
//
// A scan calls beginSession, then appendRecords and storeDirectoryNodes in any interleaving,
// then completeSession; reads may come at any time.
class FileInventoryStore {
public:
    virtual ~FileInventoryStore() = default;

    // A new session for the authorized root (its id and display name): scanning, no records.
    virtual QUuid beginSession(const QUuid& rootIdentifier, const QString& rootDisplayName,
                               const QDateTime& startedAt) = 0;
    // Each record goes to the session its scanIdentifier names, replacing one with the same
    // id; records of sessions that are not live are dropped.
    virtual void appendRecords(const QList<FileInventoryRecord>& records) = 0;
    // Like appendRecords; a node replaces the session's node at the same relativePath.
    virtual void storeDirectoryNodes(const QList<StorageDirectoryNode>& nodes) = 0;
    // Records the outcome and the session's category totals in the history; older sessions of
    // the same root may be released. A session that is not live is ignored.
    virtual void completeSession(const QUuid& session, InventoryScanStatus status, qint64 scannedItemCount,
                                 qint64 inaccessibleItemCount, const QDateTime& completedAt) = 0;
    // Remembers the map file as the latest one, replacing the previous.
    virtual void saveVevirOduzSnapshot(const VevirOduzSnapshotMetadata& snapshot) = 0;

    // The history and the live sessions, newest start first.
    virtual QList<InventoryScanSession> sessions() = 0;
    // All records of a live session in the standard record order; empty for any other.
    virtual QList<FileInventoryRecord> records(const QUuid& session) = 0;
    // One page of a live session's records in the standard record order: only the category
    // when given, only names or paths containing the search text (case ignored) when it is not
    // blank. limit is held to 1...1000 and a negative offset counts as 0.
    virtual QList<FileInventoryRecord> recordPage(const QUuid& session, const std::optional<QString>& category,
                                                  const QString& search, qint64 limit, qint64 offset) = 0;
    // A live session's folder nodes ordered by relative path; empty for any other.
    virtual QList<StorageDirectoryNode> directoryNodes(const QUuid& session) = 0;
};

} // namespace corvane
