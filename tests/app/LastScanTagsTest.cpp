// Every tool's start page tags its last check: "never checked" before any, what the check found
// and how long ago after one, kept true as the minutes pass and at the next launch, and "never
// checked" again when the stored date is not a date. The folder's spoken label reads the tag too.

#include "access/AuthorizedScanRootBuiltIns.h"
#include "access/FullDiskAccessChecking.h"
#include "app/AppDependencies.h"
#include "app/QuietInstallers.h"
#include "app/shell/LastScanLedger.h"
#include "app/shell/ToolModels.h"
#include "cleanup/StandardizedPath.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "support/FakeMaintenanceHelperManager.h"
#include "support/FeedingScreenshotScanner.h"
#include "support/ManualMotionClock.h"
#include "support/QStringPrinting.h"
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/aiclutter/AIClutterItem.h"
#include "tools/aiclutter/view/AIClutterIdleTag.h"
#include "tools/aiclutter/view/AIClutterPageModel.h"
#include "tools/developer/screens/CompilingFolderTag.h"
#include "tools/developer/screens/DeveloperFilesPageModel.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "tools/duplicates/view/DuplicateFinderPageModel.h"
#include "tools/junk/JunkCleanupCategoryResult.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/junk/view/JunkCleanupPageModel.h"
#include "tools/largefiles/LargeOldScriptedStore.h"
#include "tools/largefiles/LocalLargeOldFileTrashService.h"
#include "tools/largefiles/view/LargeOldFilesPageModel.h"
#include "tools/leftovers/view/AppLeftoversPageModel.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/permissions/ApplicationPermissionRevoking.h"
#include "tools/permissions/ApplicationPermissionScanning.h"
#include "tools/permissions/ApplicationPermissionsViewModel.h"
#include "tools/permissions/view/ApplicationPermissionsPageModel.h"
#include "tools/photos/view/SimilarPhotosPageModel.h"
#include "tools/scanning/DeveloperCleanupBreakdown.h"
#include "tools/scanning/FakeScanService.h"
#include "tools/screenshots/ScreenshotScanning.h"
#include "tools/screenshots/view/ScreenshotFinderPageModel.h"
#include "tools/simulators/SimulatorManagementViewModel.h"
#include "tools/smartscan/SmartScanReport.h"
#include "tools/smartscan/SmartScanState.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/startup/BackgroundItemScanning.h"
#include "tools/startup/BackgroundItemsViewModel.h"
#include "tools/startup/LoginItemScanning.h"
#include "tools/startup/LoginItemsViewModel.h"
#include "tools/startup/view/StartupItemsPageModel.h"
#include "tools/updates/ApplicationUpdateDestinationOpening.h"
#include "tools/updates/InstalledAppUpdateScanning.h"
#include "tools/updates/InstalledAppUpdaterViewModel.h"
#include "tools/updates/view/InstalledAppUpdaterPageModel.h"
#include "ui/MinuteTick.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace corvane {
namespace {

using test::waitMs;

// The clock every tool reads, and the wall time a scan lands at.
const QDateTime scannedAt = test::fixedNow;
// Shared by the stored session and the film's record, which belong together only through this id.
const QUuid largeOldSession{0xb0000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

using test::FeedingScreenshotScanner;

// Two apps' grants: three rows, two apps.
class TwoAppsGranted final : public ApplicationPermissionScanning {
public:
    // The client identifier also serves as bundle identifier and display name. Notes holds two of
    // the three grants, so a tag that counted rows would say 3 where "2 apps" is expected.
    QList<ApplicationPermissionRecord> scan(std::stop_token) const override
    {
        QList<ApplicationPermissionRecord> records;
        for (const auto& [kind, app] : {std::pair{ApplicationPermissionKind::camera, "com.example.notes"},
                                        std::pair{ApplicationPermissionKind::microphone, "com.example.notes"},
                                        std::pair{ApplicationPermissionKind::camera, "com.example.call"}}) {
            ApplicationPermissionRecord record;
            record.kind = kind;
            record.clientIdentifier = QString::fromLatin1(app);
            record.bundleIdentifier = record.clientIdentifier;
            record.displayName = record.clientIdentifier;
            records.append(record);
        }
        return records;
    }
};

// Takes nothing back on the real system. It returns without an error, which lets a revocation run
// through to its Completed state.
class NoReset final : public ApplicationPermissionRevoking {
public:
    void reset(const QList<ApplicationPermissionRecord>&, std::stop_token) const override {}
};

// Says yes at every call, so the permissions check doesn't depend on what the machine running the
// tests allows.
class Granted final : public FullDiskAccessChecking {
public:
    bool hasFullDiskAccess() const override { return true; }
};

// A check that finds nothing newer, made at the clock's time.
class NothingNewer final : public InstalledAppUpdateScanning {
public:
    // Keeps a reference and no copy, so the clock must outlive the scanner. LastScanHost declares
    // its clock ahead of the tools that hold this object.
    explicit NothingNewer(const Clock& clock)
        : clock_(clock)
    {
    }
    using InstalledAppUpdateScanning::scan;
    InstalledAppUpdateScanResult scan(const Progress&, std::stop_token) const override
    {
        InstalledAppUpdateScanResult result;
        result.inspectedApplicationCount = 3;
        // Stamped from the test's clock, so moving that clock by 20 minutes makes this check 20
        // minutes old.
        result.checkedAt = clock_.now();
        return result;
    }

private:
    const Clock& clock_;
};

// Two apps that open at login, and no helpers.
class TwoLoginItems final : public LoginItemScanning {
public:
    // The removal cases further down announce these same paths, so a path changed here has to be
    // changed there too.
    QList<LoginItemRecord> scan(std::stop_token) const override
    {
        return {{QUrl::fromLocalFile(QStringLiteral("/Applications/Notes.app")), QStringLiteral("Notes"),
                 QStringLiteral("com.example.notes")},
                {QUrl::fromLocalFile(QStringLiteral("/Applications/Call.app")), QStringLiteral("Call"),
                 QStringLiteral("com.example.call")}};
    }
};

// Finds none, so the Startup Items figure comes from the login items alone.
class NoHelpers final : public BackgroundItemScanning {
public:
    QList<BackgroundItemRecord> scan(std::stop_token) const override { return {}; }
};

// Keeps the updates page from opening anything on the machine that runs the tests.
class NowhereToOpen final : public ApplicationUpdateDestinationOpening {
public:
    bool openAppStoreUpdatesPage() const override { return false; }
    void openApplication(const QString&) const override {}
    bool openStorePage(const InstalledAppUpdateCandidate&) const override { return false; }
};

// The whole set of tools over fakes that find a known amount, on one clock and one settings file,
// launched again as often as the test likes.
class LastScanHost {
public:
    // Fills the inventory once, for all launches, because the store outlives the tools. The film
    // is what Large & Old Files shows after its scan, since the scan itself reports no findings.
    LastScanHost()
    {
        store->setSessions({test::sessionOf(largeOldSession)});
        store->setRecords(largeOldSession, {test::curated(QStringLiteral("film"), largeOldSession)});
    }

    // Goes in order: the page and the tools first, then the background work still running, then
    // the events that work has posted. All of it happens in the body, while the clock, the folder
    // and the settings still exist.
    ~LastScanHost()
    {
        quit();
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
    }

    // Quits, once the turn a scan held is given back, and starts again.
    void launch()
    {
        // The old tools have to be gone before new ones read the settings and records they left.
        // The page goes with them, so a test must open it again before it asks for the tag.
        quit();
        tools = std::make_unique<ToolModels>(setup());
    }

    // Read by property name, because the pages share no type but QObject. A page must be open.
    QString tag() const { return page->property("idleTag").toString(); }
    QString recordFolder() const { return dir.filePath(QStringLiteral("Last Scans")); }
    // The tests wait for one file here after a check, which shows that the scan's record has
    // reached the disk.
    QStringList records() const { return QDir(recordFolder()).entryList(QDir::Files); }

    // Starts at the scans' own date, so a check reads "just now" until a test moves the clock.
    ManualClock clock{scannedAt};
    // Declared ahead of the settings, whose path is built from it. The folder lives as long as the
    // host, so what one launch writes the next can read.
    test::TemporaryDirectory dir;
    // Outlives the tools, and so carries the date of the last check from one launch to the next.
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    DiskWorkCoordinator diskWork;
    std::shared_ptr<test::ScriptedInventoryStore> store = std::make_shared<test::ScriptedInventoryStore>();
    AppDependencies dependencies{store, nullptr};
    // The scripted scanners belong to the host and not to a launch, so their counts of scans run
    // on. The checks below compare with the count from before.
    std::shared_ptr<test::FakeScanService> largeOldScanner = std::make_shared<test::FakeScanService>();
    std::shared_ptr<test::FakeScanService> developerScanner = std::make_shared<test::FakeScanService>();
    std::shared_ptr<FeedingScreenshotScanner> screenshotScanner = std::make_shared<FeedingScreenshotScanner>();
    // The hold of Startup Items' scanning page.
    test::ManualMotionClock motion;
    // Null until a Smart Scan starts, which is how a test knows that the run has been asked for.
    // The progress and the result must then be sent with this id.
    QUuid unifiedGeneration;
    std::unique_ptr<ToolModels> tools;
    // Declared after the tools, so it is destroyed before the view models it points to.
    std::unique_ptr<QObject> page;

private:
    void quit()
    {
        // The page points into the tools, so it goes first.
        page.reset();
        tools.reset();
        // A cancelled scan may give back its disk turn a little later. Waiting for that, and for
        // an empty queue, keeps the next launch from starting behind an old scan. Before the first
        // launch there is nothing to wait for.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !diskWork.isOccupied() && diskWork.waiterCount() == 0; }, waitMs));
    }

    ToolModels::Setup setup()
    {
        // Captures a pointer to the host's clock, so every copy of this function follows the clock
        // when a test moves it.
        const auto now = [clock = &clock] { return clock->now(); };
        ToolModels::Setup setup;
        setup.dependencies = &dependencies;
        setup.diskWork = &diskWork;
        setup.defaults = &defaults;
        setup.installers = test::quietInstallers(dir.path());
        // The same folder at every launch, so a relaunch finds the records of the scans before it.
        setup.lastScanRecords = recordFolder();
        // Stands in for the whole unified run: it scans nothing and only notes the id, and the
        // test supplies the report by hand.
        setup.smartScan.unifiedRun = [this](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                            const QUuid& generation) { unifiedGeneration = generation; };

        // Duplicates: one pair of 4 KB files.
        DuplicateFileItem kept;
        kept.id = QStringLiteral("kept");
        // No such file is created. The path matters because the removal cases later announce the
        // copy's path as gone.
        kept.url = QFile::encodeName(dir.filePath(QStringLiteral("home/Documents/a.pdf")));
        kept.displayName = QStringLiteral("a.pdf");
        kept.allocatedSize = 4096;
        DuplicateFileItem copy = kept;
        copy.id = QStringLiteral("copy");
        copy.url = QFile::encodeName(dir.filePath(QStringLiteral("home/Downloads/a.pdf")));
        // Two files of 4,096 bytes, one of which is to be kept, so the tag counts one copy: 4 KB.
        // Once the copy is gone a single file is left, nothing is duplicated and the figure is
        // zero.
        const DuplicateGroup pair{QStringLiteral("4096:ab"), QStringLiteral("4096:ab"), 4096, {kept, copy}};
        // Hands on an empty preparation, since the detector below returns its pair whatever it is
        // given.
        setup.duplicates.scan.prepare =
            [](const QList<AuthorizedScanRoot>&, qint64, const DuplicateCandidatePreparationService::ProgressHandler&,
               const std::stop_token&) { return DuplicateCandidatePreparationService::Preparation{}; };
        // Captures the group by value, because the function is called long after this method has
        // returned.
        setup.duplicates.scan.detect = [pair](const DuplicateCandidatePreparationService::SizeGroups&,
                                              const DuplicateDetectorService::ProgressHandler&,
                                              const std::stop_token&) { return std::vector<DuplicateGroup>{pair}; };
        setup.duplicates.now = now;

        // Similar Photos: two look-alikes of 4 KB, one of which would go.
        PhotoItem first;
        first.id = QStringLiteral("first");
        first.url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("home/Pictures/a.jpg")));
        first.displayName = QStringLiteral("a.jpg");
        first.allocatedSize = 4096;
        // Copied from the first photo, so the two share their size and differ in id and path. One
        // look-alike of 4,096 bytes would go, hence "4 KB".
        PhotoItem second = first;
        second.id = QStringLiteral("second");
        second.url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("home/Pictures/b.jpg")));
        const SimilarPhotoGroup lookalikes{QStringLiteral("pair"), 97, {first, second}};
        setup.similarPhotos.scan.prepare = [](const QList<AuthorizedScanRoot>&,
                                              const PhotoCandidatePreparationService::ProgressHandler&,
                                              const std::stop_token&) {
            PhotoCandidatePreparationService::Preparation prepared;
            // Two blank candidates, to agree with the two photos that the detector reports.
            prepared.candidates.resize(2);
            return prepared;
        };
        setup.similarPhotos.scan.detect = [lookalikes](std::vector<SimilarPhotosService::CandidatePhoto>, int,
                                                       const SimilarPhotosService::ProgressHandler&,
                                                       const std::stop_token&) {
            return std::vector<SimilarPhotoGroup>{lookalikes};
        };
        setup.similarPhotos.scan.statistics = [] { return FingerprintCacheStatistics{}; };
        setup.similarPhotos.now = now;

        // System Junk: two caches of 4 MB.
        setup.junk.scan = [](const std::optional<QString>&, const JunkCleanupService::ScanProgressHandler&,
                             std::stop_token) { return junkFound(); };
        setup.junk.now = now;
        setup.junk.clean = [](const QList<JunkCleanupItem>& items, const JunkCleanupService::CleanProgressHandler&,
                              std::stop_token) {
            // Marks each item as deleted with its own bytes and touches no file. Cleaning one of
            // the two caches therefore takes 4 MB off the tag's 8 MB.
            JunkCleanupReceipt receipt;
            for (const JunkCleanupItem& item : items)
                receipt.outcomes.append(
                    {item.id, JunkCleanupOutcomeDisposition::deleted, item.reclaimableBytes(), QString()});
            return receipt;
        };

        // App Leftovers: one gone app's 3 MB.
        setup.appLeftovers.scan = [](const ApplicationLeftoverScanService&, const AppLeftoverScanProgressHandler&,
                                     std::stop_token) {
            OwnedApplicationItem place;
            place.candidate.id = QStringLiteral("cache");
            place.candidate.url = QStringLiteral("/L/Caches/com.example.gone");
            place.candidate.allocatedSize = 3'000'000;
            AppLeftoverScanResult result;
            // One app with one place, so the loss of that place takes the figure from 3 MB
            // straight to zero.
            result.findings = {
                AppLeftoverFinding{QStringLiteral("com.example.gone"), QStringLiteral("Gone"), {place}, {}, true}};
            return result;
        };
        setup.appLeftovers.now = now;

        // Large & Old Files: the scan writes nothing; the inventory holds one film of 60 MB.
        setup.largeOldFiles.makeScanService =
            [scanner = largeOldScanner](const AuthorizedScanRoot&, const QList<AuthorizedScanRoot>&,
                                        const std::shared_ptr<FileInventoryStore>&) { return scanner; };
        setup.largeOldFilesClock = &clock;

        // Screenshots: fed by the test.
        setup.screenshotScanner = screenshotScanner;
        setup.screenshots.clock = &clock;

        // The scanner, the revoker, the access check and the clock. This clock also times how long
        // the scanning page stays up, so the check has to move it on by hand.
        setup.applicationPermissions = {std::make_shared<TwoAppsGranted>(), std::make_shared<NoReset>(),
                                        std::make_shared<Granted>(), &clock};
        setup.appUpdater = {std::make_shared<NothingNewer>(clock), std::make_shared<NowhereToOpen>()};
        setup.loginItemScanner = std::make_shared<TwoLoginItems>();
        setup.backgroundItemScanner = std::make_shared<NoHelpers>();
        setup.maintenanceHelperManager =
            std::make_shared<test::FakeMaintenanceHelperManager>(MaintenanceHelperStatus::enabled);

        // AI Clutter: three caches of 2 MB.
        setup.aiClutter.home = dir.path();
        // No AI tool counts as open, whatever is running on the machine.
        setup.aiClutter.openTools = [] { return QSet<AITool>(); };
        // Takes the folder's path by value, as the function is kept by the tools after this method
        // is done.
        setup.aiClutter.runScan = [home = dir.path()](const AIClutterScanner&, const AIClutterScanner::Progress&,
                                                      std::stop_token) {
            QList<AIClutterItem> found;
            for (const char* key : {"a", "b", "c"}) {
                AIClutterItem item;
                item.id = aiClutterItemIdentifier(AITool::cursor, AIClutterKind::caches, QString::fromLatin1(key));
                // The removal cases name these paths as "gone/a" below the same folder, so the two
                // spellings have to agree.
                item.urls = {home + QStringLiteral("/gone/") + QString::fromLatin1(key)};
                item.locationIdentities = {FileIdentity{}};
                // Three of these make the tag's 6 MB, and 4 MB are left when one goes. The figures
                // are decimal: 2,000,000 bytes are shown as 2 MB.
                item.bytes = 2'000'000;
                found.append(item);
            }
            return found;
        };
        return setup;
    }

