/*
 * Checks that one ToolModels container builds the tools' view models over the services put into
 * its Setup, and turns their state into the summaries the shell reads: busy routes, routes with
 * results, authorized roots and the installers tab. A typical test edits a Setup from the shared
 * fixture, swaps a scanner or cleaner for a lambda or small class, starts work through the view
 * model and runs the event loop until the container's values show it. Promises, fake services and
 * a manual clock hold the work at a chosen point. Tests of removals also attach a
 * ToolEventsObserver and compare the reports it passes on.
 */
#include "app/shell/ToolModels.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "access/FullDiskAccessChecking.h"
#include "app/AppDependencies.h"
#include "app/FakeSpaceMap.h"
#include "app/FakeToolViewModel.h"
#include "app/QuietInstallers.h"
#include "app/shell/AppUninstallerValue.h"
#include "app/shell/MenuBarActivity.h"
#include "app/shell/ToolEvents.h"
#include "app/shell/ToolEventsObserver.h"
#include "cleanup/execution/PreparedCleanupExecution.h"
#include "cleanup/removal/RemovalTarget.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/CapabilityProvider.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ItemAttributes.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/AllocatedBytes.h"
#include "support/FeedingScreenshotScanner.h"
#include "support/ItemModelCheck.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/duplicates/DuplicateFinderViewModel.h"
#include "tools/health/MacHealthModel.h"
#include "tools/maintenance/PrivilegedMaintenanceHelperManaging.h"
#include "tools/performance/PerformanceMonitoring.h"
#include "tools/performance/PerformanceViewModel.h"
#include "tools/permissions/ApplicationPermissionRevoking.h"
#include "tools/permissions/ApplicationPermissionScanning.h"
#include "tools/permissions/ApplicationPermissionsViewModel.h"
#include "tools/photos/SimilarPhotosViewModel.h"
#include "tools/scanning/FakeScanService.h"
#include "tools/screenshots/ScreenshotScanning.h"
#include "tools/screenshots/view/ScreenshotFinderViewModel.h"
#include "tools/simulators/FakeSimulatorCommands.h"
#include "tools/simulators/SimulatorManagementViewModel.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/screens/SmartCleanController.h"
#include "tools/startup/BackgroundItemRemoving.h"
#include "tools/startup/BackgroundItemScanning.h"
#include "tools/startup/BackgroundItemsViewModel.h"
#include "tools/startup/LoginItemRemoving.h"
#include "tools/startup/LoginItemScanning.h"
#include "tools/startup/LoginItemsViewModel.h"
#include "tools/tuneup/TuneUpModel.h"
#include "tools/updates/ApplicationUpdateDestinationOpening.h"
#include "tools/updates/InstalledAppUpdateScanning.h"
#include "tools/updates/InstalledAppUpdaterViewModel.h"
#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"
#include "tools/veviroduz/VevirOduzTransientMapCache.h"
#include "ui/LFSound.h"
#include "ui/LFSoundOutput.h"
#include "ui/LFSoundPlayer.h"
#include "ui/SidebarFuzzleSignal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <stdexcept>

using namespace corvane;
using namespace corvane::test;

namespace {

using corvane::test::waitMs;

// The busy routes as QML reads them: each row's route name to its busy mark.
QVariantMap busyRouteRows(const ToolModels& tools)
{
    // Goes through the Qt property instead of the C++ getter, so the name and type that QML
    // depends on are tested along with the rows themselves.
    const auto* rows = tools.property("busyRoutes").value<ValueRowsModel*>();
    QVariantMap marks;
    for (int row = 0; row < rows->rowCount(); ++row) {
        const QModelIndex index = rows->index(row);
        // A map compares by content, so the order of the rows is not checked here, and two rows
        // for one route would fold into a single entry. ItemModelCheck watches the row changes
        // themselves in the Smart Scan test.
        marks.insert(index.data(int(ToolModels::BusyRouteRole::route)).toString(),
                     index.data(int(ToolModels::BusyRouteRole::mark)));
    }
    return marks;
}

// GoogleTest builds a new fixture object for each test, so settings, disk coordinator and
// temporary directory are not shared between tests. The members are destroyed after the locals of
// the test body; a container built in a test can therefore keep plain pointers to them for its
// whole life.
class ToolModelsTest : public ::testing::Test {
protected:
    // Gives the baseline that a test edits before it builds a container. The Setup points at the
    // fixture's members and does not own them, and two Setups taken in one test share the same
    // settings and the same disk coordinator.
    ToolModels::Setup setup()
    {
        ToolModels::Setup setup;
        setup.dependencies = &dependencies;
        setup.diskWork = &diskWork;
        setup.defaults = &defaults;
        // The path given here becomes the installers tool's home; the installers test compares the
        // view model's home() with dir.path().
        setup.installers = quietInstallers(dir.path());
        return setup;
    }

    // Every summary's announcement, to see which of them a change reached.
    struct Spies {
        // The spies count from the moment they are built, so a test creates them after the
        // container and its fakes. Whatever was announced during construction is then left out of
        // the counts.
        explicit Spies(ToolModels& tools)
            : routes(&tools, &ToolModels::routesWithResultsChanged)
            , busy(&tools, &ToolModels::busyRoutesChanged)
            , roots(&tools, &ToolModels::authorizedRootsChanged)
            , installersTab(&tools, &ToolModels::showsInstallersTabChanged)
            , values(&tools, &ToolModels::toolValuesChanged)
        {
        }
        QSignalSpy routes;
        QSignalSpy busy;
        QSignalSpy roots;
        QSignalSpy installersTab;
        QSignalSpy values;
    };

    // Declared before the settings, whose file lies inside it. Members are built in this order and
    // destroyed in reverse, so the directory is there for as long as the settings object is.
    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    // Both arguments are null, so a test has no inventory store unless it brings its own
    // AppDependencies, as the Smart Scan test does. The failed load in the large files test and
    // the failed staging of the verified cleanup follow from this.
    AppDependencies dependencies{nullptr, nullptr};
    // Shared by the tools of a container that work on the disk. Tests that occupy it wait until
    // isOccupied() is false again before they return.
    DiskWorkCoordinator diskWork;
};

// Reduces the roots to their ids in the given order, so a comparison checks which folders are
// there and in what sequence without also fixing their names, bookmarks or dates.
QList<QUuid> idsOf(const QList<AuthorizedScanRoot>& roots)
{
    QList<QUuid> ids;
    for (const AuthorizedScanRoot& root : roots)
        ids.append(root.id);
    return ids;
}

// The expectation starts as a default ToolValues with two fields filled in. A tool that began in
// some other state would therefore fail the single comparison of the whole value, even if this
// test never names that tool.
TEST_F(ToolModelsTest, StartsWithNothingMarkedAndTheVerifiedCleanupIdle)
{
    ToolModels tools(setup());
    ASSERT_NE(tools.cleanupPlan(), nullptr);
    ASSERT_NE(tools.cleanupExecution(), nullptr);
    // Read without running the event loop first, so Loading has to be the state the plan is in
    // directly after construction.
    EXPECT_EQ(tools.cleanupPlan()->publishedLoadState(), CleanupPlanViewModel::LoadState::Loading);
    // Smart Scan holds the two built-in folders from the start; nothing else is there.
    ToolValues expected;
    // Copied from the model, since only the ids of the built-in folders are fixed by this test.
    // They are compared on their own a few lines further down, the applications folder before the
    // home folder.
    expected.scan.authorizedRoots = tools.scan()->authorizedRoots();
    expected.largeOldFiles.phase = QStringLiteral("emptyInventory");
    EXPECT_EQ(tools.values(), expected);
    EXPECT_EQ(idsOf(tools.authorizedRoots()), (QList<QUuid>{applicationsRootID, homeRootID}));
    EXPECT_TRUE(tools.routesWithResults().isEmpty());
    EXPECT_TRUE(tools.busyRoutes().isEmpty());
    EXPECT_FALSE(tools.showsInstallersTab());
    EXPECT_TRUE(tools.property("routesWithResults").toStringList().isEmpty());
    EXPECT_TRUE(busyRouteRows(tools).isEmpty());
}

// A fake tool is used so that exact fractions can be set. The test separates two kinds of
// announcement: toolValuesChanged for a difference in the collected values, and one signal for
// each summary, which fires when that summary differs.
TEST_F(ToolModelsTest, SummariesAnnounceOnlyWhatChanged)
{
    ToolModels tools(setup());
    FakeToolViewModel junk(tools);
    Spies spies(tools);

    junk.set([](ToolValues& t) {
        t.junk.state.phase = QStringLiteral("scanning");
        // A mark is coarser than one percent: 0.26 gives 25, and so does the 0.27 set further
        // down. The second step therefore changes the stored fraction, and raises the values count
        // to 2, while the busy count stays at 1.
        t.junk.state.scanFraction = 0.26;
    });
    // Read on the next turn, not while the tool is still storing its state.
    EXPECT_EQ(spies.values.count(), 0);
    // wait() runs the event loop, which gives the container the turn in which it reads its tools.
    // It returns false if the signal has not come within waitMs, and the assertion then ends the
    // test before the summaries are compared.
    ASSERT_TRUE(spies.values.wait(waitMs));
    EXPECT_EQ(tools.busyRoutes(), (QHash<AppRoute, int>{{AppRoute::junkCleanup, 25}}));
    EXPECT_EQ(busyRouteRows(tools), (QVariantMap{{QStringLiteral("junkCleanup"), 25}}));
    EXPECT_EQ(spies.busy.count(), 1);
    EXPECT_EQ(spies.routes.count(), 0);
    EXPECT_EQ(spies.roots.count(), 0);
    EXPECT_EQ(spies.installersTab.count(), 0);

    // New progress that rounds to the same mark: the values changed, no summary did.
    junk.set([](ToolValues& t) {
        t.junk.state.phase = QStringLiteral("scanning");
        t.junk.state.scanFraction = 0.27;
    });
    ASSERT_TRUE(spies.values.wait(waitMs));
    EXPECT_EQ(spies.values.count(), 2);
    EXPECT_EQ(spies.busy.count(), 1);

    // An announcement that changes nothing at all announces nothing.
    junk.touch();
    // No signal is expected, so wait() would only run into its time limit. The turn still has to
    // be given, because the container reads its tools in a later turn and the unchanged counts
    // would prove nothing without it.
    QCoreApplication::processEvents();
    EXPECT_EQ(spies.values.count(), 2);
    EXPECT_EQ(spies.busy.count(), 1);
    EXPECT_EQ(spies.routes.count(), 0);
}

// Two fakes change in the same turn and touch different parts of the values, so the test can tell
// which summary each part feeds and that both changes are gathered in one reading.
TEST_F(ToolModelsTest, EachSummaryFollowsItsTools)
{
    ToolModels tools(setup());
    FakeToolViewModel scan(tools);
    FakeToolViewModel others(tools);
    Spies spies(tools);
    AuthorizedScanRoot root{QUuid::createUuid(), QStringLiteral("Projects"), {}, false, {}};

    scan.set([&](ToolValues& t) {
        t.scan.authorizedRoots = {root};
        // With the scan kind left at its default, a complete scan marks the smartScan route. The
        // next test sets a developer scan going, and there the same kind of completion marks
        // developerCleanup instead.
        t.scan.state.phase = QStringLiteral("scanComplete");
    });
    others.set([](ToolValues& t) {
        t.installers.showsTab = true;
        // A loaded large files list marks no route: the set expected below holds only smartScan,
        // from the other fake, and loginItems.
        t.largeOldFiles.phase = QStringLiteral("loaded");
        // Background items mark the loginItems route, which they share with the login items tool.
        // Either of the two having results is enough for the mark.
        t.backgroundItems.hasResults = true;
    });
    ASSERT_TRUE(spies.values.wait(waitMs));
    // Both tools changed in one turn: read once.
    EXPECT_EQ(spies.values.count(), 1);
    EXPECT_EQ(tools.routesWithResults(), (QSet<AppRoute>{AppRoute::smartScan, AppRoute::loginItems}));
    // The C++ summary is a set and has no order, but the property is compared as a list. QML is
    // thus given a fixed sequence, with smartScan before loginItems.
    EXPECT_EQ(tools.property("routesWithResults").toStringList(),
              (QStringList{QStringLiteral("smartScan"), QStringLiteral("loginItems")}));
    EXPECT_EQ(tools.authorizedRoots(), QList<AuthorizedScanRoot>{root});
    EXPECT_TRUE(tools.showsInstallersTab());
    EXPECT_EQ(spies.routes.count(), 1);
    EXPECT_EQ(spies.roots.count(), 1);
    EXPECT_EQ(spies.installersTab.count(), 1);
    // None of these changes puts a tool to work, so the busy marks stay empty and their signal
    // must stay silent even though the other three summaries fire.
    EXPECT_EQ(spies.busy.count(), 0);
}

// Follows one real Smart Scan view model from the stored folders through a whole developer scan.
// The fake service sends events only when told to, so each phase can be seen before the next one
// begins.
TEST_F(ToolModelsTest, SmartScanIsBuiltFirstOverTheStoredFoldersAndFollowed)
{
    const AuthorizedScanRoot projects{QUuid::createUuid(), QStringLiteral("Projects"), "projects", true,
                                      QDateTime(QDate(2025, 5, 1), QTime(10, 0), Qt::UTC)};
    // Saved before the container is built, because the folder is expected in authorizedRoots()
    // without a reload in between.
    AuthorizedRootStore(defaults).save({projects});
    // The container has to pass these capabilities on to the permission service;
    // requiresSecurityScopedAccess() being true further down shows that they arrived.
    const DirectCapabilityProvider sandboxed(DistributionEdition::appStore, false, true, false);
    // The store serves as a recognizable object: the test compares its pointer with the one the
    // scan view model holds. Dependencies and capabilities are locals declared before the
    // container, so they outlive it.
    const AppDependencies withStore{std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), nullptr};
    ToolModels::Setup withCapabilities = setup();
    withCapabilities.capabilities = &sandboxed;
    withCapabilities.dependencies = &withStore;
    ToolModels tools(withCapabilities);

