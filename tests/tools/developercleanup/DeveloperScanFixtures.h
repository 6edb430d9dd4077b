/*
 * Builds an authorized scan root for a path and gives scan tests an inventory store that keeps no
 * records. The store hands out a fresh session id, notes how large each appended batch was and
 * which status closed the session, and throws from opening or appending when told to. Its reading
 * methods return empty lists, so a test learns what happened from the public fields.
 */
#pragma once

#include "access/AuthorizedScanRoot.h"
#include "access/Bookmark.h"
#include "storage/FileInventoryStore.h"
#include "support/ScanEventReading.h"
#include "support/ScriptedDirectoryReader.h"

#include <QList>
#include <QUuid>

#include <optional>
#include <stdexcept>

namespace corvane::test {

inline AuthorizedScanRoot scanRoot(const QString& path, const QString& name = QStringLiteral("Projects"))
{
    return AuthorizedScanRoot{QUuid::createUuid(), name, createBookmarkData(path, false), false,
                              QDateTime::currentDateTimeUtc()};
}

// A store that fails the calls it is told to and counts the rest.
class FlakyInventoryStore final : public FileInventoryStore {
public:
    bool failsBegin = false;
    bool failsAppend = false;
    QList<qsizetype> appendedBatchSizes;

    QUuid beginSession(const QUuid&, const QString&, const QDateTime&) override
    {
        if (failsBegin)
            throw std::runtime_error("no session");
        return QUuid::createUuid();
    }
    void appendRecords(const QList<FileInventoryRecord>& records) override
    {
        // Throwing before the size is noted keeps a refused batch out of appendedBatchSizes, so
        // that list holds accepted batches only.
        if (failsAppend)
            throw std::runtime_error("full");
        appendedBatchSizes.append(records.size());
    }
    void storeDirectoryNodes(const QList<StorageDirectoryNode>&) override {}
    void completeSession(const QUuid&, InventoryScanStatus status, qint64, qint64, const QDateTime&) override
    {
        completedStatus = status;
    }
    void saveVevirOduzSnapshot(const VevirOduzSnapshotMetadata&) override {}
    QList<InventoryScanSession> sessions() override { return {}; }
    QList<FileInventoryRecord> records(const QUuid&) override { return {}; }
    QList<FileInventoryRecord> recordPage(const QUuid&, const std::optional<QString>&, const QString&, qint64,
                                          qint64) override
    {
        return {};
    }
    QList<StorageDirectoryNode> directoryNodes(const QUuid&) override { return {}; }

    // Empty until a session is completed; a later session on the same store overwrites it.
    std::optional<InventoryScanStatus> completedStatus;
};

} // namespace corvane::test
