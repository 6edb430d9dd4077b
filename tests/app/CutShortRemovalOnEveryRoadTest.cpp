#include "app/PlantedToolHome.h"
#include "cleanup/CleanupRunFixture.h"
#include "cleanup/execution/CleanupExecutionProgress.h"
#include "cleanup/execution/CleanupExecutionResult.h"
#include "cleanup/execution/InterruptedCleanupRecovery.h"
#include "cleanup/execution/VerifiedDeletionCleanupService.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "cleanup/recovery/SQLiteRemovalJournal.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/InterruptedRemovalSweep.h"
#include "cleanup/removal/RemovalJournal.h"
#include "cleanup/removal/RemovalMode.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/apps/ApplicationBundle.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/FileIdentity.h"
#include "support/AllocatedBytes.h"
#include "support/FakeCodeSignatures.h"
#include "tools/aiclutter/AIClutterCleaner.h"
#include "tools/aiclutter/AIClutterItem.h"
#include "tools/applications/ApplicationInspectionService.h"
#include "tools/applications/ApplicationTrashMover.h"
#include "tools/applications/ApplicationUninstallAdvisoryCollector.h"
#include "tools/applications/ApplicationUninstallPlan.h"
#include "tools/applications/InstalledApplicationInventoryService.h"
#include "tools/applications/InstalledApplicationMetadataResolver.h"
#include "tools/applications/InstalledApplicationOwnershipIndex.h"
#include "tools/applications/SafeApplicationUninstallExecutor.h"
#include "tools/developercleanup/StagingDeveloperFolderCleanupService.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/leftovers/ApplicationLeftoverScanService.h"
#include "tools/leftovers/LeftoverRemoval.h"
#include "tools/smartscan/chatmedia/ChatMediaCleaner.h"
#include "tools/smartscan/chatmedia/ChatMediaTestSupport.h"
#include "tools/uninstaller/ApplicationRemovalRun.h"
#include "ui/remove/LFRemovalMethod.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane {

void PrintTo(const InterruptedRemovalSweep::CutShortRemovals& removed, std::ostream* out)
{
    *out << removed.movedToTrash << " moved (" << removed.movedToTrashBytes << " bytes), " << removed.deleted
         << " deleted (" << removed.deletedBytes << " bytes)";
}

namespace {
// Its own names: a unity batch holds the other removal tables too.
namespace cutshort {

using CutShort = InterruptedRemovalSweep::CutShortRemovals;

constexpr int stoppedExit = 7;

FileIdentity identityOf(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return FileIdentity{status.st_dev, status.st_ino};
}

// The recovery database's journal, ending the process at once, without unwinding, as the act
// numbered `stopAt` (from 1) has been written down and before any of it is done.
class StoppingJournal final : public RemovalJournal {
public:
    StoppingJournal(std::shared_ptr<RemovalJournal> inner, int stopAt)
        : inner_(std::move(inner))
        , stopAt_(stopAt)
    {
    }

    void refuseUnlessRecording() const override { inner_->refuseUnlessRecording(); }
    qint64 beginRun() override { return inner_->beginRun(); }
    void endRun(qint64 run) override { inner_->endRun(run); }
    qint64 beginTrashMove(const std::string& trashFolder, const std::string& nameInTrash,
                          const std::string& originalPath, const FileIdentity& identity, qint64 run,
                          qint64 countedBytes) override
    {
        return begun(inner_->beginTrashMove(trashFolder, nameInTrash, originalPath, identity, run, countedBytes));
    }
    void renameTrashMove(qint64 id, const std::string& nameInTrash) override
    {
        inner_->renameTrashMove(id, nameInTrash);
    }
    qint64 beginStaging(const std::string& folderPath, const std::string& stagingName, const std::string& originalName,
                        const FileIdentity& identity, qint64 run, qint64 countedBytes) override
    {
        return begun(inner_->beginStaging(folderPath, stagingName, originalName, identity, run, countedBytes));
    }
    qint64 beginGathering(const std::string& folderPath, const std::string& name, const std::string& placePath,
                          const FileIdentity& identity, qint64 run, qint64 countedBytes) override
    {
        return begun(inner_->beginGathering(folderPath, name, placePath, identity, run, countedBytes));
    }
    std::vector<qint64> beginUnlinks(const std::vector<PlannedUnlink>& files, qint64 run) override
    {
        std::vector<qint64> ids = inner_->beginUnlinks(files, run);
        begun(0);
        return ids;
    }
    void commitStaging(qint64 id) override { inner_->commitStaging(id); }
    void finish(qint64 id) override { inner_->finish(id); }
    void forgetFinished() override { inner_->forgetFinished(); }
    std::vector<RemovalInProgress> leftByEarlierLaunches() override { return inner_->leftByEarlierLaunches(); }
    void forget(qint64 id) override { inner_->forget(id); }
    void forgetNow(const std::vector<qint64>& ids) override { inner_->forgetNow(ids); }

private:
    qint64 begun(qint64 id)
    {
        if (++acts_ == stopAt_)
            ::_exit(stoppedExit);
        return id;
    }