    SmartScanViewModel* scan = tools.scan();
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(tools.property("scan").value<SmartScanViewModel*>(), scan);
    // The service is held through a base type, so the cast shows which class the container built.
    // A different class gives null and ends the test at the next assertion, before the pointer is
    // used.
    const auto* permissions = dynamic_cast<const MacPermissionService*>(scan->permissionService().get());
    ASSERT_NE(permissions, nullptr);
    EXPECT_TRUE(permissions->requiresSecurityScopedAccess());
    // Written out as a literal because the key belongs to data already stored: folders saved under
    // it would no longer be found if it changed.
    EXPECT_EQ(scan->rootStore().key(), QStringLiteral("permissions.authorizedScanRoots.v1"));
    EXPECT_EQ(&scan->rootStore().defaults(), &defaults);
    ASSERT_NE(withStore.inventoryStore(), nullptr);
    EXPECT_EQ(scan->inventoryStore(), withStore.inventoryStore());
    // The stored folder comes first and the two built-in ones follow, so adding folders does not
    // remove or reorder the built-in pair.
    EXPECT_EQ(idsOf(tools.authorizedRoots()), (QList<QUuid>{projects.id, applicationsRootID, homeRootID}));

    // A developer scan of a folder: busy while it runs, then the results are Developer Files'.
    Spies spies(tools);
    // Watches the row model while the developer row appears, changes its mark from the one without
    // a fraction to 50, and goes away. The collected failures are read once the rows are empty
    // again, so the whole life of the row is covered.
    test::ItemModelCheck busyRows(tools.busyRouteRows());
    auto service = std::make_shared<test::FakeScanService>();
    scan->runDeveloperScan(service, QStringLiteral("Projects"));
    // Waits for preparing before any event is sent. In this phase no fraction is known yet, and
    // the route carries kBusyWithoutFraction, which keeps it in the busy map although there is no
    // percentage to show.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values().scan.state.phase == QLatin1String("preparing"); }, waitMs));
    EXPECT_EQ(tools.busyRoutes(), (QHash<AppRoute, int>{{AppRoute::developerCleanup, kBusyWithoutFraction}}));
    // The container can show preparing before the service has been asked for anything. An event
    // makes sense only once a scan is there to receive it, hence the wait for the counter.
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->scans == 1; }, waitMs));

    // The fraction 0.5 becomes the mark 50, and the category travels along into the collected
    // state. The kind of scan decides that developerCleanup is marked and not smartScan.
    service->send(ScanEvent::progress(ScanProgress{0.5, QStringLiteral("Caches"), {}, 4}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values().scan.state.phase == QLatin1String("scanning"); }, waitMs));
    EXPECT_EQ(tools.values().scan.state.fraction, 0.5);
    EXPECT_EQ(tools.values().scan.state.currentCategory, QStringLiteral("Caches"));
    EXPECT_EQ(tools.values().scan.scanKind, SmartScanKind::developerCleanup);
    EXPECT_EQ(tools.busyRoutes(), (QHash<AppRoute, int>{{AppRoute::developerCleanup, 50}}));
    EXPECT_EQ(busyRouteRows(tools), (QVariantMap{{QStringLiteral("developerCleanup"), 50}}));

    // The result lists nothing, and still the route is marked as having results below: what counts
    // is that the scan completed, not that it found something.
    service->send(ScanEvent::completed(ScanResult{{}, QDateTime(QDate(2025, 6, 1), QTime(9, 0), Qt::UTC)}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values().scan.state.phase == QLatin1String("completed"); }, waitMs));
    EXPECT_TRUE(tools.busyRoutes().isEmpty());
    EXPECT_TRUE(busyRouteRows(tools).isEmpty());
    EXPECT_TRUE(busyRows.failures().isEmpty()) << busyRows.text();
    EXPECT_EQ(tools.routesWithResults(), QSet<AppRoute>{AppRoute::developerCleanup});
    // The turn on the disk is waited for separately from the completed phase, so that the scan has
    // let go of the coordinator before the container is destroyed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !diskWork.isOccupied(); }, waitMs));
}

// Runs the scan as a function the test controls but the clean with real removal on real files, so
// the figures in the report come from what was on the disk.
TEST_F(ToolModelsTest, AIClutterIsBuiltAndFollowed)
{
    // A scan that reports 40 % and then waits for the test; it finds four cache files of the
    // test's home, which a clean deletes but for the last, deleted by hand before.
    std::promise<void> release;
    QList<AIClutterItem> found;
    for (const char* key : {"a", "b", "c", "d"}) {
        const QString path =
            dir.filePath(QStringLiteral("Library/Application Support/Cursor/Cache/") + QString::fromLatin1(key));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("cached") == 6);
        file.close();
        ItemAttributes attributes;
        // The identity is read right after the file is written and stored in the item, so item and
        // file belong together when the cleaner comes to them later.
        ASSERT_EQ(readItemAttributes(QFile::encodeName(path).constData(), &attributes), 0);
        AIClutterItem item;
        item.id = aiClutterItemIdentifier(AITool::cursor, AIClutterKind::caches, QString::fromLatin1(key));
        item.urls = {path};
        item.locationIdentities = {attributes.identity};
        // Far more than a six-byte file takes on disk. The report is expected to hold the measured
        // amount, so a clean that merely added up this figure would be noticed.
        item.bytes = 2'000'000;
        found.append(item);
    }
    ToolModels::Setup withAIClutter = setup();
    // A reference into the Setup, so the assignments below change withAIClutter itself. They have
    // to be finished before the container is built from it.
    AIClutterViewModel::Environment& aiClutter = withAIClutter.aiClutter;
    aiClutter.home = dir.path();
    aiClutter.openTools = [] { return QSet<AITool>(); };
    // share() turns the future into one that can be copied, so the lambda can be copied too, which
    // std::function demands of what it stores. get_future() may be called once for each promise,
    // and the capture does so when the lambda is made.
    aiClutter.runScan = [released = release.get_future().share(),
                         found](const AIClutterScanner&, const AIClutterScanner::Progress& progress, std::stop_token) {
        // Progress goes out before the wait, so the test can read 40 percent while the scan is
        // held. The wait blocks the thread running the scan; it has to be another one than the
        // test's, which sets the promise later.
        progress(AIClutterScanProgress{0.4, QStringLiteral("ChatGPT"), 0});
        released.wait();
        return found;
    };
    AIClutterCleaner cleaner;
    cleaner.home = dir.path();
    // The removal works on real files, and its trash is placed inside the temporary directory, so
    // nothing reaches the trash of the user who runs the tests.
    cleaner.remove = AIClutterCleaner::fileManagerRemove(
        std::make_shared<FreedesktopTrash>(QFile::encodeName(dir.filePath(QStringLiteral("Trash"))).toStdString()));
    cleaner.freeSpace = [](const QString&) { return std::optional<qint64>(1000); };
    // The cleaner is copied here, after its home, removal and free space functions are set.
    // Changing the local object afterwards would not reach the environment.
    aiClutter.cleaner = cleaner;
    ToolModels tools(withAIClutter);
    SidebarFuzzleSignal cheer;
    std::vector<CleanupReport> reports;
    // Created after the container, the cheer signal and the report list that it works with, and so
    // destroyed before them. The null second argument means that no sound player takes part in
    // this test.
    ToolEventsObserver observer(
        tools, nullptr, cheer, [] {}, [&](const CleanupReport& report) { reports.push_back(report); });

    AIClutterViewModel* viewModel = tools.aiClutter();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("aiClutter").value<AIClutterViewModel*>(), viewModel);
    EXPECT_EQ(viewModel->home(), dir.path());
    viewModel->scan();
    // Asks for a busy mark and a positive fraction together. Busy alone can already be true at the
    // start of the scan, when the mark of 40 checked next is not there yet.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !tools.busyRoutes().isEmpty() && tools.values().aiClutter.state.scanFraction > 0; }, waitMs));
    EXPECT_EQ(tools.busyRoutes(), (QHash<AppRoute, int>{{AppRoute::aiClutter, 40}}));
    EXPECT_TRUE(tools.routesWithResults().isEmpty());

    release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.routesWithResults().contains(AppRoute::aiClutter); }, waitMs));
    EXPECT_TRUE(tools.busyRoutes().isEmpty());
    // Finishing a scan is not a removal, so the observer has passed nothing on up to this point.
    EXPECT_TRUE(reports.empty());

    // The report, and with it the month's cleared total, leaves out the one already gone and
    // counts what the others held as they went.
    ASSERT_TRUE(QFile::remove(found.last().urls.first()));
    // Measured before the clean, because afterwards there is nothing left to measure. The fourth
    // path is left out, as its file was removed by hand just before.
    const qint64 held = test::allocatedTreeBytes({found[0].urls.first(), found[1].urls.first(), found[2].urls.first()});
    (void)viewModel->clean(LFRemovalMethod::deletePermanently);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, waitMs));
    // Four items were found, but three are counted, and the size is the measured one and not three
    // times 2'000'000.
    EXPECT_EQ(reports, (std::vector<CleanupReport>{{QStringLiteral("AI Clutter Cleanup"), 3, held, held, 0}}));
    EXPECT_EQ(tools.values().aiClutter.state.phase, QStringLiteral("completed"));
    for (const AIClutterItem& item : found)
        EXPECT_FALSE(QFileInfo::exists(item.urls.first())) << item.urls.first().toStdString();
    // The pool is shared by the whole process. Work still running on it after the test returned
    // could reach into captures and files that are gone by then.
    corvane::backgroundPool().waitForDone();
}

