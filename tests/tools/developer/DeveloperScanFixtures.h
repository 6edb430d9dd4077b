/*
 * Provides what scan tests need around a scan: a root to scan, helpers that drain an event stream
 * and pick out its progress, a directory reader whose listings can be scripted, and an inventory
 * store that can be made to fail. The listed entries go into the scripted reader's listings, and
 * the store notes the batch sizes and the final status for a test to check afterwards.
 */
#pragma once

#include "access/AuthorizedScanRoot.h"
#include "access/Bookmark.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/VevirOduzDirectoryEntry.h"
#include "storage/FileInventoryStore.h"
#include "tools/smartscan/ScanEventStream.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QUuid>

#include <functional>
#include <memory>
#include <vector>

namespace corvane::test {

// Each call makes a new identifier, so two roots for the same path are different roots.
inline AuthorizedScanRoot scanRoot(const QString& path, const QString& name = QStringLiteral("Projects"))
{
    return AuthorizedScanRoot{QUuid::createUuid(), name, createBookmarkData(path, false), false,
                              QDateTime::currentDateTimeUtc()};
}

// Every event up to the end of the stream.
inline QList<ScanEvent> readAll(ScanEventStream stream)
{
    QList<ScanEvent> events;
    // Ends only when next() gives an empty value, so the stream has to be finished by its
    // producer.
    while (auto event = stream.next())
        events.append(std::move(*event));
    return events;
}

// Keeps the order of the events and skips those that carry no progress.
inline QList<ScanProgress> progressOf(const QList<ScanEvent>& events)
{
    QList<ScanProgress> progress;
    for (const ScanEvent& event : events) {
        if (const ScanProgress* value = event.progressValue())
            progress.append(*value);
    }
    return progress;
}

// The standard reader, with a hook run before a folder is listed and listings replaced by path.
class ScriptedDirectoryReader final : public VevirOduzDirectoryReading {
public:
    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& directoryPath) const override
    {
        // Runs even for a folder with a scripted listing, so a test can change the disk or throw
        // before anything is read.
        if (beforeListing)
            beforeListing(directoryPath);
        // A scripted listing replaces the real one whole, and an empty vector makes the folder
        // look empty. Paths match byte for byte, so "/a" and "/a/" are different keys.
        if (const auto found = listings.find(directoryPath); found != listings.end())
            return *found;
        return standard->entries(directoryPath);
    }

    std::function<void(const QByteArray&)> beforeListing;
    QHash<QByteArray, std::vector<VevirOduzDirectoryEntry>> listings;

private:
    std::shared_ptr<const VevirOduzDirectoryReading> standard = makeStandardDirectoryReader();
};

// Giving two names the same device and inode describes two hard links to one file.
inline VevirOduzDirectoryEntry listedFile(const char* name, quint64 device, quint64 inode, qint64 size = 10)
{
    VevirOduzDirectoryEntry entry;
    entry.name = EntryName(name);
    entry.type = VevirOduzEntryType::file;
    entry.deviceIdentifier = device;
    entry.fileIdentifier = inode;
    entry.hasNativeIdentity = true;
    entry.logicalSize = size;
    entry.allocatedSize = size;
    // Fixed, so entries made at different moments carry the same date.
    entry.modificationDate = FileTimestamp{1'700'000'000, 0};
    return entry;
}

// Sets no identity, size or date, unlike listedFile.
inline VevirOduzDirectoryEntry listedFolder(const char* name)
{
    VevirOduzDirectoryEntry entry;
    entry.name = EntryName(name);
    entry.type = VevirOduzEntryType::directory;
    return entry;
}

// A store that fails the calls it is told to and counts the rest.
class FlakyInventoryStore final : public FileInventoryStore {
public:
    bool failsBegin = false;
    bool failsAppend = false;
    // One number per successful append: batches of 500 and 20 records leave 500, 20. A failing
    // append throws before it is noted.
    QList<qsizetype> appendedBatchSizes;

    QUuid beginSession(const QUuid&, const QString&, const QDateTime&) override
    {
        if (failsBegin)
            throw std::runtime_error("no session");
        return QUuid::createUuid();
    }
    void appendRecords(const QList<FileInventoryRecord>& records) override
    {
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
    // Nothing is kept, so the reads come back empty even after appends.
    QList<InventoryScanSession> sessions() override { return {}; }
    QList<FileInventoryRecord> records(const QUuid&) override { return {}; }
    QList<FileInventoryRecord> recordPage(const QUuid&, const std::optional<QString>&, const QString&, qint64,
                                          qint64) override
    {
        return {};
    }
    QList<StorageDirectoryNode> directoryNodes(const QUuid&) override { return {}; }

    // Stays empty until a session is completed, then holds the latest status.
    std::optional<InventoryScanStatus> completedStatus;
};

} // namespace corvane::test
