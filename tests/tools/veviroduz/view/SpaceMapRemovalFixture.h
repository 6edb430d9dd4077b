#pragma once

#include "tools/veviroduz/view/VevirOduzViewFixture.h"

#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/apps/ApplicationLastUseReading.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/FreedesktopTrash.h"
#include "support/FakeCodeSignatures.h"
#include "support/HomeFixture.h"
#include "tools/applications/ApplicationSizeCache.h"
#include "tools/applications/ApplicationTrashMover.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"

#include <QFile>

#include <mutex>
#include <optional>

namespace corvane::test {

// Applications that were never opened.
class SpaceMapNeverOpened final : public ApplicationLastUseReading {
public:
    std::optional<QDateTime> lastUse(const QString&) const override { return std::nullopt; }
};

// A running copy of an application that is never asked to quit here.
class SpaceMapRunningApp final : public RunningApplicationInstance {
public:
    explicit SpaceMapRunningApp(QString identifier)
        : identifier_(std::move(identifier))
    {
    }
    qint64 processIdentifier() const override { return 4242; }
    std::optional<QString> bundlePath() const override { return std::nullopt; }
    std::optional<QString> bundleIdentifier() const override { return identifier_; }
    QString localizedName() const override { return identifier_; }
    ActivationPolicy activationPolicy() const override { return ActivationPolicy::regular; }
    bool isTerminated() const override { return false; }
    bool terminate() override { return false; }

private:
    QString identifier_;
};

// A Space Map over a macOS-shaped disk of its own: the volume is the fixture's root, the home its
// Users/tester with the user's Trash inside (HOME points there), the applications in its
// Applications folder, and the map holds the folders each test names. Ticked applications are
// reviewed by uninstallers over the same disk, in a disk-work turn the test may hold.
struct SpaceMapRemovalDisk {
    HomeFixture files;
    ScopedHome scopedHome{files.homePath()};
    ManualClock clock{fixedNow};
    ManualClock uninstallerClock{fixedNow};
    PerformanceCacheActivityCenter activity;
    VevirOduzTransientMapCache mapCache;
    TemporaryDirectory maps;
    VevirOduzSnapshotStore snapshots{{maps.filePath(QStringLiteral("maps")), std::nullopt}};
    // The store of the same folder that a relaunch makes.
    std::optional<VevirOduzSnapshotStore> relaunchedSnapshots;
    std::shared_ptr<SpaceMapViewInventory> inventory = std::make_shared<SpaceMapViewInventory>();
    std::shared_ptr<SpaceMapViewScanner> scanner = std::make_shared<SpaceMapViewScanner>();
    std::shared_ptr<SpaceMapViewVolumes> volumes = std::make_shared<SpaceMapViewVolumes>();
    std::shared_ptr<ScriptedDirectoryReader> reader = std::make_shared<ScriptedDirectoryReader>();
    std::shared_ptr<SpaceMapViewAccess> access = std::make_shared<SpaceMapViewAccess>();
    std::shared_ptr<SpaceMapViewSettings> settings = std::make_shared<SpaceMapViewSettings>();
    DiskWorkCoordinator coordinator;
    // The host's remover when empty.
    std::shared_ptr<UserSelectedFileTrashService> trashService;
    int reviewsMade = 0;
    std::unique_ptr<VevirOduzToolViewModel> viewModel;

    SpaceMapRemovalDisk()
    {
        volumes->volume.displayName = QStringLiteral("Data");
        volumes->volume.mountURL = QUrl::fromLocalFile(files.rootPath());
        volumes->volume.scanURL = QUrl::fromLocalFile(files.rootPath());
    }

    ~SpaceMapRemovalDisk()
    {
        viewModel.reset();
        // Workers still running use the clock, the turn, the reader and the stores.
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
    }

    void setRunning(RunningApplicationInstances instances)
    {
        const std::lock_guard guard(runningLock_);
        running_ = std::move(instances);
    }

    VevirOduzToolViewModel& make()
    {
        VevirOduzToolViewModel::Environment environment;
        environment.makeScanner = [this] { return scanner; };
        environment.volumeProvider = volumes;
        environment.directoryReader = reader;
        environment.fullDiskAccessChecker = access;
        environment.settingsOpener = settings;
        environment.snapshotStore = relaunchedSnapshots ? &*relaunchedSnapshots : &snapshots;
        environment.mapCache = &mapCache;
        environment.activityCenter = &activity;
        environment.clock = &clock;
        environment.homeFolder = files.homePath();
        environment.diskWork = &coordinator;
        environment.runningApplications = [this] { return running(); };
        environment.makeAppReview = [this] { return makeReview(); };
        environment.trashService = trashService;
        viewModel =
            std::make_unique<VevirOduzToolViewModel>(inventory, DistributionEdition::direct, std::move(environment));
        return *viewModel;
    }