// Both stages of the scan are replaced by functions, so no file is read or compared. What is
// tested is how the progress, the result and the ignore rules of the view model reach the
// container.
TEST_F(ToolModelsTest, DuplicatesIsBuiltAndFollowed)
{
    // A scan whose detection reports 40 % and then waits for the test; it finds one pair.
    std::promise<void> release;
    DuplicateFileItem kept;
    kept.id = QStringLiteral("kept");
    kept.url = QFile::encodeName(dir.filePath(QStringLiteral("home/Documents/a.pdf")));
    kept.displayName = QStringLiteral("a.pdf");
    kept.allocatedSize = 4096;
    // Starting from the first item keeps name and size equal, as duplicates need, and leaves only
    // the id and the path to differ.
    DuplicateFileItem copy = kept;
    copy.id = QStringLiteral("copy");
    copy.url = QFile::encodeName(dir.filePath(QStringLiteral("home/Downloads/a.pdf")));
    const DuplicateGroup found{QStringLiteral("4096:ab"), QStringLiteral("4096:ab"), 4096, {kept, copy}};
    ToolModels::Setup withDuplicates = setup();
    // The first stage returns an empty preparation at once. Detection runs all the same, and its
    // progress is what the test waits for below.
    withDuplicates.duplicates.scan.prepare =
        [](const QList<AuthorizedScanRoot>&, qint64, const DuplicateCandidatePreparationService::ProgressHandler&,
           const std::stop_token&) { return DuplicateCandidatePreparationService::Preparation{}; };
    withDuplicates.duplicates.scan.detect = [released = release.get_future().share(),
                                             found](const DuplicateCandidatePreparationService::SizeGroups&,
                                                    const DuplicateDetectorService::ProgressHandler& progress,
                                                    const std::stop_token&) {
        // The duplicate finder shows this 0.4 as it is, giving the mark 40. Similar photos show
        // the same fraction from their detection as half as much.
        progress(0.4, QStringLiteral("Comparing files…"));
        released.wait();
        return std::vector<DuplicateGroup>{found};
    };
    ToolModels tools(withDuplicates);

    DuplicateFinderViewModel* viewModel = tools.duplicates();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("duplicates").value<DuplicateFinderViewModel*>(), viewModel);
    viewModel->startScan(tools.authorizedRoots());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values().duplicates.state.progress == 0.4; }, waitMs));
    EXPECT_EQ(tools.values().duplicates.state,
              (GroupFinderStateValue{QStringLiteral("scanning"), 0.4, QStringLiteral("Comparing files…"), 0, 0}));
    EXPECT_EQ(tools.busyRoutes(), (QHash<AppRoute, int>{{AppRoute::duplicateFinder, 40}}));

    release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.routesWithResults().contains(AppRoute::duplicateFinder); }, waitMs));
    // Progress and text of the scan do not linger: once loaded, the state is back at progress 0
    // with no text.
    EXPECT_EQ(tools.values().duplicates, (GroupFinderToolValue{{QStringLiteral("loaded"), 0, {}, 0, 0}, true}));
    EXPECT_TRUE(tools.busyRoutes().isEmpty());
    // Its ignore rules are kept in the window's settings.
    viewModel->ignoreLocation(copy);
    // The rule is in the settings as soon as ignoreLocation() has returned. The route summary
    // follows through the event loop, which is why only that is waited for.
    EXPECT_TRUE(defaults.contains(QStringLiteral("DuplicateFinderIgnoreRules.v1")));
    // The one group held two files. With the location of one ignored there is no pair left to
    // show, so the route loses its mark without a new scan.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !tools.routesWithResults().contains(AppRoute::duplicateFinder); }, waitMs));
    corvane::backgroundPool().waitForDone();
}

// Mirrors the duplicates test for photos, with one difference in the figures: the detection's own
// fraction covers only part of the progress shown.
TEST_F(ToolModelsTest, SimilarPhotosIsBuiltAndFollowed)
{
    // A scan whose detection reports 40 % (20 % of the bar) and then waits for the test; it finds
    // one pair. This host's photo library is unavailable, so the library pass is skipped.
    std::promise<void> release;
    PhotoItem first;
    first.id = QStringLiteral("first");
    first.url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("home/Pictures/a.jpg")));
    first.displayName = QStringLiteral("a.jpg");
    first.allocatedSize = 4096;
    PhotoItem second = first;
    second.id = QStringLiteral("second");
    second.url = QUrl::fromLocalFile(dir.filePath(QStringLiteral("home/Pictures/b.jpg")));
    const SimilarPhotoGroup found{QStringLiteral("pair"), 97, {first, second}};
    ToolModels::Setup withPhotos = setup();
    withPhotos.similarPhotos.scan.prepare = [](const QList<AuthorizedScanRoot>&,
                                               const PhotoCandidatePreparationService::ProgressHandler&,
                                               const std::stop_token&) {
        PhotoCandidatePreparationService::Preparation prepared;
        // Two default candidates are handed on to the detection, which takes the list without
        // reading it. The photo paths of this test are never opened, so the pictures need not
        // exist.
        prepared.candidates.resize(2);
        return prepared;
    };
    withPhotos.similarPhotos.scan.detect = [released = release.get_future().share(),
                                            found](std::vector<SimilarPhotosService::CandidatePhoto>, int,
                                                   const SimilarPhotosService::ProgressHandler& progress,
                                                   const std::stop_token&) {
        progress(QStringLiteral("Comparing photos…"), 0.4);
        released.wait();
        return std::vector<SimilarPhotoGroup>{found};
    };
    // Answers with empty statistics, so the test does not depend on any fingerprint cache of the
    // machine it runs on.
    withPhotos.similarPhotos.scan.statistics = [] { return FingerprintCacheStatistics{}; };
    ToolModels tools(withPhotos);

    SimilarPhotosViewModel* viewModel = tools.similarPhotos();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("similarPhotos").value<SimilarPhotosViewModel*>(), viewModel);
    viewModel->startScan(tools.authorizedRoots());
    // Halving a double changes only its exponent, so half of 0.4 equals the literal 0.2 exactly
    // and the comparison with == holds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values().similarPhotos.state.progress == 0.2; }, waitMs));
    EXPECT_EQ(tools.values().similarPhotos.state,
              (GroupFinderStateValue{QStringLiteral("scanning"), 0.2, QStringLiteral("Comparing photos…"), 0, 0}));
    EXPECT_EQ(tools.busyRoutes(), (QHash<AppRoute, int>{{AppRoute::similarPhotos, 20}}));

    release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.routesWithResults().contains(AppRoute::similarPhotos); }, waitMs));
    EXPECT_EQ(tools.values().similarPhotos, (GroupFinderToolValue{{QStringLiteral("loaded"), 0, {}, 0, 0}, true}));
    EXPECT_TRUE(tools.busyRoutes().isEmpty());
    // Its ignore rules are kept in the window's settings.
    viewModel->ignoreGroup(QStringLiteral("pair"));
    // As with the duplicates, the rule is stored before ignoreGroup() returns, here for the
    // group's id. The only group being ignored then takes the route's mark away.
    EXPECT_TRUE(defaults.contains(QStringLiteral("SimilarPhotosIgnoreRules.v1")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tools.routesWithResults().contains(AppRoute::similarPhotos); }, waitMs));
    corvane::backgroundPool().waitForDone();
}

