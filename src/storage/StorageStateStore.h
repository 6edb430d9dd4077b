#pragma once

#include "storage/InventoryCategorySummary.h"
#include "storage/InventoryScanSession.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {

class DatabaseQueue;
struct VevirOduzSnapshotMetadata;

// What the inventory remembers across runs, in "State.sqlite": the history of finished scan
// sessions (the 1,000 newest by start), their category totals, the latest saved map and the
// progress of one-time storage migrations. Operations block on the database's queue and
// throw DatabaseError, or InventoryStoreError for a stored row that cannot be read back; each
// write is one transaction, so a failed call stores nothing.
class StorageStateStore {
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int historyLimit = 1000;
    static const QString databaseFileName; // "State.sqlite"

    // Opens "State.sqlite" in the application folder, creating the folder (0700) when missing.
    // A damaged file, or a link, FIFO or folder at the name, is set aside as
    // "State.sqlite.corrupt-<UTC time>" with its companions and a new database started.
    // Throws ApplicationFolderError, or DatabaseError when no database can be used there.
    static std::unique_ptr<StorageStateStore> open(const QString& applicationFolder, Clock clock = {});
    // A store that lives in memory only, with the same tables.
    static std::unique_ptr<StorageStateStore> inMemory(Clock clock = {});

    // Applies the migrations to the database; throws DatabaseError. clock stamps the saved map
    // (the current time when empty).
    explicit StorageStateStore(std::unique_ptr<DatabaseQueue> database, Clock clock = {});
    ~StorageStateStore();
    StorageStateStore(const StorageStateStore&) = delete;
    StorageStateStore& operator=(const StorageStateStore&) = delete;

    // Stores or overwrites the session with exactly these categories, then trims the history.
    void recordCompletedSession(const InventoryScanSession& session, const QList<InventoryCategorySummary>& summaries);
    // Newest start first.
    QList<InventoryScanSession> sessions();
    // Largest first, equal sizes by category ignoring ASCII case.
    QList<InventoryCategorySummary> categorySummaries(const QUuid& session);
    // Replaces the remembered map with this one.
    void saveVevirOduzSnapshotState(const VevirOduzSnapshotMetadata& snapshot);
    std::optional<QString> migrationValue(const QString& key);
    void setMigrationValue(const QString& key, const QString& value);
    // Copies the finished sessions, their category totals and the latest map of an earlier
    // version's inventory database. No file at the path is no failure, and neither is a damaged
    // one, or a link, FIFO or folder there: it is set aside as "<name>.corrupt-<UTC time>" and
    // nothing is imported. Any other failure to read it, or to set it aside, throws and leaves
    // this store as it was.
    void importLegacyInventory(const QString& legacyPath);

    DatabaseQueue& database() { return *database_; }

private:
    std::unique_ptr<DatabaseQueue> database_;
    Clock clock_;
};

} // namespace corvane