public:
    // Static and shared, so System Junk's own scan and the junk module of a Smart Scan find the
    // same thing: two caches of 4,000,000 bytes, which is 8 MB. One of the removal cases names
    // "/nowhere/a" from here.
    static JunkCleanupScanResult junkFound()
    {
        QList<JunkCleanupItem> items;
        for (const char* name : {"a", "b"}) {
            JunkCleanupItem item;
            item.id = QString::fromLatin1(name);
            item.url = QStringLiteral("/nowhere/") + item.id;
            item.allocatedSize = 4'000'000;
            items.append(item);
        }
        return JunkCleanupScanResult({JunkCleanupCategoryResult(JunkCleanupCategory::applicationCaches, items)}, 2, 0,
                                     scannedAt);
    }
};

// One tool's start page: its page model over the window's view model, one completed check by its
// fakes, what the tag then says beside the day phrase, the key of the stored date and the folder
// its page draws.
struct StartPageCase {
    const char* tool;
    // Returns the page instead of storing it. The caller puts it into the host, where the next
    // launch drops it.
    std::function<std::unique_ptr<QObject>(LastScanHost&)> open;
    // Runs one check to its end. The bodies use ASSERT, which leaves only the lambda, so callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    std::function<void(LastScanHost&)> check;
    // Builds the whole tag from the day phrase, because the wording differs: most tools put a
    // figure in front, while Updates says "checked" and the time.
    std::function<QString(const QString& when)> tagged;
    // The settings key of the check's date, which the tests read to see that the date is kept and
    // overwrite to spoil it.
    QString dateKey;
    const char* folderModule;
    const char* folderType;
};