// Drives the simulator tool through a fake command runner and follows a deletion from its start to
// its report, including the text the menu bar shows meanwhile.
TEST_F(ToolModelsTest, SimulatorsAreBuiltAndFollowed)
{
    // One iPhone whose deletion waits for the test.
    std::promise<void> release;
    // A failing ASSERT returns from the test early. The guard then sets the promise, so that a
    // deletion command still waiting for it can end.
    auto releaseAtEnd = qScopeGuard([&] { release.set_value(); });
    // The size in this listing, 2000000000 bytes, is the one the deletion report is expected to
    // carry at the end.
    const QByteArray listing = test::deviceListing(
        "\"com.apple.CoreSimulator.SimRuntime.iOS-17-2\":["
        + test::device(QStringLiteral("6A8F0C1E-3B2D-4E5F-8A9B-0C1D2E3F4A5B"), ",\"dataPathSize\":2000000000") + "]");
    test::FakeSimulatorCommands commands(
        [listing, released = release.get_future().share()](const QStringList& arguments) -> QByteArray {
            // The two listings are answered at once, so that load() can finish. A command of any
            // other kind, here the deletion, falls through to the wait below and stays there until
            // the test lets it go.
            if (test::isDeviceList(arguments))
                return listing;
            if (test::isRuntimeImageList(arguments))
                return "{}";
            released.wait();
            return {};
        });
    ToolModels::Setup withSimulators = setup();
    withSimulators.simulatorInventory = commands.service();
    ToolModels tools(withSimulators);
    SidebarFuzzleSignal cheer;
    std::vector<CleanupReport> reports;
    // Counts how often the observer asks for the menu bar activity to be brought up to date. One
    // call is expected when the deletion starts and one when it ends.
    int activitySyncs = 0;
    ToolEventsObserver observer(
        tools, nullptr, cheer, [&] { ++activitySyncs; },
        [&](const CleanupReport& report) { reports.push_back(report); });

    SimulatorManagementViewModel* viewModel = tools.simulators();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("simulators").value<SimulatorManagementViewModel*>(), viewModel);
    const QFuture<void> load = viewModel->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values().simulators.simulators.size() == 1; }, waitMs));
    // Not waited for: once the container shows the device, the load itself must already be over.
    ASSERT_TRUE(load.isFinished());

    const QFuture<void> deletion = viewModel->deleteSimulator(viewModel->simulators().first());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tools.values().simulators.deletingIdentifiers.isEmpty(); }, waitMs));
    // Loading the list changed the collected values too but called for no update, so the single
    // call belongs to the start of the deletion.
    EXPECT_EQ(activitySyncs, 1);
    // The activity names the device being deleted and has no fraction, as the command reports no
    // progress while it runs.
    EXPECT_EQ(menuBarActivity(tools.values()),
              (MenuBarActivityStatus{QStringLiteral("Developer Cleanup"), QStringLiteral("Deleting iPhone 15\u2026"),
                                     std::nullopt}));
    EXPECT_TRUE(reports.empty());

    // The guard has to be dismissed before the promise is set by hand. Otherwise it would set it a
    // second time at the end of the test, and a promise that already has its value throws.
    releaseAtEnd.dismiss();
    release.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, waitMs));
    EXPECT_EQ(reports,
              (std::vector<CleanupReport>{{QStringLiteral("Simulator Deleted"), 1, 2'000'000'000, 2'000'000'000, 0}}));
    EXPECT_EQ(activitySyncs, 2);
    EXPECT_EQ(menuBarActivity(tools.values()), std::nullopt);
    // The fake answers each device listing with the same device, so the empty list cannot come
    // from a fresh listing; the deleted entry was taken out of the view model's own list.
    EXPECT_TRUE(tools.values().simulators.simulators.isEmpty());
    // The report can arrive before the operation's future is finished. Waiting for it keeps the
    // view model and the fake commands alive until the deletion has ended.
    ASSERT_TRUE(QTest::qWaitFor([&] { return deletion.isFinished(); }, waitMs));
}

// Holds the tool twice, once in its scan and once in its clean, to show that the two kinds of work
// give the same route different marks.
TEST_F(ToolModelsTest, SystemJunkIsBuiltAndFollowed)
{
    // A scan that reports 30 % and waits for the test, then finds two caches; a clean that
    // waits too and deletes what it is given.
    std::promise<void> scanned;
    // A promise can be set only once, so scan and clean each need their own to be released
    // independently.
    std::promise<void> cleaned;
    JunkCleanupScanResult found;
    {
        QList<JunkCleanupItem> items;
        for (const char* name : {"a", "b"}) {
            JunkCleanupItem item;
            item.id = QString::fromLatin1(name);
            // The path is never created on disk. The replaced clean goes by the items alone, so
            // the sizes in the report come from these records.
            item.url = dir.filePath(item.id);
            item.allocatedSize = 4'000'000;
            items.append(item);
        }
        found = JunkCleanupScanResult({JunkCleanupCategoryResult(JunkCleanupCategory::applicationCaches, items)}, 2, 0,
                                      QDateTime::currentDateTimeUtc());
    }
    ToolModels::Setup withJunk = setup();
    JunkCleanupViewModel::Environment& junk = withJunk.junk;
    // The result is copied into the lambda here, so it has to be complete by now; the block above
    // fills it first.
    junk.scan = [waited = scanned.get_future().share(), found](const std::optional<QString>&,
                                                               const JunkCleanupService::ScanProgressHandler& progress,
                                                               std::stop_token) {
        progress(JunkCleanupScanProgress{0.3, QStringLiteral("~/Library/Caches"), 1, 0, {}});
        waited.wait();
        return found;
    };
    // Reports each item it is given as deleted with its full size. Two items of 4'000'000 bytes
    // make the 2 and the 8'000'000 of the report, so the figures also show which items were handed
    // over.
    junk.clean = [waited = cleaned.get_future().share()](const QList<JunkCleanupItem>& items,
                                                         const JunkCleanupService::CleanProgressHandler&,
                                                         std::stop_token) {
        waited.wait();
        JunkCleanupReceipt receipt;
        for (const JunkCleanupItem& item : items)
            receipt.outcomes.append({item.id, JunkCleanupOutcomeDisposition::deleted, item.allocatedSize, {}});
        return receipt;
    };
    ToolModels tools(withJunk);
    SidebarFuzzleSignal cheer;
    std::vector<CleanupReport> reports;
    ToolEventsObserver observer(
        tools, nullptr, cheer, [] {}, [&](const CleanupReport& report) { reports.push_back(report); });

    JunkCleanupViewModel* viewModel = tools.junk();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("junk").value<JunkCleanupViewModel*>(), viewModel);
    // Compares addresses: the tool has to use the window's settings object itself, not another one
    // opened on the same file.
    EXPECT_EQ(&viewModel->defaults(), &defaults);
    viewModel->startScan();
    // value() gives 0 for a route that is not in the map, so the condition stays false until the
    // mark appears.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.busyRoutes().value(AppRoute::junkCleanup) == 30; }, waitMs));
    EXPECT_EQ(tools.values().junk.state.currentLocation, QStringLiteral("~/Library/Caches"));
    EXPECT_TRUE(tools.routesWithResults().isEmpty());

    scanned.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.routesWithResults().contains(AppRoute::junkCleanup); }, waitMs));
    EXPECT_TRUE(tools.busyRoutes().isEmpty());

    // Cleans what is selected right after the scan, without the test ticking anything. The total
    // of 2 checked below shows that both caches were in that selection.
    viewModel->clean(viewModel->selectionSnapshot().items);
    // The replaced clean sends no progress, so the same route that carried 30 during the scan is
    // now busy without a fraction.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return tools.busyRoutes().value(AppRoute::junkCleanup, 0) == kBusyWithoutFraction; }, waitMs));
    EXPECT_EQ(tools.values().junk.state.totalItemCount, 2);
    cleaned.set_value();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, waitMs));
    EXPECT_EQ(reports, (std::vector<CleanupReport>{{QStringLiteral("Junk Cleanup"), 2, 8'000'000, 8'000'000, 0}}));
    EXPECT_EQ(tools.values().junk.state.phase, QStringLiteral("completed"));
    EXPECT_TRUE(tools.busyRoutes().isEmpty());
    corvane::backgroundPool().waitForDone();
}

// Covers the tool whose presence in the shell depends on what it finds: the tab is offered on a
// first look, then a scan and a removal take the installer away again.
TEST_F(ToolModelsTest, InstallersIsBuiltWithItsFunctionsAndItsTabAndCleanupAreFollowed)
{
    InstallerFile inkwell;
    inkwell.find.id = QStringLiteral("Downloads/Inkwell-2.3.dmg");
    inkwell.find.url = dir.filePath(inkwell.find.id);
    inkwell.find.bytes = 3'000'000;
    inkwell.installedApp = QStringLiteral("Inkwell");
    ToolModels::Setup withInstallers = setup();
    // Finds the same installer on each call, also after the removal. That the tab goes at the end
    // therefore follows from the removal itself and not from a new look at the disk.
    withInstallers.installers.scanInstallers = [inkwell](const QString&) { return QList<InstallerFile>{inkwell}; };
    // Reports each find as moved and adds up the sizes without touching a file. One installer of
    // 3'000'000 bytes gives the count and the bytes expected in both the report and the tool's
    // state.
    withInstallers.installers.clean = [](const QList<TrashFind>& finds, LFRemovalMethod) {
        UserSelectedFileTrashResult result;
        for (const TrashFind& find : finds) {
            result.movedItemIdentifiers.insert(find.id);
            result.trashedBytes += find.bytes;
        }
        return std::optional<UserSelectedFileTrashResult>(result);
    };
    ToolModels tools(withInstallers);
    SidebarFuzzleSignal cheer;
    std::vector<CleanupReport> reports;
    ToolEventsObserver observer(
        tools, nullptr, cheer, [] {}, [&](const CleanupReport& report) { reports.push_back(report); });

    InstallersViewModel* viewModel = tools.installers();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("installers").value<InstallersViewModel*>(), viewModel);
    // The home set by the fixture's quietInstallers() survives the two functions replaced above,
    // since only those members were assigned.
    EXPECT_EQ(viewModel->home(), dir.path());
    // With Full Disk Access the quiet look finds the installer: the tab is offered.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.showsInstallersTab(); }, waitMs));

    viewModel->scan();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return tools.values().installers.state.phase == QLatin1String("ready"); }, waitMs));
    (void)viewModel->removeSelected(LFRemovalMethod::deletePermanently);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, waitMs));
    EXPECT_EQ(reports,
              (std::vector<CleanupReport>{{QStringLiteral("Installers Cleanup"), 1, 3'000'000, 3'000'000, 0}}));
    EXPECT_EQ(tools.values().installers.state, (RemovalStateValue{QStringLiteral("completed"), 1, 3'000'000}));
    // The value keeps which removal method was used; it must match the deletePermanently passed to
    // removeSelected().
    EXPECT_TRUE(tools.values().installers.lastRemovalWasPermanent);
    // Nothing is left, so with Full Disk Access the tab goes.
    EXPECT_FALSE(tools.showsInstallersTab());
    corvane::backgroundPool().waitForDone();
}

