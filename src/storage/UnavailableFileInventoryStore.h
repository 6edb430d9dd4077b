#pragma once

#include "storage/FileInventoryStore.h"

#include <QString>

namespace corvane {

// Stands in when the real store could not be opened, so the application always has a store
// to call: every operation throws InventoryStoreUnavailableError with the reason.
class UnavailableFileInventoryStore final : public FileInventoryStore {
public:
    explicit UnavailableFileInventoryStore(QString message);

    QString message() const { return message_; }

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

private:
    [[noreturn]] void fail() const;

    const QString message_;
};

} // namespace corvane