// GoogleTest finds this overload by the argument's namespace and prints the tool's name for a
// failed case instead of its raw bytes.
void PrintTo(const StartPageCase& shown, std::ostream* out)
{
    *out << shown.tool;
}

// Gives for example "4 KB · just now", with the same middle dot that the pages use.
QString found(const char* what, const QString& when)
{
    return QString::fromUtf8(what) + QStringLiteral(" \u00B7 ") + when;
}

// For the pages that need nothing but their view model. The others set a clock, the settings or
// further models and are built in their own rows.
template <typename Page, typename ViewModel>
std::unique_ptr<QObject> plainPage(ViewModel* viewModel)
{
    auto page = std::make_unique<Page>();
    page->setViewModel(viewModel);
    return page;
}

const StartPageCase startPageCases[] = {
    {"Duplicates",
     [](LastScanHost& host) {
         auto page = std::make_unique<DuplicateFinderPageModel>();
         page->setDefaults(&host.defaults);
         page->setViewModel(host.tools->duplicates());
         return std::unique_ptr<QObject>(std::move(page));
     },
     [](LastScanHost& host) {
         // The models report from background work, so each check starts the scan and then runs the
         // event loop until the end state shows, for waitMs at most.
         host.tools->duplicates()->startScan(host.tools->authorizedRoots());
         ASSERT_TRUE(QTest::qWaitFor(
             [&] { return host.tools->duplicates()->phase() == DuplicateFinderViewModel::Phase::loaded; }, waitMs));
     },
     [](const QString& when) { return found("4 KB", when); }, DuplicateFinderViewModel::lastScanDateKey(),
     "Corvane.Tools.Duplicates", "TwinsFolder"},
    {"Updates",
     [](LastScanHost& host) {
         // This page takes the current time from its environment, so it gets the test's clock.
         // With the real time its tag would show an age the test can't foresee.
         InstalledAppUpdaterPageModel::Environment environment;
         environment.now = [clock = &host.clock] { return clock->now(); };
         auto page = std::make_unique<InstalledAppUpdaterPageModel>(environment);
         page->setViewModel(host.tools->appUpdater());
         return std::unique_ptr<QObject>(std::move(page));
     },
     [](LastScanHost& host) {
         (void)host.tools->appUpdater()->scan();
         // Waits for a result and not for a figure, as this check finds nothing newer and its tag
         // gives only the time.
         ASSERT_TRUE(QTest::qWaitFor([&] { return host.tools->appUpdater()->hasResult(); }, waitMs));
     },
     [](const QString& when) { return QStringLiteral("checked ") + when; },
     InstalledAppUpdaterViewModel::lastCheckDateKey(), "Corvane.Tools.Updates", "SpinningArrowsFolder"},
    {"System Junk", [](LastScanHost& host) { return plainPage<JunkCleanupPageModel>(host.tools->junk()); },
     [](LastScanHost& host) {
         host.tools->junk()->startScan();
         ASSERT_TRUE(QTest::qWaitFor(
             [&] { return host.tools->junk()->stateCase() == JunkCleanupViewModel::State::ready; }, waitMs));
     },
     [](const QString& when) { return found("8 MB", when); }, JunkCleanupViewModel::lastScanDateKey(),
     "Corvane.Tools.Junk", "PaperBallsFolder"},
    {"Developer Files",
     [](LastScanHost& host) {
         DeveloperFilesPageModel::Environment environment;
         environment.now = [clock = &host.clock] { return clock->now(); };
         environment.home = host.dir.filePath(QStringLiteral("home"));
         // Nothing counts as running, so what is open on the test machine can't change the page.
         environment.listRunning = [] { return RunningApplicationInstances(); };
         environment.nameApplication = [](const QString& identifier) { return identifier; };
         auto page = std::make_unique<DeveloperFilesPageModel>(environment);
         page->setPins(host.tools->developerPreferences());
         page->setDefaults(&host.defaults);
         page->setViewModel(host.tools->scan());
         return std::unique_ptr<QObject>(std::move(page));
     },
     [](LastScanHost& host) {
         // The scanner has been used by earlier launches, perhaps, so the check waits for one scan
         // more than before and not for a fixed number.
         const int before = host.developerScanner->scans;
         host.tools->scan()->runDeveloperScan(host.developerScanner, QStringLiteral("Home"));
         // The result is sent only once the scanner has been asked, so there is a scan to receive
         // it.
         ASSERT_TRUE(QTest::qWaitFor([&] { return host.developerScanner->scans == before + 1; }, waitMs));
         ScanFinding cache;
         cache.name = QStringLiteral("npm cache");
         cache.category = QStringLiteral("Package Managers");
         cache.ruleIdentifier = QStringLiteral("developer.npm");
         // The sum of the two places below, 3,000 and 2,000. Taking away place "a" leaves 2,000
         // bytes, the "2 KB" of the removal cases.
         cache.bytes = 5000;
         cache.itemCount = 2;
         // Two places, so that a clean can take one of them.
         for (const auto& [name, bytes] : {std::pair{"a", 3000}, std::pair{"b", 2000}}) {
             DeveloperCleanupBreakdown place;
             place.id = QString::fromLatin1(name);
             place.displayName = place.id;
             // Relative to the home folder, as in ".npm/_cacache/a". The removal cases name the
             // place by this text, alone or behind the home's path.
             place.relativePathPrefix = QStringLiteral(".npm/_cacache/") + place.id;
             place.bytes = bytes;
             place.itemCount = 1;
             cache.breakdowns.append(place);
         }
         host.developerScanner->send(ScanEvent::completed(ScanResult{{cache}, scannedAt}));
         // Ends the stream after its one result, so the scan has nothing more to wait for.
         host.developerScanner->close();
         ASSERT_TRUE(QTest::qWaitFor(
             [&] { return host.tools->scan()->state().current() == SmartScanState::Case::completed; }, waitMs));
     },
     [](const QString& when) { return found("5 KB", when); }, QString::fromLatin1(CompilingFolder::kLastScanDateKey),
     "Corvane.Tools.Developer", "CompilingFolder"},
    {"AI Clutter",
     [](LastScanHost& host) {
         AIClutterPageModel::Environment environment;
         environment.now = [clock = &host.clock] { return clock->now(); };
         auto page = std::make_unique<AIClutterPageModel>(environment);
         page->setDefaults(&host.defaults);
         page->setViewModel(host.tools->aiClutter());
         return std::unique_ptr<QObject>(std::move(page));
     },
     [](LastScanHost& host) {
         host.tools->aiClutter()->scan();
         ASSERT_TRUE(QTest::qWaitFor(
             [&] { return host.tools->aiClutter()->stateCase() == AIClutterViewModel::State::Ready; }, waitMs));
     },
     [](const QString& when) { return found("6 MB", when); }, QString::fromLatin1(AIClutterFolder::kLastScanDateKey),
     "Corvane.Tools.AIClutter", "AIClutterFolder"},
    {"Similar Photos",
     [](LastScanHost& host) { return plainPage<SimilarPhotosPageModel>(host.tools->similarPhotos()); },
     [](LastScanHost& host) {
         host.tools->similarPhotos()->startScan(host.tools->authorizedRoots());
         ASSERT_TRUE(QTest::qWaitFor(
             [&] { return host.tools->similarPhotos()->phase() == SimilarPhotosViewModel::Phase::loaded; }, waitMs));
     },
     [](const QString& when) { return found("4 KB", when); }, SimilarPhotosViewModel::lastScanDateKey(),
     "Corvane.Tools.Photos", "BurstFanFolder"},
    {"Large & Old Files",
     [](LastScanHost& host) { return plainPage<LargeOldFilesPageModel>(host.tools->largeOldFiles()); },
     [](LastScanHost& host) {
         LargeOldFilesViewModel& model = *host.tools->largeOldFiles();
         // Counted before the start, for the same reason as with the developer scanner.
         const int before = host.largeOldScanner->scans;
         model.startPersonalScan(
             AuthorizedScanRoot{personalFilesRootID, personalFilesRootDisplayName(), {}, false, scannedAt}, {});
         ASSERT_TRUE(QTest::qWaitFor([&] { return host.largeOldScanner->scans == before + 1; }, waitMs));
         // Sends no findings. The 60 MB come from the film that the host has put into the
         // inventory.
         host.largeOldScanner->send(ScanEvent::completed(ScanResult{{}, scannedAt}));
         host.largeOldScanner->close();
         ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isScanningPersonalFiles(); }, waitMs));
         // Checked apart from the wait above, because a scan that failed would no longer be
         // running either.
         ASSERT_EQ(model.state(), LargeOldFilesViewModel::State::loaded);
     },
     [](const QString& when) { return found("60 MB", when); }, LargeOldFilesViewModel::lastScanDateKey(),
     "Corvane.Tools.LargeFiles", "BurstingFolder"},
    {"App Leftovers", [](LastScanHost& host) { return plainPage<AppLeftoversPageModel>(host.tools->appLeftovers()); },
     [](LastScanHost& host) {
         host.tools->appLeftovers()->startScan();
         ASSERT_TRUE(QTest::qWaitFor(
             [&] { return host.tools->appLeftovers()->stateKind() == AppLeftoversState::Kind::ready; }, waitMs));
     },
     [](const QString& when) { return found("3 MB", when); }, AppLeftoversViewModel::lastScanDateKey(),
     "Corvane.Tools.Leftovers", "WaitingPagesFolder"},
    {"Screenshots",
     [](LastScanHost& host) { return plainPage<ScreenshotFinderPageModel>(host.tools->screenshotFinder()); },
     [](LastScanHost& host) {
         ScreenshotFinderViewModel& model = *host.tools->screenshotFinder();
         // The folder is really made, since the scan root is built from its path. The capture
         // itself is never written.
         const QString shots = host.dir.makeDirectory(QStringLiteral("Shots"));
         const AuthorizedScanRoot root =
             makeBuiltInScanRoot(QUuid::createUuid(), QStringLiteral("Shots"), shots, scannedAt);
         model.startScan({root});
         // The list must hold a scan before last() below may be called on it.
         ASSERT_TRUE(QTest::qWaitFor([&] { return !host.screenshotScanner->scans.isEmpty(); }, waitMs));
         ScreenshotItem item;
         // The root's id in capitals and without braces, a colon, and the path below the root, the
         // same path that is given as relativePath.
         item.id = root.id.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(":capture.png");
         item.url = QUrl::fromLocalFile(shots + QStringLiteral("/capture.png"));
         item.relativePath = QStringLiteral("capture.png");
         item.authorizedRootIdentifier = root.id;
         item.displayName = QStringLiteral("capture.png");
         item.confidence = ScreenshotConfidence::confirmed;
         item.allocatedSize = 2'000'000;
         // Each event has to carry the id of the scan it belongs to, so it is read back from the
         // scan that was just started.
         const QUuid scanID = host.screenshotScanner->scans.last().first;
         // The item goes first and the completion after it, so the finished scan holds the one
         // screenshot of 2 MB.
         host.screenshotScanner->scans.last().second.yield({scanID, ScreenshotScanEvent::Upsert{{item}}});
         host.screenshotScanner->scans.last().second.yield({scanID, ScreenshotScanEvent::Completed{}});
         ASSERT_TRUE(
             QTest::qWaitFor([&] { return model.phase() == ScreenshotFinderViewModel::Phase::loaded; }, waitMs));
     },
     [](const QString& when) { return found("2 MB", when); }, ScreenshotFinderViewModel::lastScanDateKey(),
     "Corvane.Tools.Screenshots", "WindowPileFolder"},
    {"App Permissions",
     [](LastScanHost& host) {
         return plainPage<ApplicationPermissionsPageModel>(host.tools->applicationPermissions());
     },
     [](LastScanHost& host) {
         ApplicationPermissionsViewModel& model = *host.tools->applicationPermissions();
         (void)model.startScan();
         // The scanning page stays up for its moment, on the clock.
         ASSERT_TRUE(host.clock.waitForSleepers(1));
         // Moved only after the scan is known to be sleeping. A clock moved earlier would leave a
         // sleep that begins afterwards waiting for its full time, and the check would run into
         // its limit.
         host.clock.advance(model.minimumScanMoment());
         ASSERT_TRUE(QTest::qWaitFor([&] { return model.stateCase() == ApplicationPermissionsViewModel::State::Ready; },
                                     waitMs));
     },
     [](const QString& when) { return found("2 apps", when); }, ApplicationPermissionsViewModel::lastScanDateKey(),
     "Corvane.Tools.Permissions", "AccessKeyFolder"},
    {"Startup Items",
     [](LastScanHost& host) {
         StartupItemsPageModel::Environment environment;
         environment.now = [clock = &host.clock] { return clock->now(); };
         environment.lastOpened = [](const QUrl&) { return std::optional<QDateTime>(); };
         // Together with the empty answer for the last use, this keeps the real machine's
         // applications out of the review.
         environment.runningApplicationPaths = [] { return QStringList(); };
         // The page schedules the end of its scanning view on this clock, so nothing ends it until
         // the check moves the clock on.
         environment.schedule = host.motion.scheduler();
         auto page = std::make_unique<StartupItemsPageModel>(environment);
         page->setDefaults(&host.defaults);
         page->setLoginItems(host.tools->loginItems());
         page->setBackgroundItems(host.tools->backgroundItems());
         return std::unique_ptr<QObject>(std::move(page));
     },
     [](LastScanHost& host) {
         // The review is started on the page and not on a view model, so this check needs the
         // Startup Items page to be open in the host already.
         auto* page = static_cast<StartupItemsPageModel*>(host.page.get());
         page->startReview();
         // Both scans have to end, as the page reviews login items and background items together.
         ASSERT_TRUE(QTest::qWaitFor(
             [&] { return !host.tools->loginItems()->isBusy() && !host.tools->backgroundItems()->isBusy(); }, waitMs));
         // Moves past the time the scanning page is held. Without it the finished scans would stay
         // hidden behind that page and the phase asserted next would not be reached.
         host.motion.advance(10);
         ASSERT_EQ(page->phase(), QStringLiteral("results"));
         // Goes back from the results to the start page, the one that shows the tag.
         page->startOver();
     },
     [](const QString& when) { return found("2 items", when); }, StartupItemsPageModel::lastScanDateKey(),
     "Corvane.Tools.Startup", "PowerFolder"},
};

