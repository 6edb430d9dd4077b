/*
 * Builds sessions and records for the large and old files tool and offers two in-memory doubles,
 * one for its inventory store and one for its trash service. A test fills the doubles from its own
 * thread while the code under test calls them, perhaps from another, so their contents are guarded
 * by a mutex. A gate, when set, is waited on before that mutex is taken, which leaves the test
 * free to change or inspect a double while a call is held. The gate pointers themselves are plain,
 * so set them before another thread can make a call.
 */
#pragma once

#include "access/AuthorizedScanRootBuiltIns.h"
#include "storage/FileInventoryStore.h"
#include "support/Gate.h"
#include "support/TestConstants.h"
#include "tools/largefiles/LargeOldFileTrashServicing.h"
#include "tools/largefiles/LargeOldRecords.h"
#include "tools/largefiles/PersonalScanRecord.h"

#include <QHash>
#include <QList>
#include <QUuid>

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace corvane::test {

// Each session gets the same start time, fixedNow, so the start time cannot tell two of them
// apart; the id has to.
inline InventoryScanSession sessionOf(const QUuid& id, InventoryScanStatus status = InventoryScanStatus::completed)
{
    InventoryScanSession session;
    session.id = id;
    session.authorizedRootIdentifier = personalFilesRootID;
    session.rootDisplayName = personalFilesRootDisplayName();
    session.startedAt = fixedNow;
    session.status = status;
    return session;
}

// A record of the tool's own category, local unless told.
inline FileInventoryRecord curated(const QString& id, const QUuid& session, qint64 logical = 60'000'000,
                                   qint64 allocated = 60'000'000, const QString& cloudState = QStringLiteral("local"))
{
    // The id also serves as display name, relative path and file resource identifier, so two
    // records with different ids count as different files on volume 1. The zero size set here is
    // replaced below.
    FileInventoryRecord record = largeOldRecord(id);
    record.scanIdentifier = session;
    record.volumeIdentifier = QStringLiteral("1");
    record.fileResourceIdentifier = id;
    record.authorizedRootIdentifier = personalFilesRootID;
    record.logicalSize = logical;
    record.allocatedSize = allocated;
    record.category = largeOldCuratedCategory();
    record.cloudState = cloudState;
    return record;
}

// The store the test writes; it counts every read, can fail them all, and can hold the reading
// of the sessions or of the records at a gate.
class ScriptedInventoryStore final : public FileInventoryStore {
public:
    void setSessions(QList<InventoryScanSession> sessions)
    {
        const std::lock_guard lock(mutex_);
        sessions_ = std::move(sessions);
    }
    void setRecords(const QUuid& session, QList<FileInventoryRecord> records)
    {
        const std::lock_guard lock(mutex_);
        records_.insert(session, std::move(records));
    }
    void failWith(std::optional<QString> message)
    {
        const std::lock_guard lock(mutex_);
        failure_ = std::move(message);
    }
    int reads() const { return reads_; }

    Gate* holdsSessions = nullptr;
    // Holds the reading of the records; recordsHeld counts the reads that reached it.
    Gate* holdsRecords = nullptr;
    // Raised before the wait, so a test can see that a read has arrived while the gate still holds
    // it. It stays at 0 when no gate is set.
    std::atomic<int> recordsHeld{0};

    // The writing calls throw logic_error, a different type from the runtime_error of a scripted
    // failure, so an unexpected write is not mistaken for one.
    QUuid beginSession(const QUuid&, const QString&, const QDateTime&) override { throw std::logic_error("unused"); }
    void appendRecords(const QList<FileInventoryRecord>&) override { throw std::logic_error("unused"); }
    void storeDirectoryNodes(const QList<StorageDirectoryNode>&) override { throw std::logic_error("unused"); }
    void completeSession(const QUuid&, InventoryScanStatus, qint64, qint64, const QDateTime&) override
    {
        throw std::logic_error("unused");
    }
    void saveVevirOduzSnapshot(const VevirOduzSnapshotMetadata&) override { throw std::logic_error("unused"); }
    QList<InventoryScanSession> sessions() override
    {
        if (holdsSessions)
            holdsSessions->wait();
        const std::lock_guard lock(mutex_);
        read();
        return sessions_;
    }
    QList<FileInventoryRecord> records(const QUuid& session) override
    {
        if (holdsRecords) {
            ++recordsHeld;
            holdsRecords->wait();
        }
        const std::lock_guard lock(mutex_);
        read();
        return records_.value(session);
    }
    // Passes no gate and ignores the search text. The category filter runs before the paging, so
    // offset and limit count matching records: with five matches, offset 2 and limit 2 give the
    // third and fourth.
    QList<FileInventoryRecord> recordPage(const QUuid& session, const std::optional<QString>& category, const QString&,
                                          qint64 limit, qint64 offset) override
    {
        const std::lock_guard lock(mutex_);
        read();
        QList<FileInventoryRecord> page;
        for (const FileInventoryRecord& record : records_.value(session)) {
            if (!category || record.category == *category)
                page.append(record);
        }
        return page.mid(offset, limit);
    }
    QList<StorageDirectoryNode> directoryNodes(const QUuid&) override { throw std::logic_error("unused"); }

private:
    // Call with mutex_ held, since failure_ is read here. The count goes up before the throw, so
    // failed reads are counted too.
    void read()
    {
        ++reads_;
        if (failure_)
            throw std::runtime_error(failure_->toStdString());
    }

    std::mutex mutex_;
    std::atomic<int> reads_{0};
    QList<InventoryScanSession> sessions_;
    QHash<QUuid, QList<FileInventoryRecord>> records_;
    std::optional<QString> failure_;
};

// Removes what it is told to and keeps what it was handed; can hold a removal at a gate.
class ScriptedTrashService final : public LargeOldFileTrashServicing {
public:
    LargeOldFileRemovalOutcome removeRecords(const QList<FileInventoryRecord>& records,
                                             const QList<AuthorizedScanRoot>&, bool permanently) override
    {
        if (holds)
            holds->wait();
        const std::lock_guard lock(mutex);
        // The two lists grow together under one lock, so entry n of permanentFlags belongs to
        // entry n of handed. Lock the public mutex to look at them while a removal may still be
        // running.
        handed.append(records);
        permanentFlags.append(permanently);
        return outcome;
    }

    std::mutex mutex;
    Gate* holds = nullptr;
    LargeOldFileRemovalOutcome outcome;
    QList<QList<FileInventoryRecord>> handed;
    QList<bool> permanentFlags;
};

} // namespace corvane::test
