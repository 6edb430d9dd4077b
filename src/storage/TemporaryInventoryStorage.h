#pragma once

#include "storage/FileInventoryRecord.h"
#include "storage/InventoryCategorySummary.h"
#include "storage/StorageDirectoryNode.h"

#include <QList>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

namespace corvane {

class DatabaseQueue;

// A throw-away database for the records and folder nodes of sessions that outgrew memory:
// SQLite's private temporary database, which SQLite names and removes itself when the
// connection closes. Every operation blocks on the connection's queue and throws DatabaseError
// or InventoryCodingError; each write is one transaction, so a failed call stores nothing.
class TemporaryInventoryStorage {
public:
    // 262,144 pages of 4 KiB: the database never grows past 1 GiB.
    static constexpr qint64 defaultMaxPageCount = 262'144;

    // Which records a page holds. Search and category are always bound, never put into the
    // statement; a negative limit means no limit.
    struct RecordFilter {
        QUuid session;
        std::optional<QString> category;
        std::optional<QString> search;
        qint64 limit = -1;
        qint64 offset = 0;
    };

    // Opens a new empty database and creates its tables; throws DatabaseError.
    explicit TemporaryInventoryStorage(qint64 maxPageCount = defaultMaxPageCount);
    ~TemporaryInventoryStorage();
    TemporaryInventoryStorage(const TemporaryInventoryStorage&) = delete;
    TemporaryInventoryStorage& operator=(const TemporaryInventoryStorage&) = delete;

    // A row with the same session and id (or path, for nodes) is replaced.
    void insertRecords(const QList<FileInventoryRecord>& records);
    void insertNodes(const QList<StorageDirectoryNode>& nodes);
    // Both lists in one transaction: a session moves in whole or not at all.
    void insertSession(const QList<FileInventoryRecord>& records, const QList<StorageDirectoryNode>& nodes);

    // In the standard record order.
    QList<FileInventoryRecord> recordPage(const RecordFilter& filter);
    // Ordered by path in the standard name order.
    QList<StorageDirectoryNode> nodes(const QUuid& session);
    QList<InventoryCategorySummary> categorySummaries(const QUuid& session);
    // The session's records and nodes, both or neither.
    void removeSession(const QUuid& session);

    DatabaseQueue& database() { return *database_; }

private:
    std::unique_ptr<DatabaseQueue> database_;
};

} // namespace corvane