// Runs two removals with opposite outcomes through the observer. The first has something to show
// for itself and is heard and cheered; the second ends normally with nothing taken and must stay
// quiet.
TEST_F(ToolModelsTest, AppLeftoversIsBuiltAndItsRemovalsAreReported)
{
    // Keeps the sounds in the order they were asked for, so the test can check which were played
    // and that none was added later.
    class RecordingOutput final : public LFSoundOutput {
    public:
        void preload(const QList<LFSound>&) override {}
        void play(LFSound sound) override { played.append(sound); }
        QList<LFSound> played;
    };
    // Makes a place with an id, a path and a size only. The path is made up and never touched, as
    // both the scan and the removal are replaced.
    const auto place = [](const char* id, qint64 bytes) {
        OwnedApplicationItem item;
        item.candidate.id = QString::fromLatin1(id);
        item.candidate.url = QStringLiteral("/L/Caches/") + item.candidate.id;
        item.candidate.allocatedSize = bytes;
        return item;
    };
    AppLeftoverFinding gone{QStringLiteral("com.example.gone"),
                            QStringLiteral("Gone"),
                            {place("a", 1'000'000), place("b", 1'000'000), place("c", 2'000'000), place("d", 5)},
                            {},
                            true};
    gone.assessment.route = LeftoverFindingRoute::appLeftovers;
    gone.assessment.lifecycle = LeftoverOwnerLifecycleState::removed;
    gone.assessment.evidenceStrength = LeftoverEvidenceStrength::strong;
    gone.assessment.exclusivity = LeftoverOwnershipExclusivity::exclusive;
    gone.assessment.removalRisk = LeftoverRemovalRisk::low;
    // Checked here so that a change in the rules for selectable findings fails at this point with
    // a clear cause, and not as a time-out further down.
    ASSERT_TRUE(gone.assessment.isSelectable());

    ToolModels::Setup withLeftovers = setup();
    withLeftovers.appLeftovers.scan = [gone](const ApplicationLeftoverScanService&,
                                             const AppLeftoverScanProgressHandler&, std::stop_token) {
        AppLeftoverScanResult result;
        result.findings = {gone};
        return result;
    };
    // The first removal takes three places, the second nothing.
    auto removals = std::make_shared<int>(0);
    // The counter sits behind a shared pointer, so copies of this lambda count together, and the
    // lambda can change it without being mutable.
    withLeftovers.appLeftovers.remove = [removals](const QList<OwnedApplicationItem>&, const QList<AppLeftoverFinding>&,
                                                   RemovalMode, const ApplicationLeftoverScanService&, const QString&,
                                                   std::stop_token) {
        // The increment takes effect after the comparison, so the first call sees 0. It takes a, b
        // and c, 1'000'000 + 1'000'000 + 2'000'000 = 4'000'000 bytes, and leaves d behind for the
        // second round.
        if ((*removals)++ == 0)
            return AppLeftoverRemoval{{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 4'000'000, 0};
        return AppLeftoverRemoval{};
    };
    ToolModels tools(withLeftovers);
    RecordingOutput output;
    LFSoundPlayer player{defaults, output, [] { return qint64(1000); }};
    SidebarFuzzleSignal cheer;
    QSignalSpy cheers(&cheer, &SidebarFuzzleSignal::didClean);
    std::vector<CleanupReport> reports;
    ToolEventsObserver observer(
        tools, &player, cheer, [] {}, [&](const CleanupReport& report) { reports.push_back(report); });

    AppLeftoversViewModel* viewModel = tools.appLeftovers();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("appLeftovers").value<AppLeftoversViewModel*>(), viewModel);
    // The view model and its scan service each hold a library root. They have to be the same, or
    // the tool would scan one place and treat another as its own.
    EXPECT_EQ(viewModel->libraryRoot(), viewModel->scanService().libraryRoot);
    EXPECT_EQ(viewModel->scanService().workerLimit, 3);

    viewModel->startScan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values().appLeftovers.phase == QLatin1String("ready"); }, waitMs));
    viewModel->toggleFinding(gone);
    (void)viewModel->removeSelectedItems(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, waitMs));
    EXPECT_EQ(tools.values().appLeftovers, (RemovalStateValue{QStringLiteral("completed"), 3, 4'000'000}));
    // A leftovers report has a count and a size but leaves its last two figures unset, whereas the
    // permanent cleanups of the other tools fill them in.
    EXPECT_EQ(
        reports,
        (std::vector<CleanupReport>{{QStringLiteral("Leftovers Cleanup"), 3, 4'000'000, std::nullopt, std::nullopt}}));
    // Only cleanDone is in the list, so the scan that ran before the removal played nothing.
    EXPECT_EQ(output.played, QList<LFSound>{LFSound::cleanDone});
    EXPECT_EQ(cheers.count(), 1);

    // A removal that took nothing: no sound, no cheer, and a report of nothing, which shows no notice.
    viewModel->reviewWhatsLeft();
    // reviewWhatsLeft() leads from the completed state back to ready, and only then is the second
    // removal started.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values().appLeftovers.phase == QLatin1String("ready"); }, waitMs));
    (void)viewModel->removeSelectedItems(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports.size() == 2; }, waitMs));
    EXPECT_EQ(reports.back(), (CleanupReport{QStringLiteral("Leftovers Cleanup"), 0, 0, std::nullopt, std::nullopt}));
    // Compared with the same single entry as before: the second removal reported but added neither
    // a sound nor a cheer.
    EXPECT_EQ(output.played, QList<LFSound>{LFSound::cleanDone});
    EXPECT_EQ(cheers.count(), 1);
    // The pool comes first and the events second. Work that has finished there may have posted
    // calls back to this thread, and they are delivered while the container still exists.
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
}

// Follows a scan of the personal files that succeeds while the list behind it cannot load, as the
// fixture has no inventory store. Scanning and loading must be able to end differently.
TEST_F(ToolModelsTest, LargeOldFilesIsBuiltAndItsScanIsFollowed)
{
    class RecordingOutput final : public LFSoundOutput {
    public:
        void preload(const QList<LFSound>&) override {}
        void play(LFSound sound) override { played.append(sound); }
        QList<LFSound> played;
    };
    auto scanner = std::make_shared<FakeScanService>();
    ToolModels::Setup withScan = setup();
    // Returns the one scanner for whatever root it is asked about. The captured shared pointer
    // keeps the scanner alive for the container, and the test uses its own copy to feed it.
    withScan.largeOldFiles.makeScanService = [scanner](const AuthorizedScanRoot&, const QList<AuthorizedScanRoot>&,
                                                       const std::shared_ptr<FileInventoryStore>&) { return scanner; };
    ToolModels tools(withScan);
    RecordingOutput output;
    LFSoundPlayer player{defaults, output, [] { return qint64(1000); }};
    SidebarFuzzleSignal cheer;
    ToolEventsObserver observer(
        tools, &player, cheer, [] {}, [](const CleanupReport&) {});

    LargeOldFilesViewModel* viewModel = tools.largeOldFiles();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("largeOldFiles").value<LargeOldFilesViewModel*>(), viewModel);
    viewModel->startPersonalScan(
        makeBuiltInScanRoot(personalFilesRootID, personalFilesRootDisplayName(), dir.path(), fixedNow), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values().largeOldFiles.isScanningPersonalFiles; }, waitMs));
    // The scan waits in the turn given to the container.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scanner->scans == 1 && diskWork.isOccupied(); }, waitMs));
    // The completed event has to go in before close(), which ends the stream of events.
    scanner->send(ScanEvent::completed(ScanResult{{}, fixedNow}));
    scanner->close();

    // Without an inventory the load fails with the store's sentence; the scan still ends with its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tools.values().largeOldFiles.isScanningPersonalFiles; }, waitMs));
    EXPECT_EQ(tools.values().largeOldFiles.phase, QStringLiteral("failed"));
    EXPECT_TRUE(tools.values().largeOldFiles.hasPersonalScanMessage);
    // The start and the end of the scan are both heard even though the phase is failed: the sounds
    // follow the scan, not the loading of the list.
    EXPECT_EQ(output.played, (QList<LFSound>{LFSound::scanStart, LFSound::scanFinish}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !diskWork.isOccupied(); }, waitMs));
}

// "Choose location…" of Large & Old Files: the dialog opens in the home folder; the folder picked
// is scanned alone; a cancel starts nothing.
TEST_F(ToolModelsTest, LargeOldFilesChosenLocationIsScannedAloneAndACancelChangesNothing)
{
    const QString chosenFolder = dir.filePath(QStringLiteral("Chosen"));
    ASSERT_TRUE(QDir().mkpath(chosenFolder));
    const QString home = dir.filePath(QStringLiteral("home"));
    // Both answers of the dialog run through the same steps. Scanner, list and container are made
    // anew in each pass, so the cancelled pass starts from zero counts.
    for (const bool chooses : {true, false}) {
        SCOPED_TRACE(chooses ? "chosen" : "cancelled");
        auto scanner = std::make_shared<FakeScanService>();
        QList<QPair<QString, int>> scanned; // the root's name and how many further roots
        ToolModels::Setup withPicker = setup();
        // The home is a folder of its own here and not the root of the temporary directory, so the
        // dialog's starting directory can be checked against it.
        withPicker.paths =
            AppPaths(AppPaths::Locations{home, dir.filePath("data"), dir.filePath("cache"), {}, dir.filePath("tmp")});
        int presented = 0;
        // Calls the completion inside the request, so the answer is in before
        // chooseLargeOldFilesLocation() returns and the number of dialogs can be read directly
        // after the call.
        withPicker.folderPicker = [&](const FolderPickerRequest& request, FolderPickerCompletion completion) {
            ++presented;
            EXPECT_EQ(request.directory, QUrl::fromLocalFile(home));
            EXPECT_EQ(request.title, QStringLiteral("Choose a folder to inspect"));
            completion(chooses ? std::optional<QUrl>(QUrl::fromLocalFile(chosenFolder)) : std::nullopt);
        };
        // Notes what the tool asks for before it hands out the scanner. The list is captured by
        // reference and declared before the container, so it outlives this function.
        withPicker.largeOldFiles.makeScanService = [&, scanner](const AuthorizedScanRoot& root,
                                                                const QList<AuthorizedScanRoot>& extraRoots,
                                                                const std::shared_ptr<FileInventoryStore>&) {
            scanned.append({root.displayName, int(extraRoots.size())});
            return scanner;
        };
        ToolModels tools(withPicker);

        // The page's roots: the window's grants, then the personal files and the shared folder.
        const QList<AuthorizedScanRoot> roots = tools.largeOldFilesRootList();
        // The next line reads the second last entry, which exists only if there are at least two;
        // the assertion ends the test before an index out of range.
        ASSERT_GE(roots.size(), 2);
        EXPECT_EQ(roots.at(roots.size() - 2).id, personalFilesRootID);
        EXPECT_EQ(roots.last().id, sharedFolderRootID);

        tools.chooseLargeOldFilesLocation();
        EXPECT_EQ(presented, 1);
        if (chooses) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return scanner->scans == 1; }, waitMs));
            // The root takes its name from the folder that was picked, and the count of further
            // roots is 0 although the page's own list has at least two.
            EXPECT_EQ(scanned, (QList<QPair<QString, int>>{{QStringLiteral("Chosen"), 0}}));
            EXPECT_TRUE(tools.largeOldFiles()->isScanningPersonalFiles());
            scanner->send(ScanEvent::completed(ScanResult{{}, fixedNow}));
            scanner->close();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !tools.largeOldFiles()->isScanningPersonalFiles(); }, waitMs));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !diskWork.isOccupied(); }, waitMs));
        } else {
            // Gives a scan started by mistake the time to show itself: queued calls run first,
            // then the pool finishes its work, then the calls that work posted are delivered. Only
            // after that does an empty list mean that nothing was scanned.
            QCoreApplication::processEvents();
            corvane::backgroundPool().waitForDone();
            QCoreApplication::processEvents();
            EXPECT_TRUE(scanned.isEmpty());
            EXPECT_FALSE(tools.largeOldFiles()->isScanningPersonalFiles());
            EXPECT_EQ(tools.largeOldFiles()->state(), LargeOldFilesViewModel::State::emptyInventory);
        }
    }
}