// The spoken label of the tool's folder drawn idle with the tag.
QString folderLabel(const StartPageCase& shown, const QString& tag, test::QmlWarningCapture& warnings)
{
    // Loads only the folder, from a line of QML such as "import Corvane.Tools.Junk" followed by
    // the type, and so needs no window or page. The folder is declared after the engine and is
    // destroyed before it.
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    warnings.watch(engine);
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import %1\n%2 { width: 250; height: 240 }")
                          .arg(QLatin1String(shown.folderModule), QLatin1String(shown.folderType))
                          .toUtf8(),
                      QUrl());
    // The tag is set during creation, so the label is right from the start and no event has to be
    // handled before it is read.
    std::unique_ptr<QObject> folder(component.createWithInitialProperties({{QStringLiteral("idleTag"), tag}}));
    // The error text comes back in place of the label, so the caller's comparison fails and prints
    // the reason.
    if (!folder)
        return component.errorString();
    return folder->property("accessibilityLabel").toString();
}

class StartPageTagTest : public ::testing::TestWithParam<StartPageCase> {
protected:
    // Belongs to the fixture, so warnings from several engines in one test gather here and are
    // checked once at its end.
    test::QmlWarningCapture warnings_;
};

TEST_P(StartPageTagTest, SaysNeverCheckedOnlyUntilACheckAndHowLongAgoAfterIt)
{
    const StartPageCase& shown = GetParam();
    LastScanHost host;
    host.launch();
    host.page = shown.open(host);
    EXPECT_EQ(host.tag(), QStringLiteral("never checked"));

    // Looked up by name, as the pages are different types. QML bindings follow the tag through the
    // notify signal, so the property must have one; the spy needs it as well.
    const QMetaProperty tagProperty =
        host.page->metaObject()->property(host.page->metaObject()->indexOfProperty("idleTag"));
    ASSERT_TRUE(tagProperty.hasNotifySignal());
    QSignalSpy retagged(host.page.get(), tagProperty.notifySignal());
    // The spy is already listening, so a tag that changes without the signal is caught, even
    // though its text would be right when read.
    ASSERT_NO_FATAL_FAILURE(shown.check(host));
    EXPECT_EQ(host.tag(), shown.tagged(QStringLiteral("just now")));
    EXPECT_GE(retagged.count(), 1) << "the page hears of the new tag";

    // Left open, the page says the check's age again as the minutes pass.
    host.clock.setNow(host.clock.now().addSecs(20 * 60));
    // Forgets the signals of the check, so the next count can come only from the minute tick.
    retagged.clear();
    // Sent by hand instead of waiting a real minute. Moving the clock tells the page nothing; it
    // is the tick that makes it say the tag again.
    Q_EMIT MinuteTick::shared().minutePassed();
    EXPECT_GE(retagged.count(), 1);
    const QString later = shown.tagged(QStringLiteral("20 minutes ago"));
    EXPECT_EQ(host.tag(), later);
    // The folder speaks its own words first and then a comma and the tag, so only the end of the
    // label is compared.
    EXPECT_TRUE(folderLabel(shown, later, warnings_).endsWith(QStringLiteral(", ") + later))
        << folderLabel(shown, later, warnings_).toStdString();

    // The next launch knows the check; a stored date that is not a date is no check.
    host.launch();
    host.page = shown.open(host);
    // The tools and the page are new here, so the figure and the age can come only from what the
    // last launch stored.
    EXPECT_EQ(host.tag(), later);
    // Puts text where a date belongs. Reading it as a date fails, and the tag must then fall back
    // instead of showing a wrong age.
    host.defaults.setValue(shown.dateKey, QStringLiteral("yesterday"));
    // The running page already knows its date, so the spoilt value takes effect with new tools.
    host.launch();
    host.page = shown.open(host);
    EXPECT_EQ(host.tag(), QStringLiteral("never checked"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The tag tells of the last check only on the resting folder: once a check runs, and when it is
// done, the folder shows no tag, so no old one stands beside the new result.
TEST_P(StartPageTagTest, TheFolderShowsItsTagOnlyAtRest)
{
    const StartPageCase& shown = GetParam();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    warnings_.watch(engine);
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Window\nimport %1\n"
                                     "Window { visible: true; width: 250; height: 240; %2 { anchors.fill: parent } }")
                          .arg(QLatin1String(shown.folderModule), QLatin1String(shown.folderType))
                          .toUtf8(),
                      QUrl());
    // Unlike folderLabel this needs a real window, because the test asks what is visible and the
    // tag may take a moment to leave.
    std::unique_ptr<QObject> made(component.create());
    auto* window = qobject_cast<QQuickWindow*>(made.get());
    ASSERT_NE(window, nullptr) << component.errorString().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The window's only declared item. value(0) gives null when there is none, which the next line
    // catches, where an index out of range would crash.
    QQuickItem* folder = window->contentItem()->childItems().value(0);
    ASSERT_NE(folder, nullptr);
    const QString tag = QStringLiteral("999.99 GB \u00B7 in September");
    folder->setProperty("idleTag", tag);

    // A tag is shown while its item is drawn and not on its way out.
    const auto shownTags = [&] {
        // Collects the texts of all tags in sight instead of a yes or no, so a failure can print
        // what was still shown and a second tag would not go unnoticed.
        QStringList texts;
        for (const QQuickItem* item : test::findVisualItems(window->contentItem(), QStringLiteral("idleTag"))) {
            if (item->isVisible() && !item->property("tagHidden").toBool())
                texts << item->property("text").toString();
        }
        return texts;
    };
    // Polled, as the tag may come and go over several frames.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownTags() == QStringList{tag}; }, waitMs))
        << shownTags().join(u'|').toStdString();
    // 0 is the folder at rest, 1 a check under way and 2 a check that is done. The tag has to stay
    // away in both of the latter and return when the phase goes back to 0.
    for (const int phase : {1, 2}) {
        folder->setProperty("phase", phase);
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownTags().isEmpty(); }, waitMs))
            << "phase " << phase << ": " << shownTags().join(u'|').toStdString();
    }
    folder->setProperty("phase", 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownTags() == QStringList{tag}; }, waitMs));
    // Destroyed before the warnings are looked at, so those raised while the window is torn down
    // count too.
    made.reset();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