    // The application quit once its workers ended, and started again on the same files: a new
    // model over a new store of the same folder, which knows nothing of the run before.
    VevirOduzToolViewModel& relaunch()
    {
        viewModel.reset();
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
        relaunchedSnapshots.emplace(
            VevirOduzSnapshotStore::Folders{maps.filePath(QStringLiteral("maps")), std::nullopt});
        return make();
    }

    // Each test's own uninstaller, as the page would build one: no list of its own, the disk's
    // standard places, moving to the home's Trash.
    std::shared_ptr<AppUninstallerViewModel> makeReview()
    {
        ++reviewsMade;
        AppUninstallerEnvironment environment;
        environment.clock = &uninstallerClock;
        environment.lastUse = std::make_shared<SpaceMapNeverOpened>();
        environment.sizeCache = std::make_shared<ApplicationSizeCache>(nullptr);
        environment.system = SystemLocations::underRoot(files.rootPath());
        environment.home = files.homePath();
        environment.coordinator = &coordinator;
        environment.runningApplications = [this] { return running(); };
        environment.signatures = std::make_shared<FakeCodeSignatures>();
        auto mover = std::make_shared<ApplicationTrashMover>(
            std::make_shared<FreedesktopTrash>(QFile::encodeName(trashPath()).toStdString()),
            SystemLocations::underRoot(files.rootPath()));
        return std::make_shared<AppUninstallerViewModel>(
            DistributionEdition::direct, std::nullopt, nullptr,
            [mover](const ApplicationFileCandidate& candidate) { return mover->moveItemToTrash(candidate); },
            ListReload::never, std::move(environment));
    }

    QString trashPath() const { return files.path(QStringLiteral(".local/share/Trash")); }
    QString inTrash(const QString& name) const { return trashPath() + QStringLiteral("/files/") + name; }

    // Scans with the engine handing the map over through the session cache and completing.
    void completeScan(const VevirOduzMapHandle& map)
    {
        VevirOduzToolViewModel& model = *viewModel;
        model.startScan();
        VevirOduzScanEventQueue& events = scanner->last();
        events.publishMap(mapCache, map.scanIdentifier(), map);
        events.send(VevirOduzScanEvent::snapshot(map.scanIdentifier()));
        VevirOduzScanResult result;
        result.scanIdentifier = map.scanIdentifier();
        result.volume = volumes->volume;
        result.completedAt = clock.now();
        events.send(VevirOduzScanEvent::completed(result));
        ASSERT_TRUE(waitUntil([&] {
            return model.stateCase() == VevirOduzToolViewModel::State::completed && !model.isLoadingDirectory();
        }));
    }

    // Shows the folder and waits for its listing from the disk.
    void show(const QString& relativePath)
    {
        viewModel->openDirectory(relativePath);
        ASSERT_EQ(viewModel->selectedDirectoryPath(), relativePath);
        ASSERT_TRUE(waitUntil([&] { return !viewModel->isLoadingDirectory(); }));
    }

    // The item of the folder on screen with that name; an empty item when there is none.
    VevirOduzItem shown(const QString& name) const
    {
        for (const VevirOduzItem& item : viewModel->entries()) {
            if (item.displayName == name)
                return item;
        }
        ADD_FAILURE() << "not listed: " << name.toStdString();
        return {};
    }

    bool waitForMove(const QFuture<void>& move) const
    {
        return waitUntil([&] { return move.isFinished(); }) && !viewModel->isMovingItems();
    }

private:
    RunningApplicationInstances running() const
    {
        const std::lock_guard guard(runningLock_);
        return running_;
    }

    mutable std::mutex runningLock_;
    RunningApplicationInstances running_;
};

// The map of a disk: one node per "/"-joined folder path with its measured bytes.
inline VevirOduzMapHandle spaceMapOfFolders(const QList<std::pair<QString, quint64>>& folders)
{
    VevirOduzCompactMapBuilder builder(QStringLiteral("Data"));
    for (const auto& [path, bytes] : folders)
        builder.setMeasuredTotal(bytes, builder.nodeIndex(path.split(QLatin1Char('/'))));
    return builder.finish(QUuid::createUuid());
}

} // namespace corvane::test