// The scanner is fed by hand and the removal moves a real file, so the test covers the way from a
// found picture to its place in the trash and the report about it.
TEST_F(ToolModelsTest, ScreenshotsIsBuiltAndItsScanAndRemovalAreFollowed)
{
    auto scanner = std::make_shared<test::FeedingScreenshotScanner>();
    const QString shots = dir.makeDirectory(QStringLiteral("Shots"));
    const QString picture = dir.writeFile(QStringLiteral("Shots/capture.png"), QByteArray(4096, 'x'));
    const QString trash = dir.makeDirectory(QStringLiteral("Trash"));
    ToolModels::Setup withScreenshots = setup();
    withScreenshots.screenshotScanner = scanner;
    // Moves the file into a trash folder inside the temporary directory and returns where it went.
    // QFile::rename() signals failure by its result, for example if the destination exists; the
    // throw turns that into an error for the caller.
    withScreenshots.screenshots.moveToTrash = [trash](const RemovalTarget& target) {
        const QString destination = trash + QStringLiteral("/") + QFileInfo(target.path).fileName();
        if (!QFile::rename(target.path, destination))
            throw std::runtime_error("could not move");
        return std::optional<QString>(destination);
    };
    ToolModels tools(withScreenshots);
    std::vector<CleanupReport> reports;
    SidebarFuzzleSignal cheer;
    ToolEventsObserver observer(
        tools, nullptr, cheer, [] {}, [&](const CleanupReport& report) { reports.push_back(report); });

    ScreenshotFinderViewModel* viewModel = tools.screenshotFinder();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("screenshotFinder").value<ScreenshotFinderViewModel*>(), viewModel);
    const AuthorizedScanRoot root = makeBuiltInScanRoot(QUuid::createUuid(), QStringLiteral("Shots"), shots, fixedNow);
    viewModel->startScan({root});
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values().screenshots.phase == QLatin1String("scanning"); }, waitMs));
    EXPECT_EQ(tools.busyRoutes(), (QHash<AppRoute, int>{{AppRoute::screenshotFinder, kBusyWithoutFraction}}));
    EXPECT_EQ(menuBarActivity(tools.values()),
              (MenuBarActivityStatus{QStringLiteral("Screenshot Finder"), QStringLiteral("Preparing screenshot scan…"),
                                     std::nullopt}));

    ScreenshotItem item;
    // The id is the root's UUID in upper case without braces, a colon and the path within the
    // root, so it ends in ":capture.png". The selection further down refers to the item by this
    // id.
    item.id = root.id.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(":capture.png");
    item.url = QUrl::fromLocalFile(picture);
    item.relativePath = QStringLiteral("capture.png");
    item.authorizedRootIdentifier = root.id;
    item.displayName = QStringLiteral("capture.png");
    item.confidence = ScreenshotConfidence::confirmed;
    // Each event names the scan it belongs to. The id that the scanner was given at the start is
    // therefore sent back with both events.
    const QUuid scanID = scanner->scans.last().first;
    scanner->scans.last().second.yield({scanID, ScreenshotScanEvent::Upsert{{item}}});
    scanner->scans.last().second.yield({scanID, ScreenshotScanEvent::Completed{}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values().screenshots.phase == QLatin1String("loaded"); }, waitMs));
    EXPECT_TRUE(tools.busyRoutes().isEmpty());
    EXPECT_EQ(tools.routesWithResults(), QSet<AppRoute>{AppRoute::screenshotFinder});

    viewModel->toggleSelection(item.id);
    viewModel->removeSelected(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reports.empty(); }, waitMs));
    const ScreenshotsToolValue finished = tools.values().screenshots;
    EXPECT_EQ(finished.phase, QStringLiteral("completed"));
    EXPECT_EQ(finished.itemCount, 1);
    // How much a file of 4096 bytes takes up depends on the file system, so only a positive figure
    // is demanded, and the report is compared with that same figure.
    EXPECT_GT(finished.vaultedBytes, 0);
    EXPECT_EQ(reports,
              (std::vector<CleanupReport>{
                  {QStringLiteral("Screenshot Cleanup"), 1, finished.vaultedBytes, std::nullopt, std::nullopt}}));
    // Shows that removeSelected(false) took the route through moveToTrash, since the picture is
    // now in the trash folder.
    EXPECT_TRUE(QFileInfo::exists(trash + QStringLiteral("/capture.png")));
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
}

// The test plays the part of the scan engine: it puts a small map and the closing events into the
// queue of the running scan and watches the container's value change.
TEST_F(ToolModelsTest, TheSpaceMapIsBuiltAndItsScanAndMapAreFollowed)
{
    FakeSpaceMap spaceMap(dir.makeDirectory(QStringLiteral("disk")));
    ToolModels::Setup withSpaceMap = setup();
    withSpaceMap.vevirOduz = spaceMap.environment();
    ToolModels tools(withSpaceMap);

    VevirOduzToolViewModel* viewModel = tools.vevirOduz();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("vevirOduz").value<VevirOduzToolViewModel*>(), viewModel);
    EXPECT_EQ(tools.values().vevirOduz, VevirOduzToolValue{});

    viewModel->requestScan();
    // Checked without running the event loop, so requestScan() itself must have reached the
    // engine. The queue used further down is the one of this scan.
    ASSERT_EQ(spaceMap.scans(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values().vevirOduz.phase == QLatin1String("preparing"); }, waitMs));
    EXPECT_EQ(tools.busyRoutes(), (QHash<AppRoute, int>{{AppRoute::vevirOduz, kBusyWithoutFraction}}));

    VevirOduzCompactMapBuilder builder(QStringLiteral("Data"));
    builder.nodeIndex(QStringList{QStringLiteral("a")});
    const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());
    VevirOduzScanEventQueue& events = *spaceMap.engine->queues.back();
    // The map goes into the shared cache first. The snapshot event that follows carries only the
    // scan's identifier, so the receiver can look the map up only if it is already stored under
    // it.
    events.publishMap(VevirOduzTransientMapCache::shared(), map.scanIdentifier(), map);
    events.send(VevirOduzScanEvent::snapshot(map.scanIdentifier()));
    VevirOduzScanResult result;
    // Map, snapshot and result carry the same identifier, which ties the completed scan to the map
    // in the cache.
    result.scanIdentifier = map.scanIdentifier();
    events.send(VevirOduzScanEvent::completed(result));
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.values().vevirOduz.phase == QLatin1String("completed"); }, waitMs));
    EXPECT_TRUE(tools.values().vevirOduz.hasMap);
    EXPECT_TRUE(tools.busyRoutes().isEmpty());
    EXPECT_TRUE(tools.routesWithResults().contains(AppRoute::vevirOduz));

    // Starting over takes the map, the phase and the route's mark back together, so a page cannot
    // show an idle tool that is still marked as having results.
    viewModel->startOver();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tools.values().vevirOduz.hasMap; }, waitMs));
    EXPECT_EQ(tools.values().vevirOduz.phase, QStringLiteral("idle"));
    EXPECT_FALSE(tools.routesWithResults().contains(AppRoute::vevirOduz));
    corvane::backgroundPool().waitForDone();
}

// The scanner and the remover are small classes with fixed answers, so the machine's own login
// items are neither read nor changed. The test follows the mark as the list fills and is dropped.
TEST_F(ToolModelsTest, LoginItemsAreBuiltWithTheirServicesAndMarkTheStartupRouteWhileListed)
{
    class OneLoginItem final : public LoginItemScanning {
    public:
        QList<LoginItemRecord> scan(std::stop_token) const override
        {
            return {{QUrl::fromLocalFile(QStringLiteral("/Applications/Notes.app")), QStringLiteral("Notes"), {}}};
        }
    };
    class NoRemoval final : public LoginItemRemoving {
    public:
        QList<QUrl> remove(const QList<QUrl>&, std::stop_token) const override { return {}; }
    };
    ToolModels::Setup withLoginItems = setup();
    withLoginItems.loginItemScanner = std::make_shared<OneLoginItem>();
    withLoginItems.loginItemRemover = std::make_shared<NoRemoval>();
    ToolModels tools(withLoginItems);

    LoginItemsViewModel* viewModel = tools.loginItems();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("loginItems").value<LoginItemsViewModel*>(), viewModel);
    EXPECT_FALSE(tools.values().loginItems.hasResults);

    (void)viewModel->scan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.routesWithResults().contains(AppRoute::loginItems); }, waitMs));
    EXPECT_TRUE(tools.values().loginItems.hasResults);

    // Stopping after a finished scan also lets go of the list, and with it goes the mark on the
    // route.
    viewModel->stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tools.values().loginItems.hasResults; }, waitMs));
    EXPECT_FALSE(tools.routesWithResults().contains(AppRoute::loginItems));
    corvane::backgroundPool().waitForDone();
}