INSTANTIATE_TEST_SUITE_P(EveryTool, StartPageTagTest, ::testing::ValuesIn(startPageCases),
                         [](const ::testing::TestParamInfo<StartPageCase>& info) {
                             QString name = QString::fromLatin1(info.param.tool);
                             // Test names may not hold spaces or signs: "Large & Old Files"
                             // becomes "LargeOldFiles". The names must still differ once the other
                             // characters are gone, since GoogleTest refuses duplicates.
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
                             return name.toStdString();
                         });

// Looks a case up by its tool's name, so the removal tables below can reuse its page, check and
// date key without repeating them.
const StartPageCase& startPageOf(const char* tool)
{
    for (const StartPageCase& shown : startPageCases) {
        if (qstrcmp(shown.tool, tool) == 0)
            return shown;
    }
    // A misspelt name fails the test. The first case is returned only because a reference has to
    // refer to something.
    ADD_FAILURE() << "no start page for " << tool;
    return startPageCases[0];
}

// Another tool's removal as every tool hears it: the simulators' own tag counts nothing.
void announceRemoved(LastScanHost& host, const QString& path)
{
    // Only sends the signal, and nothing is deleted. The tools have to go by the path they are
    // told, as most of these files never existed.
    Q_EMIT host.tools->simulators()->removedFromDisk(RemovedPaths({path}));
}

