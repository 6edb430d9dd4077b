/*
 * Puts the Space Map view model on top of a real temporary folder, while the scan engine, history,
 * volume, access check and settings opener are fakes that a test sets up and counts calls on. A
 * test builds the model with make(), plays the engine by sending events on the queue the fake
 * scanner handed out, and then waits for background work and the event loop. The fakes are shared
 * with the model, so changing them after make() still takes effect. The clock, caches and stores
 * are lent as plain pointers into the fixture, so the model and its workers must finish before the
 * fixture goes.
 */
#pragma once

#include "access/FullDiskAccessChecking.h"
#include "access/FullDiskAccessSettingsOpening.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/AppError.h"
#include "storage/FileInventoryStore.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "support/ScriptedDirectoryReader.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"
#include "tools/veviroduz/VevirOduzScanEventQueue.h"
#include "tools/veviroduz/VevirOduzScanning.h"
#include "tools/veviroduz/VevirOduzSnapshotStore.h"
#include "tools/veviroduz/VevirOduzTransientMapCache.h"
#include "tools/veviroduz/VevirOduzVolumeProviding.h"
#include "tools/veviroduz/view/VevirOduzToolViewModel.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace corvane::test {

// What a test's stores refuse with.
class SpaceMapViewStoreError final : public AppError {
public:
    QString description() const override { return QStringLiteral("The state database is busy."); }
};

// The scan history and the stored folders of scans, as the test sets them; read on workers.
class SpaceMapViewInventory final : public FileInventoryStore {
public:
    void setSessions(QList<InventoryScanSession> sessions)
    {
        std::lock_guard lock(mutex_);
        sessions_ = std::move(sessions);
    }
    // A second call for the same session replaces its list; other sessions keep theirs.
    void setDirectoryNodes(const QUuid& session, QList<StorageDirectoryNode> nodes)
    {
        std::lock_guard lock(mutex_);
        nodes_.insert(session, std::move(nodes));
    }
    void setRefusesDirectoryNodes(bool refuses)
    {
        std::lock_guard lock(mutex_);
        refusesDirectoryNodes_ = refuses;
    }
    // Needs no lock because the counter is atomic, so a test can poll it while workers read.
    int sessionReads() const { return sessionReads_; }

    // Returns a new identifier but records nothing, as do the other writing overrides, so
    // sessions() reports only what setSessions() supplied.
    QUuid beginSession(const QUuid&, const QString&, const QDateTime&) override { return QUuid::createUuid(); }
    void appendRecords(const QList<FileInventoryRecord>&) override {}
    void storeDirectoryNodes(const QList<StorageDirectoryNode>&) override {}
    void completeSession(const QUuid&, InventoryScanStatus, qint64, qint64, const QDateTime&) override {}
    void saveVevirOduzSnapshot(const VevirOduzSnapshotMetadata&) override {}
    QList<InventoryScanSession> sessions() override
    {
        ++sessionReads_;
        std::lock_guard lock(mutex_);
        return sessions_;
    }
    QList<FileInventoryRecord> records(const QUuid&) override { return {}; }
    QList<FileInventoryRecord> recordPage(const QUuid&, const std::optional<QString>&, const QString&, qint64,
                                          qint64) override
    {
        return {};
    }
    // A session that was given no nodes yields an empty list, which is distinct from the refusal,
    // which throws.
    QList<StorageDirectoryNode> directoryNodes(const QUuid& session) override
    {
        std::lock_guard lock(mutex_);
        if (refusesDirectoryNodes_)
            throw SpaceMapViewStoreError();
        return nodes_.value(session);
    }

private:
    // Guards the two collections and the refusal flag, which the test thread changes while workers
    // may be reading them.
    std::mutex mutex_;
    QList<InventoryScanSession> sessions_;
    QHash<QUuid, QList<StorageDirectoryNode>> nodes_;
    bool refusesDirectoryNodes_ = false;
    std::atomic<int> sessionReads_ = 0;
};

