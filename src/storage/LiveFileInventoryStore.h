#pragma once

#include "storage/FileInventoryStore.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {

class StorageStateStore;
class TemporaryInventoryStorage;

// The store in normal use. Sessions begun in this process (the live sessions) keep their
// records and folder nodes in memory while the estimate of all of them stays within the
// budget; a session whose growth would pass it moves whole into the temporary inventory
// database and is served from there, ordered and filtered the same way. Completed sessions go
// into the scan history with their category totals; per root only the two newest completed
// sessions stay live. Operations run one at a time (a mutex), so any thread may call.
class LiveFileInventoryStore final : public FileInventoryStore {
public:
    using OverflowFactory = std::function<std::unique_ptr<TemporaryInventoryStorage>()>;

    // 192 MiB.
    static constexpr qint64 defaultMemoryBudgetBytes = 201'326'592;
    static constexpr qint64 smallestIsolatedBudgetBytes = 1'024;
    static const QString legacyInventoryFileName; // "Inventory.sqlite"
    static const QString legacyMigrationKey; // "legacy-inventory-v1"

    struct Configuration {
        std::unique_ptr<StorageStateStore> stateStore;
        // The earlier version's inventory database, imported once; none means no import.
        std::optional<QString> legacyInventoryPath;
        bool removesLegacyInventory = false;
        qint64 memoryBudgetBytes = defaultMemoryBudgetBytes;
        // Makes the temporary database at the first spill; empty means a new one of the default size.
        OverflowFactory overflowFactory;
    };

    explicit LiveFileInventoryStore(Configuration configuration);
    ~LiveFileInventoryStore() override;
    LiveFileInventoryStore(const LiveFileInventoryStore&) = delete;
    LiveFileInventoryStore& operator=(const LiveFileInventoryStore&) = delete;

    // "State.sqlite" in the application folder (created 0700 when missing), the legacy
    // inventory there imported and then removed. Throws ApplicationFolderError or DatabaseError.
    static std::unique_ptr<LiveFileInventoryStore> openDefault(const QString& applicationFolder);
    // History in memory only, no legacy import; a budget below 1,024 bytes is raised to it.
    static std::unique_ptr<LiveFileInventoryStore> openIsolated(qint64 memoryBudgetBytes = defaultMemoryBudgetBytes);

    // Imports the earlier version's inventory into the history once per process and removes
    // its files. Every operation runs it first. Only a failure to read the migration marker
    // reaches the caller. A damaged inventory (or a link, FIFO or folder at its name) is set
    // aside as "Inventory.sqlite.corrupt-<UTC time>" and the step counted done; one that cannot
    // be imported otherwise, or removed, is logged and left in place for the next launch, and
    // the store goes on working.
    void importLegacyInventoryIfNeeded();

    QUuid beginSession(const QUuid& rootIdentifier, const QString& rootDisplayName,
                       const QDateTime& startedAt) override;
    void appendRecords(const QList<FileInventoryRecord>& records) override;
    void storeDirectoryNodes(const QList<StorageDirectoryNode>& nodes) override;
    void completeSession(const QUuid& session, InventoryScanStatus status, qint64 scannedItemCount,
                         qint64 inaccessibleItemCount, const QDateTime& completedAt) override;
    void saveVevirOduzSnapshot(const VevirOduzSnapshotMetadata& snapshot) override;
    QList<InventoryScanSession> sessions() override;
    QList<FileInventoryRecord> records(const QUuid& session) override;
    QList<FileInventoryRecord> recordPage(const QUuid& session, const std::optional<QString>& category,
                                          const QString& search, qint64 limit, qint64 offset) override;
    QList<StorageDirectoryNode> directoryNodes(const QUuid& session) override;

    // What the budget is checked against: the estimate of every live session held in memory.
    qint64 estimatedResidentBytes() const;
    // Whether the live session has moved into the temporary database.
    bool isSpilled(const QUuid& session) const;

    // The estimates the budget counts: a fixed base plus the UTF-8 length of the texts.
    static qint64 estimatedRecordBytes(const FileInventoryRecord& record);
    static qint64 estimatedNodeBytes(const StorageDirectoryNode& node);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace corvane