// Part of what one tool's last scan found leaves the disk: by the tool's own removal, found
// already gone there, or by another tool's announced removal. `check` replaces the start page's
// own scan when set.
struct KeptResultCase {
    const char* name;
    const char* tool;
    // Null in most rows, which then use the start page's check.
    std::function<void(LastScanHost&)> check;
    std::function<void(LastScanHost&)> removePart;
    // The figure alone; the test adds the age. "Zero KB" is expected where the last thing that
    // counted has gone, so the tag still tells of a check and doesn't return to "never checked".
    const char* left;
};

void PrintTo(const KeptResultCase& shrunk, std::ostream* out)
{
    *out << shrunk.name;
}

const KeptResultCase keptResultCases[] = {
    {"System Junk cleans one of its two caches", "System Junk", nullptr,
     [](LastScanHost& host) {
         JunkCleanupViewModel& junk = *host.tools->junk();
         // Cleans the first of two caches of 4 MB each. The receipt of the scripted cleaner says
         // that it was deleted, and the other stays in the count.
         junk.clean({junk.result()->items.first()});
         ASSERT_TRUE(
             QTest::qWaitFor([&] { return junk.stateCase() == JunkCleanupViewModel::State::completed; }, waitMs));
     },
     "4 MB"},
    {"Smart Scan cleans one of the caches its junk module found", "System Junk",
     [](LastScanHost& host) {
         SmartScanViewModel& scan = *host.tools->scan();
         scan.startSmartScan();
         // The run is asked for after the start and not at once, so the id has to arrive before
         // progress or a result can be sent under it.
         ASSERT_TRUE(QTest::qWaitFor([&] { return !host.unifiedGeneration.isNull(); }, waitMs));
         scan.publishUnifiedProgress(host.unifiedGeneration);
         SmartScanReport report;
         // The report is dated at the scan, and the tag's age is counted from this date.
         report.generatedAt = scannedAt;
         report.junk = LastScanHost::junkFound();
         scan.completeUnifiedScan(host.unifiedGeneration, std::move(report));
         ASSERT_EQ(scan.state().current(), SmartScanState::Case::scanComplete);
     },
     [](LastScanHost& host) {
         // Sent by the scan model itself, as when Smart Scan's own cleaning has removed the file.
         // The path is that of the first cache in junkFound().
         Q_EMIT host.tools->scan()->removedFromDisk(RemovedPaths({QStringLiteral("/nowhere/a")}));
     },
     "4 MB"},
    {"Developer Files cleans one of its two places", "Developer Files", nullptr,
     [](LastScanHost& host) { host.tools->scan()->forgetRemovedParts({QStringLiteral(".npm/_cacache/a")}); }, "2 KB"},
    {"another tool removes one of AI Clutter's three caches", "AI Clutter", nullptr,
     [](LastScanHost& host) { announceRemoved(host, host.dir.filePath(QStringLiteral("gone/a"))); }, "4 MB"},
    {"another tool removes Duplicates' copy", "Duplicates", nullptr,
     [](LastScanHost& host) { announceRemoved(host, host.dir.filePath(QStringLiteral("home/Downloads/a.pdf"))); },
     "Zero KB"},
    {"another tool removes one of Similar Photos' look-alikes", "Similar Photos", nullptr,
     [](LastScanHost& host) { announceRemoved(host, host.dir.filePath(QStringLiteral("home/Pictures/b.jpg"))); },
     "Zero KB"},
    {"Large & Old Files finds its film already gone", "Large & Old Files", nullptr,
     [](LastScanHost& host) {
         LargeOldFilesViewModel& model = *host.tools->largeOldFiles();
         model.toggleSelection(QStringLiteral("film"));
         // A real but empty folder under the id of the personal files. The film is therefore
         // looked for in a place that exists, and is found missing.
         const AuthorizedScanRoot personal =
             makeBuiltInScanRoot(personalFilesRootID, personalFilesRootDisplayName(),
                                 host.dir.makeDirectory(QStringLiteral("Personal")), scannedAt);
         (void)model.moveSelectedToTrash({personal}, false);
         ASSERT_TRUE(QTest::qWaitFor([&] { return !model.isMovingToTrash(); }, waitMs));
         // Makes sure that the film counted as already gone, so the lowered tag comes from that
         // path and not from an ordinary move to the Trash.
         ASSERT_EQ(model.lastRemovalGoneCount(), 1);
     },
     "Zero KB"},
    {"another tool removes App Leftovers' place", "App Leftovers", nullptr,
     [](LastScanHost& host) { announceRemoved(host, QStringLiteral("/L/Caches/com.example.gone")); }, "Zero KB"},
    {"another tool removes the screenshot", "Screenshots", nullptr,
     [](LastScanHost& host) { announceRemoved(host, host.dir.filePath(QStringLiteral("Shots/capture.png"))); },
     "Zero KB"},
    {"App Permissions takes back every grant of one of its two apps", "App Permissions", nullptr,
     [](LastScanHost& host) {
         ApplicationPermissionsViewModel& model = *host.tools->applicationPermissions();
         // Notes has two grants, camera and microphone, and both are chosen. With one of them left
         // the app would still count and the tag would stay at "2 apps".
         for (const ApplicationPermissionRecord& record : model.records()) {
             if (record.clientIdentifier == QStringLiteral("com.example.notes"))
                 model.toggleSelection(record);
         }
         (void)model.revokeSelected();
         ASSERT_TRUE(QTest::qWaitFor(
             [&] { return model.stateCase() == ApplicationPermissionsViewModel::State::Completed; }, waitMs));
     },
     "1 app"},
    {"another tool removes one of Startup Items' login apps", "Startup Items", nullptr,
     [](LastScanHost& host) { announceRemoved(host, QStringLiteral("/Applications/Notes.app")); }, "1 item"},
};