// Uses the same route as the login items test but the other tool, to show that background items
// alone are enough to mark it.
TEST_F(ToolModelsTest, BackgroundItemsAreBuiltWithTheirServicesAndMarkTheStartupRouteWhileListed)
{
    class OneDaemon final : public BackgroundItemScanning {
    public:
        QList<BackgroundItemRecord> scan(std::stop_token) const override
        {
            BackgroundItemRecord record;
            record.plistURL = QUrl::fromLocalFile(QStringLiteral("/Library/LaunchDaemons/com.example.d.plist"));
            record.label = QStringLiteral("com.example.d");
            record.kind = BackgroundItemKind::systemDaemon;
            return {record};
        }
    };
    class NoRemoval final : public BackgroundItemRemoving {
    public:
        QStringList removeItems(const QStringList&) const override { return {}; }
    };
    class ApprovalNeeded final : public PrivilegedMaintenanceHelperManaging {
    public:
        MaintenanceHelperStatus currentStatus() const override { return MaintenanceHelperStatus::requiresApproval; }
        void registerHelper() const override {}
        void openApprovalSettings() const override {}
    };
    ToolModels::Setup withBackgroundItems = setup();
    withBackgroundItems.backgroundItemScanner = std::make_shared<OneDaemon>();
    withBackgroundItems.backgroundItemRemover = std::make_shared<NoRemoval>();
    withBackgroundItems.maintenanceHelperManager = std::make_shared<ApprovalNeeded>();
    ToolModels tools(withBackgroundItems);

    BackgroundItemsViewModel* viewModel = tools.backgroundItems();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("backgroundItems").value<BackgroundItemsViewModel*>(), viewModel);
    // The status comes from ApprovalNeeded, so this shows that the container passed the given
    // helper manager on to the view model.
    EXPECT_EQ(viewModel->helperStatus(), MaintenanceHelperStatus::requiresApproval);
    EXPECT_FALSE(tools.values().backgroundItems.hasResults);

    (void)viewModel->scan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.routesWithResults().contains(AppRoute::loginItems); }, waitMs));
    EXPECT_TRUE(tools.values().backgroundItems.hasResults);
    // The login items tool has nothing to show here, so the mark on the shared route comes from
    // the background items alone.
    EXPECT_FALSE(tools.values().loginItems.hasResults);

    viewModel->stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tools.values().backgroundItems.hasResults; }, waitMs));
    EXPECT_FALSE(tools.routesWithResults().contains(AppRoute::loginItems));
}

// The window's Mac Health hears of the tools' removals: a daemon Startup Items removed leaves its
// startup audit without another check.
TEST_F(ToolModelsTest, MacHealthLetsGoOfTheStartupItemsTheToolsRemove)
{
    // One record feeds both the health finding and the scanned list, so the two models know the
    // daemon by the same id and the removal in one can be matched in the other.
    BackgroundItemRecord daemon;
    daemon.plistURL = QUrl::fromLocalFile(QStringLiteral("/Library/LaunchDaemons/com.example.d.plist"));
    daemon.label = QStringLiteral("com.example.d");
    daemon.kind = BackgroundItemKind::systemDaemon;
    class OneDaemon final : public BackgroundItemScanning {
    public:
        explicit OneDaemon(BackgroundItemRecord record)
            : record_(std::move(record))
        {
        }
        QList<BackgroundItemRecord> scan(std::stop_token) const override { return {record_}; }

    private:
        BackgroundItemRecord record_;
    };
    // Hands back all the tokens it was given, which tells the caller that each of them was
    // removed. The NoRemoval class of the test before returns an empty list instead.
    class EveryRemoval final : public BackgroundItemRemoving {
    public:
        QStringList removeItems(const QStringList& tokens) const override { return tokens; }
    };
    class Enabled final : public PrivilegedMaintenanceHelperManaging {
    public:
        MaintenanceHelperStatus currentStatus() const override { return MaintenanceHelperStatus::enabled; }
        void registerHelper() const override {}
        void openApprovalSettings() const override {}
    };
    StartupFinding finding;
    finding.record = daemon;
    ManualClock clock;
    // The check is given no security entries and one startup finding, the same on each run. A
    // second check would bring the finding back, so its absence at the end can only come from the
    // news of the removal.
    MacHealthModel health(
        {[](const QDateTime&) { return QList<SecurityCheck>(); }, [finding] { return QList<StartupFinding>{finding}; }},
        DistributionEdition::direct, clock);
    // The check starts once, when the capture is initialized; the body of the lambda only polls
    // the future it returned.
    ASSERT_TRUE(QTest::qWaitFor([future = health.runFullCheck()] { return future.isFinished(); }, waitMs));
    ASSERT_EQ(health.startupFindings().size(), 1);
    ToolModels::Setup withMacHealth = setup();
    withMacHealth.backgroundItemScanner = std::make_shared<OneDaemon>(daemon);
    withMacHealth.backgroundItemRemover = std::make_shared<EveryRemoval>();
    withMacHealth.maintenanceHelperManager = std::make_shared<Enabled>();
    // A plain pointer to a local that is declared before the container and so outlives it.
    withMacHealth.macHealth = &health;
    ToolModels tools(withMacHealth);
    BackgroundItemsViewModel* viewModel = tools.backgroundItems();
    (void)viewModel->scan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->recordCount() == 1; }, waitMs));
    viewModel->toggleSelectionOf(daemon.id());

    (void)viewModel->removeSelected();

    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->recordCount() == 0; }, waitMs));
    // Read directly after the tool's own list is empty, with no further wait: by then Mac Health
    // must already have heard. The findings and the rows made from them are both checked, as they
    // have to stay in step.
    EXPECT_TRUE(health.startupFindings().isEmpty());
    EXPECT_EQ(health.startupFindingRows()->rowCount(), 0);
}

// The scan is tied to a clock as well as to its scanner, so the test has to move time forward by
// hand before the result is shown.
TEST_F(ToolModelsTest, ApplicationPermissionsAreBuiltWithTheirServicesAndMarkTheirRouteWhileListed)
{
    class OneGrant final : public ApplicationPermissionScanning {
    public:
        QList<ApplicationPermissionRecord> scan(std::stop_token) const override
        {
            ApplicationPermissionRecord record;
            record.kind = ApplicationPermissionKind::camera;
            record.clientIdentifier = QStringLiteral("com.example.notes");
            record.bundleIdentifier = record.clientIdentifier;
            record.displayName = QStringLiteral("Notes");
            return {record};
        }
    };
    class NoReset final : public ApplicationPermissionRevoking {
    public:
        void reset(const QList<ApplicationPermissionRecord>&, std::stop_token) const override {}
    };
    // Answers yes whatever the machine says, so the scan does not depend on the access given to
    // the test program.
    class Granted final : public FullDiskAccessChecking {
    public:
        bool hasFullDiskAccess() const override { return true; }
    };
    ManualClock clock;
    ToolModels::Setup withPermissions = setup();
    withPermissions.applicationPermissions = {std::make_shared<OneGrant>(), std::make_shared<NoReset>(),
                                              std::make_shared<Granted>(), &clock};
    ToolModels tools(withPermissions);

    ApplicationPermissionsViewModel* viewModel = tools.applicationPermissions();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("applicationPermissions").value<ApplicationPermissionsViewModel*>(), viewModel);
    EXPECT_EQ(viewModel->minimumScanMoment(), std::chrono::milliseconds(2400));
    EXPECT_FALSE(tools.values().applicationPermissions.hasResults);

    (void)viewModel->startScan();
    // A scan lasts at least 2400 ms, however quickly its records arrive. The clock may be advanced
    // only once the scan is asleep on it; time passed earlier would not count for a sleep that
    // begins later, and the scan would never end.
    ASSERT_TRUE(clock.waitForSleepers(1));
    // Advances by exactly the minimum, so the sleep must end when the time is reached and not only
    // after it is exceeded.
    clock.advance(std::chrono::milliseconds(2400));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return tools.routesWithResults().contains(AppRoute::applicationPermissions); }, waitMs));
    EXPECT_TRUE(tools.values().applicationPermissions.hasResults);
    // Camera is the only kind in the list, and the view model selected it without being told to.
    EXPECT_EQ(viewModel->selectedKind(), ApplicationPermissionKind::camera);

    viewModel->reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tools.values().applicationPermissions.hasResults; }, waitMs));
    EXPECT_FALSE(tools.routesWithResults().contains(AppRoute::applicationPermissions));
    corvane::backgroundPool().waitForDone();
}

TEST_F(ToolModelsTest, UpdatesIsBuiltWithItsServicesAndMarksItsRouteWhileAResultIsPresent)
{
    class NothingNewer final : public InstalledAppUpdateScanning {
    public:
        using InstalledAppUpdateScanning::scan;
        // An override hides the base class's other functions of the same name; the using
        // declaration above keeps them callable on this class. The empty answer stands for a scan
        // that ran and found no update.
        InstalledAppUpdateScanResult scan(const Progress&, std::stop_token) const override { return {}; }
    };
    class NowhereToOpen final : public ApplicationUpdateDestinationOpening {
    public:
        bool openAppStoreUpdatesPage() const override { return false; }
        void openApplication(const QString&) const override {}
        bool openStorePage(const InstalledAppUpdateCandidate&) const override { return false; }
    };
    ToolModels::Setup withUpdates = setup();
    withUpdates.appUpdater = {std::make_shared<NothingNewer>(), std::make_shared<NowhereToOpen>()};
    ToolModels tools(withUpdates);

    InstalledAppUpdaterViewModel* viewModel = tools.appUpdater();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("appUpdater").value<InstalledAppUpdaterViewModel*>(), viewModel);
    // Checked before any call to scan(), directly after the container is built.
    EXPECT_EQ(viewModel->stateCase(), InstalledAppUpdaterViewModel::State::idle) << "no scan starts on its own";
    EXPECT_FALSE(tools.values().appUpdater.hasResults);

    // Even a scan that found nothing is a result.
    (void)viewModel->scan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tools.routesWithResults().contains(AppRoute::appUpdater); }, waitMs));
    EXPECT_TRUE(tools.values().appUpdater.hasResults);

    viewModel->startOver();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tools.values().appUpdater.hasResults; }, waitMs));
    EXPECT_FALSE(tools.routesWithResults().contains(AppRoute::appUpdater));
    corvane::backgroundPool().waitForDone();
}