// Hands out event queues the test sends on; GUI thread only.
class SpaceMapViewScanner final : public VevirOduzScanning {
public:
    VevirOduzScanStream scan(const VevirOduzVolume& volume) override
    {
        // The callback holds a bare pointer to this scanner, so it must not run once the scanner
        // is gone.
        auto queue = std::make_shared<VevirOduzScanEventQueue>([this] { ++consumersLeft; });
        // Keeping the queue here as well as in the stream lets the test send events after scan()
        // has returned, also to earlier scans. Both vectors grow together: volumes[1] is what the
        // second scan was asked to cover, and queues[1] is its queue.
        queues.push_back(queue);
        volumes.push_back(volume);
        return VevirOduzScanStream(queue);
    }
    void cancel() override { ++cancels; }

    int scans() const { return static_cast<int>(queues.size()); }
    // Valid only after at least one scan() call, since back() needs a non-empty vector.
    VevirOduzScanEventQueue& last() { return *queues.back(); }

    std::vector<std::shared_ptr<VevirOduzScanEventQueue>> queues;
    std::vector<VevirOduzVolume> volumes;
    int cancels = 0;
    int consumersLeft = 0;
};

class SpaceMapViewVolumes final : public VevirOduzVolumeProviding {
public:
    VevirOduzVolume currentVolume() const override
    {
        if (refuses)
            throw SpaceMapViewStoreError();
        return volume;
    }
    VevirOduzVolume volume;
    bool refuses = false;
};

class SpaceMapViewAccess final : public FullDiskAccessChecking {
public:
    bool hasFullDiskAccess() const override
    {
        ++checks;
        return granted;
    }
    bool granted = true;
    // Mutable because the check being counted is a const method.
    mutable int checks = 0;
};

class SpaceMapViewSettings final : public FullDiskAccessSettingsOpening {
public:
    // Only counts the request and opens nothing; the caller is told false every time.
    bool openFullDiskAccessSettings() override
    {
        ++opened;
        return false;
    }
    int opened = 0;
};