class KeptResultTagTest : public ::testing::TestWithParam<KeptResultCase> {};

// Runs the check, lets ten minutes pass, removes a part and expects a smaller figure with the old
// age, first on the open page and then after a relaunch.
TEST_P(KeptResultTagTest, CountsWhatTheScanFoundThatIsStillThereAtTheScansDate)
{
    const KeptResultCase& shrunk = GetParam();
    const StartPageCase& shown = startPageOf(shrunk.tool);
    LastScanHost host;
    host.launch();
    host.page = shown.open(host);
    // The Smart Scan row brings its own check, because there System Junk's figure has to come out
    // of a Smart Scan's report.
    ASSERT_NO_FATAL_FAILURE((shrunk.check ? shrunk.check : shown.check)(host));
    const std::optional<QDateTime> scanned = host.defaults.dateValue(shown.dateKey);
    ASSERT_TRUE(scanned);

    // Sets the removal apart from the scan. If the removal wrongly renewed the date, the tag would
    // say "just now" and not "10 minutes ago".
    host.clock.setNow(host.clock.now().addSecs(10 * 60));
    const QMetaProperty tagProperty =
        host.page->metaObject()->property(host.page->metaObject()->indexOfProperty("idleTag"));
    // Set up after the check, so the signals it counts belong to the removal.
    QSignalSpy retagged(host.page.get(), tagProperty.notifySignal());
    ASSERT_NO_FATAL_FAILURE(shrunk.removePart(host));
    const QString left = found(shrunk.left, QStringLiteral("10 minutes ago"));
    // Polled, since some removals end in background work. The comparison covers figure and age in
    // one text.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.tag() == left; }, waitMs)) << host.tag().toStdString();
    EXPECT_GE(retagged.count(), 1) << "the open page hears of the lowered tag";
    EXPECT_EQ(host.defaults.dateValue(shown.dateKey), scanned) << "the tag keeps the scan's date";

    // The next launch shows what was left, no longer what was found.
    host.launch();
    host.page = shown.open(host);
    EXPECT_EQ(host.tag(), left);
}

INSTANTIATE_TEST_SUITE_P(EveryToolWithAFigure, KeptResultTagTest, ::testing::ValuesIn(keptResultCases),
                         [](const ::testing::TestParamInfo<KeptResultCase>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
                             return name.toStdString();
                         });

// A scan's result is not held this run (the app was relaunched, the page not opened), and part of
// what it found leaves the disk: announced by another tool, or swept at this launch from a
// removal run killed in the last one. The tag counts what is left, once, still dated at the scan.
struct RecordedScanCase {
    const char* name;
    const char* tool;
    // Gives the path that has gone. It takes the host because many of the paths lie in its
    // temporary folder, whose name is new for each test.
    std::function<QString(LastScanHost&)> removed;
    const char* left;
    // False unless a row says otherwise: the removal is announced by another tool. True hands it
    // over as one left by a run that was cut short.
    bool killedRun = false;
};

void PrintTo(const RecordedScanCase& shrunk, std::ostream* out)
{
    *out << shrunk.name;
}

// Builds the full path below the host's folder, the same way in which setup() builds the paths
// that the scans find.
QString inHost(LastScanHost& host, const char* path)
{
    return host.dir.filePath(QString::fromLatin1(path));
}

// One row removes the folder around the copy and not the copy itself, so a removal also has to
// count for what lies below its path. Updates is missing here, as its tag has no figure to lower.
const RecordedScanCase recordedScanCases[] = {
    {"Duplicates' copy", "Duplicates", [](LastScanHost& host) { return inHost(host, "home/Downloads/a.pdf"); },
     "Zero KB"},
    {"Duplicates' copy's folder", "Duplicates", [](LastScanHost& host) { return inHost(host, "home/Downloads"); },
     "Zero KB"},
    {"one of Similar Photos' look-alikes", "Similar Photos",
     [](LastScanHost& host) { return inHost(host, "home/Pictures/b.jpg"); }, "Zero KB"},
    {"one of System Junk's caches", "System Junk", [](LastScanHost&) { return QStringLiteral("/nowhere/a"); }, "4 MB"},
    {"one of Developer Files' places", "Developer Files",
     [](LastScanHost& host) { return host.tools->scan()->homePath() + QStringLiteral("/.npm/_cacache/a"); }, "2 KB"},
    {"one of AI Clutter's caches", "AI Clutter", [](LastScanHost& host) { return inHost(host, "gone/a"); }, "4 MB"},
    {"Large & Old Files' film", "Large & Old Files",
     [](LastScanHost& host) {
         // Puts the film's path together from the personal root, resolved and standardized, and
         // the record's relative path. It has to match the path the tool itself would work out, so
         // it isn't written out by hand.
         for (const AuthorizedScanRoot& root : host.tools->largeOldFilesRootList()) {
             if (root.id == personalFilesRootID)
                 return largeOldFilePathBelow(standardizedPath(root.resolve().url),
                                              test::largeOldRecord(QStringLiteral("film")).relativePath)
                     .value_or(QString());
         }
         return QString();
     },
     "Zero KB"},
    {"App Leftovers' place", "App Leftovers",
     [](LastScanHost&) { return QStringLiteral("/L/Caches/com.example.gone"); }, "Zero KB"},
    {"the screenshot", "Screenshots", [](LastScanHost& host) { return inHost(host, "Shots/capture.png"); }, "Zero KB"},
    {"one of Startup Items' login apps", "Startup Items",
     [](LastScanHost&) { return QStringLiteral("/Applications/Notes.app"); }, "1 item"},
    {"a killed run's Duplicates copy", "Duplicates",
     [](LastScanHost& host) { return inHost(host, "home/Downloads/a.pdf"); }, "Zero KB", true},
    {"a killed run's screenshot", "Screenshots", [](LastScanHost& host) { return inHost(host, "Shots/capture.png"); },
     "Zero KB", true},
    {"a killed run's Startup Items login app", "Startup Items",
     [](LastScanHost&) { return QStringLiteral("/Applications/Call.app"); }, "1 item", true},
};

class RecordedScanTagTest : public ::testing::TestWithParam<RecordedScanCase> {};