    std::shared_ptr<RemovalJournal> inner_;
    int stopAt_;
    int acts_ = 0;
};

// One road's removal over planted items: what it runs, and what the next launch must count of
// a run stopped as the act `stopAt` began (0: the road ends the process itself).
struct Planted {
    std::function<void()> remove;
    int stopAt = 0;
    CutShort counted;
    QStringList inFlight; // still where it was: the act on it never got going
    QStringList removed; // gone from where it was
    // The launch's finishing of interrupted verified cleanups, before the sweep; what it counts.
    std::function<CutShort()> recoverCleanups;
    // Read after the kill, for a road whose stopping point its own records tell.
    std::function<void(Planted&)> afterKill;
};

struct Road {
    const char* name;
    std::function<Planted(test::PlantedToolHome&)> plant;
};

QString plantFile(test::PlantedToolHome& home, const QString& relative, int index)
{
    return home.junk.home.addFile(relative, 4096 * index, test::HomeFixture::Allocation::Real);
}

// Two old logs, which the junk engine unlinks on its native road, and three files in the desktop
// Trash, which its fallback road deletes one at a time after them: System Junk's clean and
// Smart Scan's junk step both hand the ticked items to this clean. Killed as the second Trash
// file's deletion began.
Planted junkClean(test::PlantedToolHome& home)
{
    QList<JunkCleanupItem> items;
    Planted planted;
    for (int index = 1; index <= 2; ++index) {
        const QString path = home.junk.oldFile(QStringLiteral("Library/Logs/old-%1.log").arg(index), 4096 * index);
        items.append(home.junk.itemFor(path));
        planted.removed.append(path);
    }
    for (int index = 1; index <= 3; ++index) {
        const QString path = plantFile(home, QStringLiteral(".local/share/Trash/files/junk-%1.bin").arg(index), index);
        items.append(home.junk.itemFor(path));
        (index == 1 ? planted.removed : planted.inFlight).append(path);
    }
    planted.remove = [&home, items] { (void)home.junk.service().clean(items, {}); };
    planted.stopAt = 3; // the native road's files, then each Trash file
    planted.counted = {0, 0, 3, items[0].reclaimableBytes() + items[1].reclaimableBytes() + items[2].allocatedSize};
    return planted;
}

Planted aiClutterClean(test::PlantedToolHome& home, LFRemovalMethod method)
{
    QList<AIClutterItem> items;
    Planted planted;
    for (int index = 1; index <= 3; ++index) {
        const QString path = plantFile(home, QStringLiteral("Library/Logs/Claude/session-%1.log").arg(index), index);
        AIClutterItem item;
        item.id = QStringLiteral("log-%1").arg(index);
        item.urls = {path};
        item.bytes = test::allocatedSizeOf(path);
        item.locationBytes = {item.bytes};
        item.locationIdentities = {identityOf(path)};
        items.append(item);
        (index < 3 ? planted.removed : planted.inFlight).append(path);
    }
    const QString homePath = home.home();
    planted.remove = [homePath, items, method] {
        AIClutterCleaner cleaner;
        cleaner.home = homePath;
        cleaner.remove = AIClutterCleaner::fileManagerRemove();
        (void)cleaner.clean(items, method);
    };
    planted.stopAt = 3;
    const qint64 bytes = items[0].bytes + items[1].bytes;
    planted.counted = method == LFRemovalMethod::moveToTrash ? CutShort{2, bytes, 0, 0} : CutShort{0, 0, 2, bytes};
    return planted;
}

// The data of a removed app in three places of the Library, found by the page's own scan.
Planted appLeftovers(test::PlantedToolHome& home, RemovalMode mode)
{
    plantFile(home, QStringLiteral("Library/Application Support/com.acme.gone/state.json"), 1);
    plantFile(home, QStringLiteral("Library/Caches/com.acme.gone/cache.db"), 2);
    plantFile(home, QStringLiteral("Library/Saved Application State/com.acme.gone.savedState/window.data"), 3);
    auto service =
        std::make_shared<ApplicationLeftoverScanService>(ApplicationLeftoverScanService::standard(home.home()));
    service->installedApplicationSnapshot = [](bool, const ApplicationDiscoveryProgress&, std::stop_token) {
        return InstalledApplicationIdentitySnapshot{};
    };
    service->registeredApplicationURL = [](const QString&) { return std::optional<QString>(); };
    service->readApplicationGroups = {};
    const QList<AppLeftoverFinding> findings = service->scanLeftovers().findings;
    QList<OwnedApplicationItem> items;
    for (const AppLeftoverFinding& finding : findings)
        items += finding.items;
    if (items.size() != 3)
        throw std::runtime_error("the scan found " + std::to_string(items.size()) + " leftovers");

    Planted planted;
    planted.remove = [service, findings, items, mode] {
        DiskWorkCoordinator diskWork;
        LeftoverRemovalEnvironment environment;
        environment.diskWork = &diskWork;
        (void)removeAppLeftovers(items, findings, mode, *service, service->libraryRoot, {}, environment);
    };
    QList<OwnedApplicationItem> ordered = items;
    std::stable_sort(ordered.begin(), ordered.end(), precedesInRemovalOrder);
    const auto bytes = [&](int index) { return ordered[index].candidate.allocatedSize; };
    if (mode == RemovalMode::moveToTrash) {
        // Killed as the third move began.
        planted.stopAt = 3;
        planted.counted = {2, bytes(0) + bytes(1), 0, 0};
        planted.removed = {ordered[0].candidate.url, ordered[1].candidate.url};
        planted.inFlight = {ordered[2].candidate.url};
    } else {
        // All three moved, the first deleted from the Trash, killed as the second's deletion
        // began: that one and the third are in the Trash, each counted once.
        planted.stopAt = 5;
        planted.counted = {2, bytes(1) + bytes(2), 1, bytes(0)};
        planted.removed = {ordered[0].candidate.url, ordered[1].candidate.url, ordered[2].candidate.url};
    }
    return planted;
}

// An app with its preferences and caches, all ticked, removed by App Uninstaller's run as its
// page starts it (Space Map's app removal starts the same run for each ticked app). The bundle
// goes last.
Planted appUninstaller(test::PlantedToolHome& home, bool permanently)
{
    test::HomeFixture& disk = home.junk.home;
    const QString bundle = disk.addApplication(
        {.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    plantFile(home, QStringLiteral("Library/Preferences/com.example.viewer.plist"), 1);
    plantFile(home, QStringLiteral("Library/Caches/com.example.viewer/data"), 2);
    const auto signatures = std::make_shared<test::FakeCodeSignatures>();
    const std::optional<ApplicationBundle> opened = ApplicationBundle::open(bundle);
    const std::optional<InstalledApplicationDescriptor> application = opened
        ? InstalledApplicationMetadataResolver(signatures).resolve(bundle, *opened, QStringLiteral("Viewer"), false)
        : std::nullopt;
    if (!application)
        throw std::runtime_error("the planted app cannot be read");
    const SystemLocations system = SystemLocations::underRoot(disk.rootPath());
    const auto inspection = std::make_shared<const ApplicationInspectionService>(
        home.home(), ApplicationUninstallAdvisoryCollector::make(home.home(), system));
    const ApplicationFootprint footprint = inspection->inspect(*application, RelatedDataScope::withLibraryData,
                                                               InstalledApplicationOwnershipIndex({*application}), {});
    QSet<QString> ticked;
    for (const OwnedApplicationItem& item : footprint.items)
        ticked.insert(item.id());
    const ApplicationUninstallPlan plan =
        ApplicationUninstallPlan::make(footprint, ticked, QDateTime::currentDateTime(), system);
    if (plan.items.size() < 3)
        throw std::runtime_error("the plan holds " + std::to_string(plan.items.size()) + " items");

    Planted planted;
    const QString homePath = home.home();
    const QString applications = disk.applicationsPath();
    const QString library = disk.libraryPath();
    planted.remove = [=] {
        auto clock = std::make_shared<ManualClock>();
        ApplicationRemovalRun::Host host{
            [] { return RunningApplicationInstances{}; },
            QStringLiteral("app.corvane.tests"),
            clock.get(),
            signatures,
            [](const InstalledApplicationInventoryService&,
               const std::function<void(const InstalledApplicationSummary&)>&) {
                return QList<InstalledApplicationSummary>{};
            },
            InstalledApplicationInventoryService::make({applications}, library, RelatedDataScope::withLibraryData),
            inspection,
            ApplicationTrashMover::homeTrashMove(),
            homePath};
        ApplicationRemovalRun::Callbacks callbacks;
        callbacks.checked = [](const ApplicationUninstallPlan&) {};
        callbacks.leftInPlace = [](const OwnedApplicationItem&, std::exception_ptr) {};
        callbacks.progress = [](int) {};
        const ApplicationRemovalOutcome outcome = ApplicationRemovalRun(host).run(
            plan, footprint.items, permanently, RelatedDataScope::withLibraryData, callbacks, {});
        if (!outcome.receipt)
            throw std::runtime_error(outcome.failure.toStdString());
    };
    QList<OwnedApplicationItem> ordered = plan.items;
    std::stable_sort(ordered.begin(), ordered.end(), precedesInRemovalOrder);
    const qsizetype count = ordered.size();
    const auto bytes = [&](qsizetype index) { return ordered[index].candidate.allocatedSize; };
    if (!permanently) {
        // Killed as the second move began: the app is still installed, the first item in the Trash.
        planted.stopAt = 2;
        planted.counted = {1, bytes(0), 0, 0};
        planted.removed = {ordered[0].candidate.url};
        planted.inFlight = {ordered[1].candidate.url, bundle};
    } else {
        // Everything moved, the first item deleted from the Trash, killed as the second's
        // deletion began: each item counted once, the first as deleted, the rest as in the Trash.
        planted.stopAt = static_cast<int>(count) + 2;
        qint64 inTrash = 0;
        for (qsizetype index = 1; index < count; ++index)
            inTrash += bytes(index);
        planted.counted = {static_cast<int>(count) - 1, inTrash, 1, bytes(0)};
        for (const OwnedApplicationItem& item : ordered)
            planted.removed.append(item.candidate.url);
    }
    return planted;
}

// Five files of a developer cache cleaned by the verified road (Developer Files' verified stage
// and Smart Scan's developer step), ended at its report after the third file: what its records
// hold as deleted with the receipt is what its page would count, and the launch's finishing of
// interrupted cleanups counts it.
Planted verifiedCleanup(test::PlantedToolHome& home)
{
    const QString application = home.dir.filePath(QStringLiteral("verified"));
    auto fixture = std::make_shared<test::CleanupRunFixture>(SQLiteRecoveryVaultStore::open(application));
    for (int index = 1; index <= 5; ++index)
        fixture->addFile(QStringLiteral("Caches/item-%1.bin").arg(index), QByteArray(1000 * index, 'v'));
    fixture->stage();
    fixture->store.reset(); // no connection may cross the fork

    Planted planted;
    planted.remove = [fixture, application] {
        VerifiedDeletionCleanupService service(
            SQLiteRecoveryVaultStore::open(application), std::make_shared<test::ScriptedPreflight>(),
            [] { return QDateTime::currentDateTimeUtc(); }, {}, fixture->roots.access());
        service.execute(fixture->transaction.id, fixture->items, [](const CleanupExecutionProgress& progress) {
            if (progress.completedItemCount == 3)
                ::_exit(stoppedExit);
        });
    };
    for (int index = 4; index <= 5; ++index)
        planted.inFlight.append(fixture->home.filePath(QStringLiteral("Caches/item-%1.bin").arg(index)));
    planted.afterKill = [fixture, application](Planted& killed) {
        const auto store = SQLiteRecoveryVaultStore::open(application);
        for (const RecoveryVaultItemRecord& item : store->items(fixture->transaction.id)) {
            if (item.restorationState != RecoveryVaultItemState::deleted)
                continue;
            ++killed.counted.deleted;
            killed.counted.deletedBytes += item.allocatedSize;
            killed.removed.append(fixture->home.filePath(item.originalRelativePath));
        }
    };
    planted.recoverCleanups = [fixture, application] {
        const auto store = SQLiteRecoveryVaultStore::open(application);
        return InterruptedCleanupRecovery(
                   [fixture](const QUuid& identifier) {
                       return identifier == fixture->root.id ? std::optional<AuthorizedScanRoot>(fixture->root)
                                                             : std::nullopt;
                   },
                   fixture->roots.access())
            .recover(*store);
    };
    return planted;
}

// Three build folders of Xcode's derived data, each a place of the developer folder clean
// (Developer Files' and Smart Scan's), whose items are moved aside into the app's staging
// folder place by place and then deleted there. Killed as the third place began: the first two
// count with the bytes the page counts for them, the third stays.
Planted developerFolderClean(test::PlantedToolHome& home)
{
    QList<DeveloperCleanupBreakdown> breakdowns;
    Planted planted;
    for (int index = 1; index <= 3; ++index) {
        const QString place = QStringLiteral("Library/Developer/Xcode/DerivedData/Project%1-abc").arg(index);
        for (const char* part : {"Build/a.o", "Index/b.idx"})
            plantFile(home, place + u'/' + QLatin1String(part), index);
        DeveloperCleanupBreakdown breakdown;
        breakdown.id = place;
        breakdown.relativePathPrefix = place;
        breakdown.bytes = 10000 * index;
        breakdowns.append(breakdown);
        (index < 3 ? planted.removed : planted.inFlight).append(home.home() + u'/' + place + QStringLiteral("/Build"));
    }
    const DeveloperFolderCleanupService::Settings settings{
        home.home(), home.dir.filePath(QStringLiteral("cache/Removing")), 2,
        [] { return std::optional<QSet<QString>>(QSet<QString>()); }};
    planted.remove = [settings, breakdowns] {
        (void)StagingDeveloperFolderCleanupService(settings).cleanNow(DeveloperFolderCleanupService::folderCategories(),
                                                                      {}, breakdowns, {});
    };
    planted.stopAt = 3;
    // The page counts what a place holds as it goes, not the scan's figure.
    const QString derived = home.home() + QStringLiteral("/Library/Developer/Xcode/DerivedData/");
    planted.counted = {
        0, 0, 2,
        test::allocatedTreeBytes({derived + QStringLiteral("Project1-abc"), derived + QStringLiteral("Project2-abc")})};
    return planted;
}

// A download cache, one place of the developer folder clean whose three files move aside one by
// one into the place's own folder of the batch. Killed as the third began to move: the two
// moved aside are the ticked place going, deleted and counted once with what they held; the
// third stays where it was.
Planted developerPlaceKilledMidMove(test::PlantedToolHome& home)
{
    auto bytes = std::make_shared<std::map<QString, qint64>>();
    for (int index = 1; index <= 3; ++index) {
        const QString path = plantFile(home, QStringLiteral(".cache/yarn/package-%1.tgz").arg(index), index);
        bytes->emplace(path, test::allocatedSizeOf(path));
    }
    const DeveloperFolderCleanupService::Settings settings{
        home.home(), home.dir.filePath(QStringLiteral("cache/Removing")), 2,
        [] { return std::optional<QSet<QString>>(QSet<QString>()); }};
    Planted planted;
    planted.remove = [settings] {
        StagingDeveloperFolderCleanupService::Environment environment;
        environment.rename = [moves = 0](int from, const char* fromName, int to, const char* toName) mutable {
            if (++moves == 3)
                ::_exit(stoppedExit);
            return ::renameat(from, fromName, to, toName);
        };
        (void)StagingDeveloperFolderCleanupService(settings, environment)
            .cleanNow(DeveloperFolderCleanupService::folderCategories(), {}, {}, {});
    };
    // Which two moved is the folder listing's order.
    planted.afterKill = [bytes](Planted& killed) {
        killed.counted.deleted = 1;
        for (const auto& [path, size] : *bytes) {
            if (test::exists(path)) {
                killed.inFlight.append(path);
                continue;
            }
            killed.removed.append(path);
            killed.counted.deletedBytes += size;
        }
        EXPECT_EQ(killed.removed.size(), 2) << "two of the place's files moved aside before the kill";
    };
    return planted;
}

// Old Telegram media of two accounts, deleted by Smart Scan's chat media step one folder after
// the other; killed as the second folder's files were written down, none of them deleted yet.
Planted chatMedia(test::PlantedToolHome&)
{
    auto telegram = std::make_shared<test::TelegramHome>();
    auto bytes = std::make_shared<std::map<QString, qint64>>();
    for (const QString& account : {QStringLiteral("account-1"), QStringLiteral("account-2")}) {
        for (int index = 1; index <= 2; ++index) {
            const QString path = telegram->addMedia(QStringLiteral("telegram-cloud-%1").arg(index), 40, 5000 * index,
                                                    test::TelegramHome::media(account));
            bytes->emplace(path, test::blockBytes(path));
        }
    }
    Planted planted;
    planted.remove = [telegram] {
        (void)ChatMediaCleaner::clean({ChatMediaAge::old}, telegram->scanner(), ChatMediaCleaner::Blocking::none);
    };
    planted.stopAt = 2;
    planted.afterKill = [telegram, bytes](Planted& killed) {
        for (const auto& [path, size] : *bytes) {
            if (test::exists(path)) {
                killed.inFlight.append(path);
                continue;
            }
            killed.removed.append(path);
            ++killed.counted.deleted;
            killed.counted.deletedBytes += size;
        }
        EXPECT_EQ(killed.removed.size(), 2) << "one account's media went before the kill";
    };
    return planted;
}

// Runs the road in a child that records in the recovery database at `application` and is
// ended at the planted step. The child's exit status.
int runInChild(const Planted& planted, const QString& application)
{
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            const auto journal = std::make_shared<StoppingJournal>(
                std::make_shared<SQLiteRemovalJournal>(SQLiteRecoveryVaultStore::open(application)), planted.stopAt);
            installRemovalJournal(journal);
            planted.remove();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The next launch: interrupted cleanups ended, the store opened again and the sweep run over
// what the child left; the two counts told together, as the launch tells them.
CutShort nextLaunch(const Planted& planted, const QString& application)
{
    const CutShort cleanups = planted.recoverCleanups ? planted.recoverCleanups() : CutShort{};
    CutShort counted = InterruptedRemovalSweep::sweep(
                           std::make_shared<SQLiteRemovalJournal>(SQLiteRecoveryVaultStore::open(application)))
                           .cutShort;
    counted.deleted += cleanups.deleted;
    counted.deletedBytes += cleanups.deletedBytes;
    return counted;
}

TEST(CutShortRemoval, EveryRoadCountsOnceWhatAKilledRunHadRemovedAndNothingOfTheItemInFlight)
{
    const Road roads[] = {
        {"System Junk's clean and Smart Scan's junk step", junkClean},
        {"AI Clutter's clean to the Trash",
         [](test::PlantedToolHome& home) { return aiClutterClean(home, LFRemovalMethod::moveToTrash); }},
        {"AI Clutter's clean, deleting",
         [](test::PlantedToolHome& home) { return aiClutterClean(home, LFRemovalMethod::deletePermanently); }},
        {"App Leftovers to the Trash",
         [](test::PlantedToolHome& home) { return appLeftovers(home, RemovalMode::moveToTrash); }},
        {"App Leftovers, deleting from the Trash",
         [](test::PlantedToolHome& home) { return appLeftovers(home, RemovalMode::deletePermanently); }},
        {"App Uninstaller to the Trash", [](test::PlantedToolHome& home) { return appUninstaller(home, false); }},
        {"App Uninstaller, deleting from the Trash",
         [](test::PlantedToolHome& home) { return appUninstaller(home, true); }},
        {"the verified road", verifiedCleanup},
        {"the developer folder clean", developerFolderClean},
        {"the developer folder clean, killed amid a place's moves", developerPlaceKilledMidMove},
        {"Smart Scan's chat media step", chatMedia},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        test::PlantedToolHome home;
        const QString application = home.dir.filePath(QStringLiteral("recovery"));
        Planted planted = road.plant(home);

        ASSERT_EQ(runInChild(planted, application), stoppedExit);
        if (planted.afterKill)
            planted.afterKill(planted);
        ASSERT_NE(planted.counted, CutShort{});
        const CutShort first = nextLaunch(planted, application);
        const CutShort second = nextLaunch(planted, application);

        EXPECT_EQ(first, planted.counted);
        EXPECT_EQ(second, CutShort{});
        for (const QString& path : planted.inFlight)
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        for (const QString& path : planted.removed)
            EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
    }
}

} // namespace cutshort
} // namespace
} // namespace corvane