// A Space Map over a disk folder of the test's own ("disk", named "Data"), fake engine, history
// and access, and a clock that moves only when told to.
class SpaceMapViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        disk = dir.makeDirectory(QStringLiteral("disk"));
        home = dir.makeDirectory(QStringLiteral("disk/home/u"));
        // Brings "a" into being as the parent of "a/b" before the file is written into it.
        dir.makeDirectory(QStringLiteral("disk/a/b"));
        dir.writeFile(QStringLiteral("disk/a/f.txt"), "twelve bytes");
        volumes->volume.displayName = QStringLiteral("Data");
        // Mount and scan location are the same folder, so the test's folder stands for the whole
        // volume.
        volumes->volume.mountURL = QUrl::fromLocalFile(disk);
        volumes->volume.scanURL = QUrl::fromLocalFile(disk);
    }

    void TearDown() override
    {
        // The model goes before the wait, so it is no longer there to start more work while the
        // pool drains.
        viewModel.reset();
        // The workers still running use the clock, the stores and the reader.
        corvane::backgroundPool().waitForDone();
    }

    // Calling this again builds the new model before the old one is destroyed, and references
    // returned earlier become invalid.
    VevirOduzToolViewModel& make()
    {
        VevirOduzToolViewModel::Environment environment;
        // Every call gives out the same scanner, so its queues and counts span all of them;
        // scannersMade counts the requests separately from the scans.
        environment.makeScanner = [this] {
            ++scannersMade;
            return scanner;
        };
        environment.volumeProvider = volumes;
        environment.directoryReader = reader;
        environment.fullDiskAccessChecker = access;
        environment.settingsOpener = settings;
        environment.snapshotStore = &snapshots;
        environment.mapCache = &mapCache;
        environment.activityCenter = &activity;
        environment.clock = &clock;
        environment.homeFolder = home;
        viewModel =
            std::make_unique<VevirOduzToolViewModel>(inventory, DistributionEdition::direct, std::move(environment));
        return *viewModel;
    }

    // Runs what the workers have handed back.
    void settle()
    {
        // Waiting comes first so that finished workers have posted their results before the events
        // are processed. This is one round only: background work started by those events is not
        // waited for.
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
    }

    // Scans with the engine handing `map` over through the session cache and completing.
    void completeScan(VevirOduzToolViewModel& model, const VevirOduzMapHandle& map)
    {
        model.startScan();
        VevirOduzScanEventQueue& events = scanner->last();
        // The map must be in the cache before the snapshot event, because that event carries only
        // the identifier to find it by.
        events.publishMap(mapCache, map.scanIdentifier(), map);
        events.send(VevirOduzScanEvent::snapshot(map.scanIdentifier()));
        events.send(VevirOduzScanEvent::completed(result(map.scanIdentifier())));
        // Completion alone is not enough, as a folder may still be loading then. A timeout fails
        // the test but returns only from this helper, so the caller's next lines still run.
        ASSERT_TRUE(waitUntil([&] {
            return model.stateCase() == VevirOduzToolViewModel::State::completed && !model.isLoadingDirectory();
        }));
    }

    VevirOduzScanResult result(const QUuid& scan) const
    {
        VevirOduzScanResult made;
        made.scanIdentifier = scan;
        made.volume = volumes->volume;
        // Comes from the manual clock, so results made without moving it share the same time.
        made.completedAt = clock.now();
        return made;
    }

    // The disk's folders as mapped: "a" (with "a/b"), "home/u" and "gone", which is not on the disk.
    static VevirOduzMapHandle diskMap(const QUuid& scan = QUuid::createUuid())
    {
        VevirOduzCompactMapBuilder builder(QStringLiteral("Data"));
        // The sizes are invented: "a/b" is an empty folder on disk but counts 30000 here, which
        // tells mapped figures from ones read off the disk. Pass an identifier when the map must
        // match a particular scan; the default is a new one per call.
        builder.setMeasuredTotal(30000, builder.nodeIndex(QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        builder.setMeasuredTotal(2000, builder.nodeIndex(QStringList{QStringLiteral("home"), QStringLiteral("u")}));
        builder.setMeasuredTotal(500, builder.nodeIndex(QStringList{QStringLiteral("gone"), QStringLiteral("old")}));
        return builder.finish(scan);
    }

    static QStringList namesOf(const QList<VevirOduzItem>& items)
    {
        QStringList names;
        for (const VevirOduzItem& item : items)
            names.append(item.displayName);
        return names;
    }

    TemporaryDirectory dir;
    QString disk;
    QString home;
    ManualClock clock{fixedNow};
    PerformanceCacheActivityCenter activity;
    VevirOduzTransientMapCache mapCache;
    // Its path is taken from dir, which therefore has to be declared earlier.
    VevirOduzSnapshotStore snapshots{{dir.filePath(QStringLiteral("maps")), std::nullopt}};
    std::shared_ptr<SpaceMapViewInventory> inventory = std::make_shared<SpaceMapViewInventory>();
    std::shared_ptr<SpaceMapViewScanner> scanner = std::make_shared<SpaceMapViewScanner>();
    int scannersMade = 0;
    std::shared_ptr<SpaceMapViewVolumes> volumes = std::make_shared<SpaceMapViewVolumes>();
    std::shared_ptr<ScriptedDirectoryReader> reader = std::make_shared<ScriptedDirectoryReader>();
    std::shared_ptr<SpaceMapViewAccess> access = std::make_shared<SpaceMapViewAccess>();
    std::shared_ptr<SpaceMapViewSettings> settings = std::make_shared<SpaceMapViewSettings>();
    // Null until make() runs. Being declared last, it is also destroyed before the members it
    // points to.
    std::unique_ptr<VevirOduzToolViewModel> viewModel;
};

} // namespace corvane::test