// Only the failing inspection goes through the real view model. Executing and completed states are
// made by hand and passed first to appUninstallerValue() and then to toolEvents(), so no
// application has to be removed.
TEST_F(ToolModelsTest, AppUninstallerIsBuiltAndItsReceiptReachesTheObserver)
{
    ToolModels tools(setup());
    AppUninstallerViewModel* viewModel = tools.appUninstaller();
    ASSERT_NE(viewModel, nullptr);
    EXPECT_EQ(tools.property("appUninstaller").value<AppUninstallerViewModel*>(), viewModel);
    // The Setup names no capabilities here, and the edition is then the direct one.
    EXPECT_EQ(viewModel->distributionEdition(), DistributionEdition::direct);
    EXPECT_EQ(tools.values().appUninstaller.phase, QStringLiteral("idle"));

    // An inspection moves the phase the shell reads; a bundle that is not there fails it.
    QSignalSpy values(&tools, &ToolModels::toolValuesChanged);
    (void)viewModel->inspectApplication(dir.filePath(QStringLiteral("Missing.app")));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return tools.values().appUninstaller.phase == QLatin1String("failed"); }, waitMs));
    // At least one and not exactly one, since the phases on the way to the failure may be read in
    // a single turn or in several.
    EXPECT_GE(values.count(), 1);

    const auto item = [](qint64 bytes, bool restored) {
        ApplicationUninstallReceiptItem made;
        made.allocatedSize = bytes;
        made.isRestored = restored;
        return made;
    };
    ApplicationUninstallReceipt three;
    three.applicationName = QStringLiteral("Notes");
    // The restored item still counts as an item but adds no bytes: three items, and 1'000 + 20'000
    // = 21'000 without the 300.
    three.items = {item(1'000, false), item(20'000, false), item(300, true)};
    const struct {
        AppUninstallerState state;
        AppUninstallerToolValue value;
    } cases[] = {
        {AppUninstallerState::completed(three), {QStringLiteral("completed"), 3, 21'000}},
        {AppUninstallerState::completed(ApplicationUninstallReceipt{}), {QStringLiteral("completed"), 0, 0}},
        {AppUninstallerState::executing(), {QStringLiteral("executing"), 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(appUninstallerValue(c.state), c.value) << c.value.phase.toStdString();

    // What the observer makes of them: a report of the items moved with nothing deleted for
    // good, after the cheer; an empty receipt cheers not and reports no item, which the root
    // view drops.
    const auto eventsFor = [](const AppUninstallerToolValue& value) {
        // Events arise from the difference between two values, so the state before has to be
        // executing for the step to completed to be seen as the end of a removal.
        ToolValues before;
        before.appUninstaller.phase = QStringLiteral("executing");
        ToolValues after;
        after.appUninstaller = value;
        return toolEvents(before, after);
    };
    const std::vector<ToolEvent> moved = eventsFor(appUninstallerValue(AppUninstallerState::completed(three)));
    // The cheer must stand directly before the report, which is last. With fewer than two events
    // the index wraps around, and at() then throws instead of reading past the list.
    EXPECT_TRUE(std::holds_alternative<CleanupCheer>(moved.at(moved.size() - 2)));
    EXPECT_EQ(std::get<CleanupReport>(moved.back()),
              (CleanupReport{QStringLiteral("App Cleanup"), 3, 21'000, std::nullopt, std::nullopt}));
    const std::vector<ToolEvent> empty =
        eventsFor(appUninstallerValue(AppUninstallerState::completed(ApplicationUninstallReceipt{})));
    // Searches the whole list instead of one position, because an empty receipt may bring other
    // events but must not bring a cheer anywhere.
    EXPECT_TRUE(std::none_of(empty.cbegin(), empty.cend(),
                             [](const ToolEvent& event) { return std::holds_alternative<CleanupCheer>(event); }));
    EXPECT_EQ(std::get<CleanupReport>(empty.back()).itemCount, 0);
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
}

TEST_F(ToolModelsTest, TheVerifiedCleanupIsFollowed)
{
    ToolModels tools(setup());
    QSignalSpy values(&tools, &ToolModels::toolValuesChanged);
    // Without a recovery store a staged cleanup fails at once.
    tools.cleanupExecution()->stage(PreparedCleanupExecution{});
    // The failure reaches the container by the same path as a tool's change: it is gathered in a
    // later turn and announced once the values differ.
    ASSERT_TRUE(values.wait(waitMs));
    EXPECT_EQ(tools.values().cleanupExecution.phase, QStringLiteral("failed"));
}

TEST_F(ToolModelsTest, TheSmartScanCleanAndTheTuneUpAreTheWindowsOwn)
{
    // A time in whole seconds and in UTC, so that what is read back from the settings can be equal
    // to it without rounding or a change of zone.
    const QDateTime lastTuneUp = QDateTime::fromSecsSinceEpoch(1'750'000'000, Qt::UTC);
    // Stored before the container is built, as the tune-up is expected to know the day without
    // being asked to reload.
    defaults.setValue(TuneUpModel::lastTuneUpKey(), lastTuneUp);
    ToolModels tools(setup());
    SmartCleanController* clean = tools.smartClean();
    ASSERT_NE(clean, nullptr);
    EXPECT_EQ(tools.property("smartClean").value<SmartCleanController*>(), clean);
    ASSERT_NE(tools.tuneUp(), nullptr);
    EXPECT_EQ(tools.property("tuneUp").value<TuneUpModel*>(), tools.tuneUp());
    // The tune-up remembers its last day in the window's settings; a clean offers the fixes
    // that run as the user, ticked from the start.
    EXPECT_EQ(tools.tuneUp()->lastTunedAt(), lastTuneUp);
    // The order is checked along with the selection, since the fixes are compared as a list.
    EXPECT_EQ(tools.tuneUp()->smartScanFixes(), (QList<TuneUpFix>{TuneUpFix::openWithList, TuneUpFix::quickLook}));
    // Nothing reviewed: the clean button confirms nothing.
    clean->prepareCleanConfirmation();
    EXPECT_FALSE(clean->hasCleanToConfirm());
}

// Counts the measurements it is asked for and finishes none.
class CountingPerformanceMonitor final : public PerformanceMonitoring {
public:
    // Notes the sample window and returns a future that runs and never finishes. The view model
    // therefore stays in its first measurement, and a second request would show up as a second
    // entry in windows.
    QFuture<PerformanceSnapshot> snapshot(double sampleWindow, std::stop_token) override
    {
        windows.append(sampleWindow);
        pending.push_back(std::make_unique<QPromise<PerformanceSnapshot>>());
        pending.back()->start();
        return pending.back()->future();
    }
    QList<qint32> quitApplications(const QList<PerformanceAppObservation>&) override { return {}; }

    QList<double> windows;
    // The promises are kept because destroying an unfinished QPromise cancels its future, which
    // would end the measurement that the test wants to keep open.
    std::vector<std::unique_ptr<QPromise<PerformanceSnapshot>>> pending;
};

TEST_F(ToolModelsTest, PerformanceIsOneModelOverTheGivenMonitorForBothPages)
{
    {
        // The application's own: built, idle, and measuring nothing until a page is shown.
        ToolModels tools(setup());
        ASSERT_NE(tools.performance(), nullptr);
        EXPECT_EQ(tools.property("performance").value<PerformanceViewModel*>(), tools.performance());
        EXPECT_EQ(tools.performance()->stateCase(), PerformanceViewModel::State::Idle);
        // Creating the container must not start a measurement; that begins with startMonitoring().
        EXPECT_FALSE(tools.performance()->isMonitoring());
    }

    auto monitor = std::make_shared<CountingPerformanceMonitor>();
    ManualClock clock;
    ToolModels::Setup withMonitor = setup();
    withMonitor.performanceMonitor = monitor;
    withMonitor.performanceClock = &clock;
    ToolModels tools(withMonitor);
    PerformanceViewModel* performance = tools.performance();
    performance->startMonitoring(); // the Performance page
    performance->startMonitoring(); // the Mac Health page, on the same model
    // Two starts led to one measurement with a sample window of 2. Two models, or a model that
    // measured once for each page, would leave two entries here.
    EXPECT_EQ(monitor->windows, QList<double>{2});
    // One stop for each start, as the two pages would do it when they close.
    performance->stopMonitoring();
    performance->stopMonitoring();
}

// The deletion happens while the container is built. Each case prepares what lies at the saved
// results' path, builds a container and looks at what is left there and beside it.
TEST_F(ToolModelsTest, SavedDuplicateResultsAreDeletedAndNothingElse)
{
    // Hides the fixture's directory of the same name, so the files of this test lie apart from the
    // settings file and the installers' home.
    TemporaryDirectory dir;
    const AppPaths paths(AppPaths::Locations{
        dir.filePath("home"), dir.filePath("data"), dir.filePath("cache"), {}, dir.filePath("tmp")});
    const QDir support(paths.applicationSupport());
    // The path comes from AppPaths, while the cases below write to data/Corvane directly. Both
    // have to name the same file, or the container would look in a different place from the one
    // prepared here.
    const QString saved = support.filePath(QStringLiteral("DuplicateFinderResults.json"));
    // A neighbour with a similar name that has to survive. Writing it also creates the folder in
    // which the link case later places its link.
    const QString other = dir.writeFile(QStringLiteral("data/Corvane/DuplicateFinderIgnore.json"), "[]");
    // Has the name of the saved results but lies elsewhere. It is what the link points to, so
    // deleting through the link would remove this file.
    const QString elsewhere = dir.writeFile(QStringLiteral("DuplicateFinderResults.json"), "{}");

    enum class Kind { file, folder, link, missing };
    const struct {
        const char* name;
        Kind kind;
        bool remains;
    } cases[] = {
        {"a saved file", Kind::file, false},
        // A link is removed itself; what it points at is not the app's to delete.
        {"a link to another file", Kind::link, false},
        {"a folder of that name", Kind::folder, true},
        {"nothing saved", Kind::missing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.kind) {
        case Kind::file:
            dir.writeFile(QStringLiteral("data/Corvane/DuplicateFinderResults.json"), "{}");
            break;
        case Kind::folder:
            // The folder is given a child, so it is not empty; it has to be left alone although it
            // bears the file's name.
            dir.makeDirectory(QStringLiteral("data/Corvane/DuplicateFinderResults.json/inner"));
            break;
        case Kind::link:
            // Creating a link fails if something already has that name, so this also relies on the
            // case before having left nothing behind.
            ASSERT_TRUE(QFile::link(elsewhere, saved));
            break;
        case Kind::missing:
            break;
        }
        ToolModels::Setup withPaths = setup();
        withPaths.paths = paths;
        // Building the container is the whole action: the result is checked directly afterwards,
        // with no call and no turn of the event loop.
        ToolModels tools(withPaths);
        // exists() looks through a link at its target and is false when that is gone; isSymLink()
        // notices the link itself, so a link left behind counts in either case.
        EXPECT_EQ(QFileInfo(saved).exists() || QFileInfo(saved).isSymLink(), c.remains);
        EXPECT_TRUE(QFile::exists(other));
        EXPECT_TRUE(QFile::exists(elsewhere));
        // Takes away the folder that its own case leaves in place, so the last case starts with
        // nothing saved. For a path that does not exist the call does nothing.
        QDir(saved).removeRecursively();
    }
}

} // namespace
