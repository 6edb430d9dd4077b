/*
 * Every index a test makes is configured from the fields of one struct, read when configuration()
 * runs, so a test sets threshold or volume before it calls makeIndex(). freshTotals() walks the
 * same home again with a second index, giving figures to hold a long-lived index against.
 * savedEventId() reads the snapshot file back with the current root, volume and threshold, so
 * changing one of them after a save changes what the decoder is asked to match.
 */
#pragma once

#include "DiskIndexTestSupport.h"
#include "disk/DiskIndex.h"
#include "disk/DiskIndexSnapshot.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/concurrency/ManualClock.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <sys/stat.h>

namespace corvane::test {

// A small home folder on disk, an index over it with a manual clock and a fake event
// service, and its snapshot file in a folder of its own.
struct DiskIndexFixture {
    TemporaryDirectory home;
    TemporaryDirectory caches;
    ManualClock clock;
    std::shared_ptr<CountingReader> reader = std::make_shared<CountingReader>(makeStandardDirectoryReader());
    std::shared_ptr<FakeEventService> events = std::make_shared<FakeEventService>();
    QByteArray volume = "VOLUME-1";
    qint64 threshold = 100000;

    QByteArray root() const { return QFile::encodeName(home.path()); }
    QByteArray path(const char* relative) const { return root() + "/" + relative; }
    QString snapshotFile() const { return caches.filePath(QStringLiteral("DiskIndex/home.lfindex")); }

    DiskIndex::Configuration configuration(bool watching = true)
    {
        DiskIndex::Configuration configuration;
        configuration.rootPath = root();
        configuration.largeFileThreshold = threshold;
        configuration.snapshotPath = snapshotFile();
        configuration.directoryReader = reader;
        configuration.workerCount = 2;
        configuration.watchesForChanges = watching;
        configuration.eventService = events;
        // The index gets the address of the clock, so the fixture has to outlive each index made
        // from it.
        configuration.clock = &clock;
        // Captures a copy of the volume name, so changing the field later leaves an existing
        // index's answer as it was.
        configuration.volumeIdentifier = [identifier = volume](const QByteArray&, quint64) { return identifier; };
        return configuration;
    }

    std::unique_ptr<DiskIndex> makeIndex(bool watching = true)
    {
        return std::make_unique<DiskIndex>(configuration(watching));
    }

    // The tree as the file system holds it now, walked by a fresh index.
    DiskIndexTotals freshTotals(const char* relative = nullptr)
    {
        DiskIndex::Configuration fresh = configuration(false);
        // Without a snapshot path the totals come from the walk itself, not from a saved tree.
        fresh.snapshotPath.reset();
        DiskIndex index(std::move(fresh));
        index.prepare();
        // The folder is dereferenced unchecked, so the relative path must name one the walk has
        // reached.
        return index.folder(relative ? path(relative) : root())->totals;
    }

    // A file that cannot be opened and one that does not decode both give nullopt.
    std::optional<quint64> savedEventId()
    {
        QFile file(snapshotFile());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const auto decoded = decodeDiskIndexSnapshot(file.readAll(), root(), volume, threshold);
        if (!decoded)
            return std::nullopt;
        return decoded->lastEventId;
    }
};

inline qint64 allocatedBytesOf(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0)
        return 0;
    // st_blocks counts units of 512 bytes whatever the file system's block size, so 8 blocks are
    // 4096 bytes.
    return static_cast<qint64>(info.st_blocks) * 512;
}

} // namespace corvane::test