// The tools have been rebuilt since the scan, so they hold no result to subtract from. The tag can
// be lowered only with the help of the record that the scan left on disk.
TEST_P(RecordedScanTagTest, ARemovalAfterARelaunchLowersTheTagOnceAtTheScansDate)
{
    const RecordedScanCase& shrunk = GetParam();
    const StartPageCase& shown = startPageOf(shrunk.tool);
    LastScanHost host;
    host.launch();
    host.page = shown.open(host);
    ASSERT_NO_FATAL_FAILURE(shown.check(host));
    const std::optional<QDateTime> scanned = host.defaults.dateValue(shown.dateKey);
    ASSERT_TRUE(scanned);
    // The record may be written after the check has ended. Relaunching before it is there would
    // leave the second launch without anything to match the removal against.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.records().size() == 1; }, waitMs))
        << host.records().join(u',').toStdString();

    host.clock.setNow(host.clock.now().addSecs(10 * 60));
    host.launch();
    host.page = shown.open(host);
    // The full figure first, so the drop checked below is known to come from the removal and not
    // from the relaunch.
    ASSERT_EQ(host.tag(), shown.tagged(QStringLiteral("10 minutes ago")));
    const QMetaProperty tagProperty =
        host.page->metaObject()->property(host.page->metaObject()->indexOfProperty("idleTag"));
    QSignalSpy retagged(host.page.get(), tagProperty.notifySignal());
    const QString path = shrunk.removed(host);
    // Looks up the host's tools at each call, so the same function works again after the relaunch
    // further down.
    const auto remove = [&] {
        if (shrunk.killedRun)
            host.tools->takeOffCutShortRemovals({{QFile::encodeName(path).toStdString(), 0}});
        else
            announceRemoved(host, path);
    };
    remove();
    const QString left = found(shrunk.left, QStringLiteral("10 minutes ago"));
    // Waits, because the record is read from disk before the figure can be lowered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.tag() == left; }, waitMs)) << host.tag().toStdString();
    EXPECT_GE(retagged.count(), 1) << "the open page hears of the lowered tag";
    EXPECT_EQ(host.defaults.dateValue(shown.dateKey), scanned) << "the tag keeps the scan's date";

    // Heard again, and after another relaunch, it lowers nothing more.
    remove();
    // First lets the work on the records finish, then handles the events it has posted. Without
    // both steps a second, wrong subtraction could arrive after the test had ended.
    host.tools->lastScans()->waitForRecords();
    QCoreApplication::processEvents();
    host.launch();
    host.page = shown.open(host);
    // The third time the same path is reported, now to tools that know of the earlier removal only
    // from the disk. Duplicates must still read "Zero KB", and System Junk 4 MB and not nothing.
    remove();
    host.tools->lastScans()->waitForRecords();
    QCoreApplication::processEvents();
    // Compared at once and not polled: the figure was right before, so polling would succeed
    // without waiting for a mistake to show.
    EXPECT_EQ(host.tag(), left);
}

INSTANTIATE_TEST_SUITE_P(EveryToolWithAFigure, RecordedScanTagTest, ::testing::ValuesIn(recordedScanCases),
                         [](const ::testing::TestParamInfo<RecordedScanCase>& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
                             return name.toStdString();
                         });

// The record is bytes from outside at the next launch: one that is not a whole record of ours is
// dropped, and the tag stays as stored.
TEST(LastScanRecordOnDisk, OneThatCannotBeReadIsDroppedAndTheTagLeftAsStored)
{
    // Each entry spoils a record that was good in one way, and the loop gives each its own host,
    // so no damage carries over to the next.
    const std::pair<const char*, std::function<void(const QString& record)>> spoilt[] = {
        {"garbage",
         [](const QString& record) {
             QFile file(record);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // The return value is the number of bytes written, so this confirms that all 12 have
             // been taken.
             ASSERT_EQ(file.write("not a record"), 12);
         }},
        {"truncated",
         [](const QString& record) {
             QFile file(record);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Takes three bytes off the end, so the beginning still looks like a good record and
             // only reading to the end shows that it isn't whole.
             ASSERT_TRUE(file.resize(file.size() - 3));
         }},
        {"a huge count",
         [](const QString& record) {
             QFile file(record);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // Overwrites four bytes in the middle and leaves the length alone. A reader that
             // believed the huge number would try to read or reserve far more than the file holds.
             ASSERT_TRUE(file.seek(16));
             ASSERT_EQ(file.write(QByteArray("\xff\xff\xff\xff", 4)), 4);
         }},
        {"a link to another file",
         [](const QString& record) {
             // The file behind the link is still a whole record, so it is being a link that must
             // rule it out and not its contents.
             const QString aside = record + QStringLiteral(".aside");
             ASSERT_TRUE(QFile::rename(record, aside));
             ASSERT_TRUE(QFile::link(aside, record));
         }},
    };
    for (const auto& [name, spoil] : spoilt) {
        SCOPED_TRACE(name);
        const StartPageCase& shown = startPageOf("Duplicates");
        LastScanHost host;
        host.launch();
        host.page = shown.open(host);
        ASSERT_NO_FATAL_FAILURE(shown.check(host));
        ASSERT_TRUE(QTest::qWaitFor([&] { return host.records().size() == 1; }, waitMs));
        // Relaunches before the damage is done, so the tools that wrote the record are gone and
        // can't write it again over the spoilt one.
        host.launch();
        const QString record = host.recordFolder() + u'/' + host.records().constFirst();
        ASSERT_NO_FATAL_FAILURE(spoil(record));

        host.page = shown.open(host);
        // Gives the tools a reason to use the record. With a good one this removal would bring the
        // tag down to "Zero KB".
        announceRemoved(host, host.dir.filePath(QStringLiteral("home/Downloads/a.pdf")));
        host.tools->lastScans()->waitForRecords();
        QCoreApplication::processEvents();
        // The clock hasn't moved, so the tag is the check's own, "4 KB · just now": no removal is
        // taken off on the strength of a record that can't be read.
        EXPECT_EQ(host.tag(), shown.tagged(QStringLiteral("just now")));
        // exists() follows links and says no for one whose target is missing, so the link itself
        // is asked about separately.
        EXPECT_FALSE(QFileInfo::exists(record) || QFileInfo(record).isSymLink()) << "a record that is not one goes";
    }
}

// Smart Scan's junk module is System Junk's scan and its update check Updates' check: after it,
// neither page says "never checked".
TEST(SmartScanLastScanTags, ASmartScanTagsTheToolsWhoseCheckItMade)
{
    LastScanHost host;
    host.launch();
    // Two pages are open side by side here, so they are held by the test itself and not in the
    // host's single place.
    auto junk = plainPage<JunkCleanupPageModel>(host.tools->junk());
    InstalledAppUpdaterPageModel::Environment environment;
    environment.now = [clock = &host.clock] { return clock->now(); };
    InstalledAppUpdaterPageModel updates(environment);
    updates.setViewModel(host.tools->appUpdater());
    ASSERT_EQ(junk->property("idleTag").toString(), QStringLiteral("never checked"));
    ASSERT_EQ(updates.idleTag(), QStringLiteral("never checked"));

    SmartScanViewModel& scan = *host.tools->scan();
    scan.startSmartScan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.unifiedGeneration.isNull(); }, waitMs));
    // Sent under the id noted by the scripted run, as is the report further down, so that both
    // belong to the scan that was just started.
    scan.publishUnifiedProgress(host.unifiedGeneration);
    SmartScanReport report;
    report.generatedAt = scannedAt;
    report.junk = LastScanHost::junkFound();
    // An empty list is set on purpose: the update check was made and found nothing, and that alone
    // has to change the tag to "checked just now".
    report.checkups.appsWithUpdates = QStringList();
    scan.completeUnifiedScan(host.unifiedGeneration, std::move(report));
    ASSERT_EQ(scan.state().current(), SmartScanState::Case::scanComplete);

    EXPECT_EQ(junk->property("idleTag").toString(), QStringLiteral("8 MB \u00B7 just now"));
    EXPECT_EQ(updates.idleTag(), QStringLiteral("checked just now"));
    // A later scan of System Junk's own is not undone by the same report read again.
    host.clock.setNow(scannedAt.addSecs(5 * 60));
    // System Junk now has a check of its own, five minutes newer than the Smart Scan's report.
    host.tools->junk()->startScan();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return host.tools->junk()->stateCase() == JunkCleanupViewModel::State::ready; }, waitMs));
    // Brings the older report into play again. If its date were taken over once more, the tag
    // would fall back to "5 minutes ago".
    scan.beginReview();
    EXPECT_EQ(junk->property("idleTag").toString(), QStringLiteral("8 MB \u00B7 just now"));
    // The tag only gives a rounded age, so the stored date is compared as well, to the second.
    EXPECT_EQ(host.defaults.dateValue(JunkCleanupViewModel::lastScanDateKey()), scannedAt.addSecs(5 * 60));
    // The page goes before the scan model is reset, so it doesn't have to follow that last change.
    junk.reset();
    scan.reset();
}

} // namespace
} // namespace corvane
