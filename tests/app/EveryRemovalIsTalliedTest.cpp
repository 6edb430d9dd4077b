/*
 * Runs real and simulated removals and checks that the bytes cleared this month, kept in the
 * defaults, grow by exactly what each one reports. Every row of a table gets its own chain: a
 * tool's model writes its value into the container of the tools, an observer notices the change
 * and hands a report to the reporting, which adds to the tally and shows a notice. A row first
 * brings its tool to the point before the removal, then calls observe(), then removes and returns
 * the freed bytes. The test compares that figure with the tally before and after the notices.
 */
#include "access/AuthorizedScanRootBuiltIns.h"
#include "app/AppDependencies.h"
#include "app/FakeToolViewModel.h"
#include "app/PlantedToolHome.h"
#include "app/QuietInstallers.h"
#include "app/shell/AIClutterValue.h"
#include "app/shell/AppLeftoversValue.h"
#include "app/shell/InstallersValue.h"
#include "app/shell/JunkValue.h"
#include "app/shell/LargeOldFilesValue.h"
#include "app/shell/RootViewReporting.h"
#include "app/shell/ScreenshotsValue.h"
#include "app/shell/SmartScanValue.h"
#include "app/shell/ToolEvents.h"
#include "app/shell/ToolEventsObserver.h"
#include "app/shell/ToolModels.h"
#include "cleanup/removal/RemovalTarget.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/FallbackDirectoryReader.h"
#include "menubar/ClearedThisMonth.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ItemAttributes.h"
#include "status/StorageStatusFakeHost.h"
#include "status/StorageStatusModel.h"
#include "status/WaitingStorageStatusModel.h"
#include "storage/LiveFileInventoryStore.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/FutureWait.h"
#include "support/HomeFixture.h"
#include "support/ParameterNames.h"
#include "support/SteppingClock.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/aiclutter/AIClutterViewModel.h"
#include "tools/developer/screens/DeveloperFilesPageModel.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "tools/developercleanup/StagingDeveloperFolderCleanupService.h"
#include "tools/junk/JunkCleanFixture.h"
#include "tools/junk/JunkCleanupViewModel.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/largefiles/LocalLargeOldFileTrashService.h"
#include "tools/largefiles/PersonalLargeFileScanService.h"
#include "tools/largefiles/PersonalScanPathRules.h"
#include "tools/leftovers/AppLeftoversViewModel.h"
#include "tools/leftovers/ApplicationLeftoverScanService.h"
#include "tools/leftovers/LeftoverRemoval.h"
#include "tools/scanning/FakeScanService.h"
#include "tools/screenshots/view/FakeScreenshotScanner.h"
#include "tools/screenshots/view/ScreenshotFinderViewModel.h"
#include "tools/smartscan/SmartOptimizationResult.h"
#include "tools/smartscan/SmartScanFixtures.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/installers/InstallersViewModel.h"
#include "ui/SidebarFuzzleSignal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace corvane {
namespace {
// Its own names, apart from the other removal tables of a unity batch.
namespace tally {

using test::allocatedSizeOf;
using test::FakeScanService;
using test::StorageStatusFakeHost;
using test::ToolEdit;
using test::waitMs;
using test::waitUntil;

// The window's chain from a tool's value to the month's tally: the container of the tools, its
// observer and the reporting, over a clock the test moves.
class TallyChain {
public:
    TallyChain()
    {
        // Fixed sizes for the volume that the storage status reads, so the notices don't depend on
        // the disk of the machine that runs the test.
        host->setVolume(StorageStatusFakeHost::VolumeCapacities{50 * test::GB, 40 * test::GB, 500 * test::GB});
    }
    // The order matters. Without the observer, nothing that changes while the models go away is
    // reported; the models go while the container that watches them still exists; and the pool is
    // waited for last, before the members that its work may still use are destroyed.
    ~TallyChain()
    {
        observer.reset();
        kept.clear();
        corvane::backgroundPool().waitForDone();
    }

    // Keeps what a row made for as long as the chain lives.
    template <typename T>
    T& keep(std::shared_ptr<T> made)
    {
        // The pointer without a type still destroys the object as what it really is. The list may
        // move its pointers when it grows, but not the objects, so the returned reference stays
        // valid until the chain is torn down. `made` must not be null.
        kept.push_back(made);
        return *made;
    }
    // From now on the tools' changes reach the tally; what they hold now sets nothing off.
    void observe()
    {
        // Changes still queued from the row's preparation are delivered first, while there is no
        // observer to see them.
        QCoreApplication::processEvents();
        // The last callback is the link this test is about: each cleanup the observer recognises
        // goes to the reporting and from there into the tally. The cheer and the empty callback
        // just fill the observer's other places.
        observer = std::make_unique<ToolEventsObserver>(
            tools, nullptr, cheer, [] {}, [this](const CleanupReport& report) { reporting.presentCleanup(report); });
    }
    // An entry that isn't there counts as 0. Each chain has a new defaults file, so the tally
    // starts at 0 and equals what this one row has added.
    qint64 tally() const { return defaults.integerValue(clearedBytesKey()).value_or(0); }

    // Mid-month, so the month is the same in every time zone.
    ManualClock clock{QDateTime(QDate(2025, 3, 15), QTime(12, 0), Qt::UTC)};
    // The members below depend on those above them, and destruction runs the other way round: the
    // directory outlives the defaults file kept in it, and the defaults, the disk work and the
    // container outlive the reporting and the observer.
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    std::shared_ptr<StorageStatusFakeHost> host = std::make_shared<StorageStatusFakeHost>();
    // Reads the volume from the fake host and takes its time from the chain's clock, so the delays
    // of the notices pass when the test moves that clock.
    test::WaitingStorageStatusModel storage{StorageStatusReader(host->sources(clock)), clock};
    AppDependencies dependencies{nullptr, nullptr};
    DiskWorkCoordinator diskWork;
    // The lambda runs at once, while the chain is being built, to fill in a field of the setup. It
    // may therefore use only members declared above it: the dependencies, the disk work, the
    // defaults and the directory.
    ToolModels tools{[this] {
        ToolModels::Setup setup{nullptr, &dependencies, {}, std::nullopt, &diskWork, &defaults};
        setup.installers = test::quietInstallers(dir.path());
        return setup;
    }()};
    RootViewReporting reporting{tools, storage, defaults, clock};
    SidebarFuzzleSignal cheer;
    // Empty until observe(). A scan or an early state shown before that can't reach the tally.
    std::unique_ptr<ToolEventsObserver> observer;
    std::vector<std::shared_ptr<void>> kept;
};

// A tool reduced to its value: `before` is shown before the chain observes, then each of `steps`
// in turn, each waited for until the container reads it.
qint64 throughValues(TallyChain& chain, const ToolEdit& before, const std::vector<ToolEdit>& steps, qint64 freed)
{
    auto& tool = chain.keep(std::make_shared<test::FakeToolViewModel>(chain.tools));
    // What the container holds before the tool shows anything. Each edit is applied to a new copy
    // of it, so an edit describes the whole state and doesn't build on the one before.
    const ToolValues idle = chain.tools.values();
    // Waits until the container holds the idle values with this one edit and nothing else changed.
    // An empty edit stands for the idle values themselves.
    const auto shows = [&](const ToolEdit& edit) {
        ToolValues values = idle;
        if (edit)
            edit(values);
        return QTest::qWaitFor([&] { return chain.tools.values() == values; }, waitMs);
    };
    tool.set(before);
    EXPECT_TRUE(shows(before));
    // Comes after `before` has been read, so that state is the starting point and not a change to
    // report.
    chain.observe();
    for (const ToolEdit& step : steps) {
        tool.set(step);
        // Each state must have arrived before the next is set. Otherwise completed, cleaning and
        // completed again could reach the observer as no change at all, and the second of two
        // equal cleanups would be lost.
        EXPECT_TRUE(shows(step));
    }
    return freed;
}

// What a folder's files, deleted by hand after the scan or not, take on the disk: what of the
// folder its removal can free.
struct PartlyGone {
    // Whether main.log is deleted by hand between the scan and the removal.
    bool partly = false;
    // Bytes on disk that the removal can still free from this folder. It stays 0 until plant() has
    // run, so an unplanted folder adds nothing to a sum.
    qint64 left = 0;

    void plant(const QString& folder)
    {
        // Creates missing parent folders too and accepts a folder that already exists.
        QDir().mkpath(folder);
        for (const auto& [name, size] : {std::pair{"/main.log", 1'200'000}, {"/old.log", 400'000}}) {
            QFile file(folder + QLatin1String(name));
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(size, 'x')) != size)
                throw std::runtime_error("could not write " + file.fileName().toStdString());
        }
        // Measured after the loop, when both files are closed, and as space on the disk, not as
        // length: with blocks of 4096 bytes, the 400,000 bytes of old.log take 98 blocks, or
        // 401,408 bytes. With `partly` set, main.log is left out from the start, although it still
        // exists at this point.
        left = allocatedSizeOf(folder + QStringLiteral("/old.log"));
        if (!partly)
            left += allocatedSizeOf(folder + QStringLiteral("/main.log"));
    }
    void deleteByHand(const QString& folder) const
    {
        // Needs the folder given to plant(), and does nothing unless `partly` is set. A file that
        // can't be deleted throws, because the row would otherwise measure a full folder against
        // the size of a half empty one.
        if (partly && !QFile::remove(folder + QStringLiteral("/main.log")))
            throw std::runtime_error("could not delete in " + folder.toStdString());
    }
};

// Developer Files over its own scan of a home with a build folder, cleaning it through the
// staging folder clean the application uses; the page makes its selection state itself.
struct DeveloperHome {
    DeveloperHome()
    {
        // The scan gets its paths from the temporary directory and a fixed time.
        SmartScanViewModel::Environment environment =
            smartscan_fixtures::temporaryEnvironment(dir, diskWork, test::fixedNow);
        // No inventory store is available here; the findings come from the fake scan service that
        // the row feeds.
        scan = std::make_unique<SmartScanViewModel>(
            nullptr, AuthorizedRootStore(defaults),
            std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment));
        DeveloperFilesPageModel::Environment pageEnvironment;
        pageEnvironment.now = [] { return test::fixedNow; };
        pageEnvironment.home = home;
        // No application runs and none is to be reopened, so the clean can't be held up by what
        // happens to be open on the machine.
        pageEnvironment.listRunning = [] { return RunningApplicationInstances(); };
        pageEnvironment.nameApplication = [](const QString& identifier) { return identifier; };
        DeveloperFilesViewState::CleanEnvironment& clean = pageEnvironment.clean;
        // The one real part among these replacements: folders are cleaned by the staging service
        // itself.
        clean.makeFolderCleaner = StagingDeveloperFolderCleanupService::factory();
        // Beside the home and not inside it, so a folder moved to staging is gone from the home.
        clean.stagingRoot = dir.filePath(QStringLiteral("caches/Removing"));
        // A set with nothing in it, not an absent one: the answer is known, and it is that nothing
        // runs.
        clean.runningBundleIdentifiers = [] { return std::optional<QSet<QString>>(QSet<QString>()); };
        // Whichever root is asked for, the answer is this home, so the paths of the findings are
        // joined to the temporary folder.
        clean.resolveRoot = [this](const AuthorizedScanRoot&) {
            return ResolvedScanRoot{QUrl::fromLocalFile(home), false, false, {}};
        };
        clean.releaseRoot = [](const ResolvedScanRoot&) {};
        clean.reopenApplications = [](const QList<QUrl>&) {};
        clean.cheer = [] {};
        // A fixed reading, the same before and after the clean. The freed bytes that the row
        // checks can't come from a difference in free space.
        clean.freeSpace = [] { return std::optional<qint64>(5'000'000'000); };
        clean.activeRoot = [] {
            return std::optional<AuthorizedScanRoot>(
                AuthorizedScanRoot{homeRootID, QStringLiteral("Home"), {}, false, {}});
        };
        clean.roots = [] { return QList<AuthorizedScanRoot>(); };
        // The environment is moved into the page, so everything in it has to be set before this
        // line.
        page = std::make_unique<DeveloperFilesPageModel>(std::move(pageEnvironment));
        page->setPins(&pins);
        page->setDefaults(&defaults);
        // The page gets a plain pointer to the scan and doesn't own it; the destructor has to
        // respect that.
        page->setViewModel(scan.get());
    }
    // The scan is reset first to end what it was doing. The page then goes before the scan it
    // points to, and the wait lets the disk work finish while its coordinator and the temporary
    // directory still exist.
    ~DeveloperHome()
    {
        scan->reset();
        page.reset();
        scan.reset();
        (void)QTest::qWaitFor([this] { return !diskWork.isOccupied(); }, waitMs);
    }

    test::TemporaryDirectory dir;
    // Just a path at this point; the folder appears when a row writes its first file below it.
    const QString home = dir.filePath(QStringLiteral("home"));
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    DeveloperCleanupPreferencesStore pins{defaults};
    DiskWorkCoordinator diskWork;
    std::unique_ptr<SmartScanViewModel> scan;
    std::unique_ptr<DeveloperFilesPageModel> page;
    // Stands in for the scanner: the row sends the events through it and so decides what was found
    // and when the scan ends.
    std::shared_ptr<FakeScanService> service = std::make_shared<FakeScanService>();
};

// The build folder found by the page's scan, cleaned with the method the dialog was left at.
qint64 developerFolders(TallyChain& chain, LFRemovalMethod method, bool partly = false)
{
    auto& developer = chain.keep(std::make_shared<DeveloperHome>());
    // Relative to the home. The breakdown uses it both as its id and as the prefix of the files it
    // stands for, so the planted files have to lie below it.
    const QString place = QStringLiteral("Library/Developer/Xcode/DerivedData/Shop-abc");
    developer.dir.writeFile(QStringLiteral("home/") + place + QStringLiteral("/Build/a.o"), QByteArray(3000, 'o'));
    PartlyGone files{partly};
    const QString build = developer.home + u'/' + place + QStringLiteral("/Build");
    if (partly)
        files.plant(build);
    // What the clean should report, measured before anything is deleted. Without `partly` nothing
    // was planted and files.left is 0, so a.o alone counts: 3000 bytes, or 4096 on disk with
    // blocks of that size. With it, old.log is added, making 4096 + 401,408 = 405,504.
    const qint64 left = files.left + allocatedSizeOf(build + QStringLiteral("/a.o"));
    DeveloperCleanupBreakdown breakdown;
    breakdown.id = place;
    breakdown.displayName = QStringLiteral("Shop-abc");
    breakdown.relativePathPrefix = place;
    // The scan's figure, on purpose not the space on disk. A clean that repeated this number
    // instead of measuring would fail the comparison with `left`.
    breakdown.bytes = 3000;
    breakdown.itemCount = 1;
    ScanFinding finding;
    finding.id = QUuid::createUuid();
    finding.name = QStringLiteral("Derived Data");
    finding.category = QStringLiteral("Xcode");
    finding.ruleIdentifier = QStringLiteral("developer.xcode.derived-data.v1");
    finding.risk = CleanupRisk::low;
    finding.isRecoverable = true;
    finding.itemCount = 1;
    finding.bytes = 3000;
    finding.breakdowns = {breakdown};
    // Puts the scan's state into the container's values whenever it changes, which is how the
    // clean becomes visible to the observer.
    chain.tools.watch(developer.scan.get(),
                      [scan = developer.scan.get()](ToolValues& values) { values.scan = smartScanValue(*scan); });

    developer.scan->runDeveloperScan(developer.service, QStringLiteral("Home"));
    // The scan has to have asked the service before an answer is sent.
    EXPECT_TRUE(QTest::qWaitFor([&] { return developer.service->scans == 1; }, waitMs));
    developer.service->send(ScanEvent::completed(ScanResult{{finding}, test::fixedNow}));
    // Ends the stream of events after the one that carries the result.
    developer.service->close();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return developer.scan->state().current() == SmartScanState::Case::completed; }, waitMs));
    DeveloperFilesViewState* state = developer.page->viewState();
    EXPECT_NE(state, nullptr);
    // The failure is already noted; returning here avoids using a null pointer, and the test stops
    // as soon as the row is back.
    if (!state)
        return 0;
    // The clean works on what is ticked, so the ticks have to be set after the result has arrived
    // and before confirmClean().
    state->applyDefaultTicks();
    chain.observe();

    // After the scan and the ticks, before the clean: this is the moment at which the scan's sizes
    // go out of date.
    files.deleteByHand(build);
    state->confirmClean(method);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return state->cleanRunKind() == DeveloperFilesViewState::CleanRunKind::Done; }, waitMs));
    // The whole folder of the breakdown is gone, not just the Build folder inside it.
    EXPECT_FALSE(QFileInfo::exists(developer.home + u'/' + place));
    // Ties the page's own figure to the disk. Without it, the page and the tally could agree on a
    // wrong number.
    EXPECT_EQ(state->freedBytes(), left);
    return state->freedBytes();
}

using PlantedHome = test::PlantedToolHome;

// System Junk over the junk engine's scan of a home with two old logs, both cleaned; with
// `partly`, over an app's cache folder of two files, one of which goes by hand after the scan.
qint64 systemJunk(TallyChain& chain, bool partly = false)
{
    // The chain keeps the whole home, so this reference to a part of it stays good for the lambdas
    // below that capture it.
    auto& junk = chain.keep(std::make_shared<PlantedHome>()).junk;
    const QString folder = partly ? QStringLiteral("Library/Caches/com.acme.Big") : QStringLiteral("Library/Logs");
    const QString kept = junk.oldFile(folder + QStringLiteral("/first.log"), 32 * 1024);
    const QString gone = junk.oldFile(folder + QStringLiteral("/second.log"), 16 * 1024);
    // Measured while both files exist. With `partly`, second.log will be gone before the clean, so
    // just the 32 KiB of first.log are left to free; otherwise both count, 48 KiB where the blocks
    // divide them evenly.
    const qint64 left = allocatedSizeOf(kept) + (partly ? 0 : allocatedSizeOf(gone));
    JunkCleanupViewModel::Environment environment;
    environment.defaults = &chain.defaults;
    environment.diskWork = &junk.coordinator;
    // Scan and clean both go through the fixture's junk engine, which works on real files in the
    // planted home.
    environment.scan = [&junk](const std::optional<QString>& owner,
                               const JunkCleanupService::ScanProgressHandler& progress,
                               std::stop_token stop) { return junk.service().scan(owner, progress, stop); };
    environment.clean = [&junk](const QList<JunkCleanupItem>& items,
                                const JunkCleanupService::CleanProgressHandler& progress,
                                std::stop_token stop) { return junk.service().clean(items, progress, stop); };
    environment.runningApplications = [] { return RunningApplicationInstances(); };
    environment.reopenApplications = [](const QList<QUrl>&) {};
    environment.ownBundleIdentifier = QStringLiteral("app.corvane.Corvane");
    auto& model = chain.keep(std::make_shared<JunkCleanupViewModel>(std::move(environment)));
    chain.tools.watch(&model, [&model](ToolValues& values) { values.junk = junkValue(model); });
    model.startScan();
    // The result used below exists once the scan has reached this state.
    EXPECT_TRUE(waitUntil([&] { return model.stateCase() == JunkCleanupViewModel::State::ready; }));
    chain.observe();

    if (partly) {
        // The row makes sense just when the scan offers the folder as one item whose size covers
        // both files. Separate items per file would leave the out of date size untested.
        EXPECT_TRUE(std::any_of(model.result()->items.cbegin(), model.result()->items.cend(),
                                [](const JunkCleanupItem& item) { return item.isFolderGroup; }));
        if (!QFile::remove(gone))
            throw std::runtime_error("could not delete " + gone.toStdString());
    }
    // Every item found is cleaned, as if all were ticked.
    model.clean(model.result()->items);
    EXPECT_TRUE(waitUntil([&] { return model.stateCase() == JunkCleanupViewModel::State::completed; }));
    EXPECT_FALSE(QFileInfo::exists(kept));
    // The figure must be what was on disk at the time of the clean, not what the scan had added
    // up.
    EXPECT_EQ(model.freedBytes(), left);
    return model.freedBytes();
}

// Smart Scan's junk step over the junk engine's scan of the home, ending on its done page.
qint64 smartScan(TallyChain& chain)
{
    auto& junk = chain.keep(std::make_shared<PlantedHome>()).junk;
    junk.oldFile(QStringLiteral("Library/Logs/first.log"), 32 * 1024);
    // Shared between the lambda below and this function: it receives the id of the started scan,
    // which is needed later to hand in the report.
    auto generation = std::make_shared<QUuid>();
    SmartScanViewModel::Environment environment;
    environment.diskWork = &junk.coordinator;
    environment.paths = AppPaths(AppPaths::Locations{junk.home.homePath(),
                                                     chain.dir.filePath(QStringLiteral("data")),
                                                     chain.dir.filePath(QStringLiteral("cache")),
                                                     {},
                                                     chain.dir.filePath(QStringLiteral("tmp"))});
    environment.system = SystemLocations::underRoot(junk.home.rootPath());
    // Takes the place of the scan's own run: it notes the id and starts nothing, so the scan stays
    // open until the row completes it.
    environment.unifiedRun = [generation](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                          const QUuid& started) { *generation = started; };
    environment.runningApplications = [] { return RunningApplicationInstances(); };
    // The step's clean is the junk engine's own, without a progress handler.
    environment.junkClean = [&junk](const QList<JunkCleanupItem>& items) { return junk.service().clean(items, {}); };
    auto& model = chain.keep(std::make_shared<SmartScanViewModel>(
        nullptr, AuthorizedRootStore(chain.defaults),
        std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment)));
    chain.tools.watch(&model, [&model](ToolValues& values) { values.scan = smartScanValue(model); });
    // Scanned directly and not through the model. The report needs the result twice, as findings
    // for the review and as the items that the junk step cleans.
    const JunkCleanupScanResult found = junk.service().scan(std::nullopt, {});
    SmartScanReport report;
    report.cleanup = SmartScanModuleResult<CleanupScanResult>::completed(
        {ScanResult{model.junkFindings(found), QDateTime::currentDateTimeUtc()}, {}});
    // A module without a result, so that the junk is all the review has to offer.
    report.performance = SmartScanModuleResult<PerformanceAssessment>::unavailable(QStringLiteral("none"));
    report.generatedAt = QDateTime::currentDateTimeUtc();
    report.junk = found;
    // The order is fixed: the start fills in `generation`, the report is handed in under that id,
    // and the review can open once the scan is complete.
    model.startSmartScan();
    model.completeUnifiedScan(*generation, report);
    model.beginReview();
    chain.observe();

    // Waits for the clean while events keep being handled, since its end is delivered through the
    // event loop.
    EXPECT_TRUE(test::finishesThroughEventLoop(model.cleanJunk({})));
    QCoreApplication::processEvents();
    // Ends the run without results from other steps and leads to the done page that holds the
    // freed bytes.
    model.completeOptimization(std::nullopt, std::nullopt, {});
    const SmartOptimizationResult* result = model.state().optimizationResult();
    EXPECT_NE(result, nullptr);
    if (!result)
        return 0;
    // A run that freed nothing would match an untouched tally of 0 and prove nothing.
    EXPECT_GT(result->freedBytes(), 0);
    return result->freedBytes();
}

// Installers over its scan of the Downloads folder, deleting both installers.
qint64 installers(TallyChain& chain)
{
    auto& junk = chain.keep(std::make_shared<PlantedHome>()).junk;
    const QString home = junk.home.homePath();
    // Real allocation makes the files take up space on the disk, so that deleting them frees a
    // number above 0.
    junk.home.addFile(QStringLiteral("Downloads/Inkwell-2.3.dmg"), 48 * 1024, test::HomeFixture::Allocation::Real);
    junk.home.addFile(QStringLiteral("Downloads/Quill-1.0.dmg"), 24 * 1024, test::HomeFixture::Allocation::Real);
    const SystemLocations system = SystemLocations::underRoot(junk.home.rootPath());
    // Scan and removal are the model's own functions, pointed at the planted home. The scan lambda
    // holds its own copies of the home and the locations.
    auto& model = chain.keep(std::make_shared<InstallersViewModel>(
        home, [home, system](const QString&) { return InstallersViewModel::scanDownloadedInstallers(home, system); },
        InstallersViewModel::Clean(&InstallersViewModel::removeInstallerFinds), [] { return true; }));
    chain.tools.watch(&model, [&model](ToolValues& values) { values.installers = installersValue(model); });
    model.scan();
    EXPECT_TRUE(waitUntil([&] { return model.state() == InstallersViewModel::State::ready; }));
    // toggle() turns a tick over, so each installer is touched exactly once.
    for (const InstallerFile& file : model.installers())
        model.toggle(file.id());
    chain.observe();

    // Deleted outright, so no Trash is involved. The row goes on when the returned work has
    // finished.
    EXPECT_TRUE(test::finishesThroughEventLoop(model.removeSelected(LFRemovalMethod::deletePermanently)));
    EXPECT_EQ(model.state(), InstallersViewModel::State::completed);
    EXPECT_GT(model.completedBytes(), 0);
    return model.completedBytes();
}

// AI Clutter over its scan of one tool's logs, moved to a Trash of the test's own; with `partly`
// one log goes by hand after the scan.
qint64 aiClutter(TallyChain& chain, bool partly = false)
{
    auto& junk = chain.keep(std::make_shared<PlantedHome>()).junk;
    const QString home = junk.home.homePath();
    const QString logs = junk.home.addDirectory(QStringLiteral("Library/Logs/Claude"));
    PartlyGone files{partly};
    // Both variants plant the two files here, as there is no other file in this folder; `partly`
    // just decides which of them counts.
    files.plant(logs);
    AIClutterViewModel::Environment environment;
    environment.home = home;
    environment.openTools = [] { return QSet<AITool>(); };
    environment.reopenApplications = [](const QList<QUrl>&) {};
    environment.runningApplications = [] { return RunningApplicationInstances(); };
    AIClutterCleaner cleaner;
    cleaner.home = home;
    // A Trash folder in the chain's own directory keeps the files out of the user's. encodeName
    // turns the path into the bytes that the file system uses.
    cleaner.remove = AIClutterCleaner::fileManagerRemove(std::make_shared<FreedesktopTrash>(
        QFile::encodeName(chain.dir.filePath(QStringLiteral("trash"))).toStdString()));
    // No reading of the free space is given, so the removed bytes have to come from the files
    // themselves.
    cleaner.freeSpace = [](const QString&) { return std::optional<qint64>(); };
    // The environment takes the cleaner as it is now; fields set after this line would not reach
    // the model.
    environment.cleaner = cleaner;
    auto& model = chain.keep(std::make_shared<AIClutterViewModel>(environment));
    chain.tools.watch(&model, [&model](ToolValues& values) { values.aiClutter = aiClutterValue(model); });
    model.scan();
    EXPECT_TRUE(waitUntil([&] { return model.stateCase() == AIClutterViewModel::State::Ready; }));
    chain.observe();

    // The scan has already sized the folder with both logs, and the removal has to notice that one
    // is gone.
    files.deleteByHand(logs);
    EXPECT_TRUE(test::finishesThroughEventLoop(model.clean(LFRemovalMethod::moveToTrash)));
    EXPECT_EQ(model.stateCase(), AIClutterViewModel::State::Completed);
    // The folder itself goes, not just the log that was left in it.
    EXPECT_FALSE(QFileInfo::exists(logs));
    EXPECT_EQ(model.removedBytes(), files.left);
    return model.removedBytes();
}

// Large & Old Files over its personal scan of two films alike in size, moved to the Trash one
// after the other: two removals alike, both counted.
qint64 largeOldFiles(TallyChain& chain)
{
    auto& home = chain.keep(std::make_shared<PlantedHome>());
    for (const char* name : {"Movies/trip.mov", "Movies/holiday.mov"}) {
        // The fixture creates the file with its folders; it is then opened again to give it its
        // length.
        QFile file(home.junk.home.addFile(QString::fromLatin1(name)));
        // Sets a length of 60,000,000 bytes without writing that much data. Both files must reach
        // the smallest size the personal scan takes in, or the wait for two records below would
        // fail.
        if (!file.open(QIODevice::WriteOnly) || !file.resize(60'000'000))
            throw std::runtime_error("could not size " + file.fileName().toStdString());
    }
    // Each scan service keeps a pointer to its clock. A deque doesn't move its elements when one
    // is added at the end, so the pointers stay valid; a vector might move them.
    auto& clocks = chain.keep(std::make_shared<std::deque<test::SteppingClock>>());
    LargeOldFilesEnvironment environment;
    environment.makeScanService = [&home, &clocks](const AuthorizedScanRoot& root,
                                                   const QList<AuthorizedScanRoot>& extras,
                                                   const std::shared_ptr<FileInventoryStore>& store) {
        // Each service starts a minute after the one before: the first at the fixed time, the
        // second 60 seconds later.
        clocks.emplace_back(test::fixedNow.addSecs(60 * qint64(clocks.size())));
        return std::make_shared<PersonalLargeFileScanService>(
            root, extras, std::chrono::seconds(3), store, QStringList{}, personalScanMinimumFileSize,
            makeStandardDirectoryReader(), nullptr,
            PersonalLargeFileScanService::Environment{&clocks.back(), {}, home.home(), {}});
    };
    environment.diskWork = &chain.diskWork;
    environment.paths = home.appPaths();
    environment.system = SystemLocations::underRoot(home.junk.home.rootPath());
    // Moves the file to the home's own Trash, which also counts the moves for the check at the
    // end.
    auto trash = std::make_shared<LocalLargeOldFileTrashService>(
        [&home](const RemovalTarget& target) { return std::optional<QString>(home.intoTestTrash(target.path)); });
    auto& model = chain.keep(std::make_shared<LargeOldFilesViewModel>(
        LiveFileInventoryStore::openIsolated(), [] { return test::fixedNow; }, trash, environment));
    chain.tools.watch(&model, [&model](ToolValues& values) { values.largeOldFiles = largeOldFilesValue(model); });
    model.startPersonalScan();
    // Both records can be there while the scan is still finishing. The removal uses the same disk
    // work coordinator, so that has to be free as well.
    EXPECT_TRUE(waitUntil([&] {
        return !model.isScanningPersonalFiles() && !chain.diskWork.isOccupied() && model.records().size() == 2;
    }));
    chain.observe();

    const QList<AuthorizedScanRoot> roots{makePersonalFilesRoot(home.appPaths(), test::fixedNow)};
    qint64 freed = 0;
    // Each round takes whichever record is first by then. The check for an empty list keeps
    // first() from being called on one after a removal that took too much; the sum and the count
    // then tell.
    for (int removal = 0; removal < 2 && !model.records().isEmpty(); ++removal) {
        model.setSelection({model.records().first()}, true);
        EXPECT_TRUE(test::finishesThroughEventLoop(model.moveSelectedToTrash(roots, false)));
        // Lets the observer see the first removal by itself before the second one, equal in size,
        // replaces its figures.
        QCoreApplication::processEvents();
        EXPECT_GT(model.lastRemovedBytes(), 0);
        freed += model.lastRemovedBytes();
    }
    // Two separate moves took place, so the sum isn't one removal counted twice.
    EXPECT_EQ(home.trashed, 2);
    return freed;
}

// Screenshots over what a scan of the Desktop found, moved to the Trash.
qint64 screenshots(TallyChain& chain)
{
    auto& home = chain.keep(std::make_shared<PlantedHome>());
    const QString shot = home.junk.home.addFile(QStringLiteral("Desktop/Screenshot 2026-12-01 at 10.00.00.png"),
                                                96 * 1024, test::HomeFixture::Allocation::Real);
    // The files are real but the scan isn't: the row describes the one screenshot itself and sends
    // it as the scanner's find.
    auto scanner = std::make_shared<FakeScreenshotScanner>();
    ScreenshotFinderEnvironment environment;
    environment.moveToTrash = [&home](const RemovalTarget& target) {
        return std::optional<QString>(home.intoTestTrash(target.path));
    };
    auto& model = chain.keep(std::make_shared<ScreenshotFinderViewModel>(scanner, nullptr, environment));
    chain.tools.watch(&model, [&model](ToolValues& values) { values.screenshots = screenshotsValue(model); });
    const AuthorizedScanRoot root = makePersonalFilesRoot(home.appPaths(), test::fixedNow);
    model.startScan({root});
    ScreenshotItem item;
    item.relativePath = home.relativeToHome(shot);
    // The id is the root's identifier in capitals without braces, a colon, and the path relative
    // to the home. The same id is used to select the item below.
    item.id = root.id.toString(QUuid::WithoutBraces).toUpper() + u':' + item.relativePath;
    item.url = QUrl::fromLocalFile(shot);
    item.authorizedRootIdentifier = root.id;
    item.displayName = QFileInfo(shot).fileName();
    item.logicalSize = QFileInfo(shot).size();
    // Size on disk, measured while the file still exists.
    item.allocatedSize = allocatedSizeOf(shot);
    item.confidence = ScreenshotConfidence::confirmed;
    // Sent after startScan(), so that the model is listening. The item comes first and the end of
    // the scan after it.
    scanner->send(ScreenshotScanEvent::Upsert{{item}});
    scanner->send(ScreenshotScanEvent::Completed{});
    EXPECT_TRUE(waitUntil([&] { return model.phase() == ScreenshotFinderViewModel::Phase::loaded; }));
    model.toggleSelection(item.id);
    chain.observe();

    // Gives nothing to wait on here, so the end is recognised by the model's phase.
    model.removeSelected(false);
    EXPECT_TRUE(waitUntil([&] { return model.phase() == ScreenshotFinderViewModel::Phase::completed; }));
    EXPECT_FALSE(QFileInfo::exists(shot));
    EXPECT_GT(model.vaultedBytes(), 0);
    return model.vaultedBytes();
}

// App Leftovers over its scan of the places an app that is gone left in the Library, deleted.
qint64 appLeftovers(TallyChain& chain, bool partly = false)
{
    auto& home = chain.keep(std::make_shared<PlantedHome>());
    const QString support = home.junk.home.addDirectory(QStringLiteral("Library/Application Support/com.acme.Gone"));
    PartlyGone files{partly};
    files.plant(support);
    const QString caches = home.junk.home.addDirectory(QStringLiteral("Library/Caches/com.acme.Gone"));
    const QString cache =
        home.junk.home.addFile(caches + QStringLiteral("/cache.db"), 5000, test::HomeFixture::Allocation::Real);
    // Two places make up the removal: the support folder, with what will be left in it, and the
    // cache file. Both are measured before anything goes.
    const qint64 left = files.left + allocatedSizeOf(cache);
    ApplicationLeftoverScanService service = ApplicationLeftoverScanService::standard(home.home());
    // An empty snapshot of installed applications: nothing claims com.acme.Gone, which makes its
    // folders leftovers. The lookup below agrees and finds no registered application either.
    service.installedApplicationSnapshot = [](bool, const ApplicationDiscoveryProgress&, std::stop_token) {
        return InstalledApplicationIdentitySnapshot{};
    };
    service.registeredApplicationURL = [](const QString&) { return std::optional<QString>(); };
    service.readApplicationGroups = {};
    AppLeftoversViewModel::Environment environment;
    environment.scan = [](const ApplicationLeftoverScanService& scanService,
                          const AppLeftoverScanProgressHandler& progress,
                          std::stop_token stop) { return scanService.scanLeftovers(progress, std::move(stop)); };
    // Runs the real removal, with the chain's disk work passed in as the model uses it.
    environment.remove = [&chain](const QList<OwnedApplicationItem>& items, const QList<AppLeftoverFinding>& findings,
                                  RemovalMode mode, const ApplicationLeftoverScanService& scanService,
                                  const QString& libraryRoot, std::stop_token stop) {
        LeftoverRemovalEnvironment removal;
        removal.diskWork = &chain.diskWork;
        return removeAppLeftovers(items, findings, mode, scanService, libraryRoot, std::move(stop), removal);
    };
    environment.diskWork = &chain.diskWork;
    auto& model = chain.keep(std::make_shared<AppLeftoversViewModel>(DistributionEdition::direct, nullptr, service,
                                                                     service.libraryRoot, environment));
    chain.tools.watch(&model, [&model](ToolValues& values) { values.appLeftovers = appLeftoversValue(model); });
    model.startScan();
    EXPECT_TRUE(waitUntil([&] { return model.stateKind() == AppLeftoversState::Kind::ready; }));
    // Ticks what isn't ticked yet. Toggling an item that the scan had already selected would take
    // it out of the removal.
    for (const AppLeftoverFinding& finding : model.leftovers()) {
        for (const OwnedApplicationItem& item : finding.items) {
            if (!model.selectedItemIdentifiers().contains(item.id()))
                model.toggleItem(item.id());
        }
    }
    // The support folder and the cache folder, one item each. A third would make `left` too small,
    // a missing one too large.
    EXPECT_EQ(model.selectedItemIdentifiers().size(), 2);
    chain.observe();

    files.deleteByHand(support);
    EXPECT_TRUE(test::finishesThroughEventLoop(model.removeSelectedItems(true)));
    // The returned work can end before the model has taken over its result, so the state is waited
    // for too.
    EXPECT_TRUE(waitUntil([&] { return model.stateKind() == AppLeftoversState::Kind::completed; }));
    EXPECT_FALSE(QFileInfo::exists(support));
    EXPECT_EQ(model.completedBytes(), left);
    return model.completedBytes();
}

// One row of the table. `run` does all its waiting itself and ends with the removal done; failures
// inside it are noted as expectations and stop the test when it returns.
struct Removal {
    // Also becomes the name of the test, so no two rows may share one.
    const char* name;
    // Brings one tool to a finished removal through the chain; gives what its done page freed.
    std::function<qint64(TallyChain&)> run;
    // The after-cleanup notice it shows, where it shows one.
    const char* notice = nullptr;
};

// Lets the test library print a failing row by its name instead of by its raw contents.
void PrintTo(const Removal& removal, std::ostream* out)
{
    *out << removal.name;
}

// The edit holds copies of both numbers, so it can be kept in a list and applied later. The bytes
// are what the row expects in the tally.
ToolEdit executionCompleted(qint64 count, qint64 bytes)
{
    return [=](ToolValues& t) {
        t.cleanupExecution.phase = QStringLiteral("completed");
        t.cleanupExecution.processedItemCount = count;
        t.cleanupExecution.verifiedReclaimedBytes = bytes;
    };
}

// One receipt of 4,096 bytes, the number the Simulators row expects. It stands before the table
// that uses it.
const SimulatorDeletionReceiptValue simulatorReceipt{QStringLiteral("iPhone 15"), QStringLiteral("iOS 18"), 4'096,
                                                     QDateTime::fromSecsSinceEpoch(1, Qt::UTC)};

// The first rows drive the tools' own models over planted files. The later ones show just the
// values that a tool goes through, and give the expected sum themselves.
const Removal removals[] = {
    {"Developer Files folders deleted",
     [](TallyChain& chain) { return developerFolders(chain, LFRemovalMethod::deletePermanently); },
     "Developer Cleanup"},
    {"Developer Files folders with the Trash chosen",
     [](TallyChain& chain) { return developerFolders(chain, LFRemovalMethod::moveToTrash); }, "Developer Cleanup"},
    {"System Junk", [](TallyChain& chain) { return systemJunk(chain); }, "Junk Cleanup"},
    {"Smart Scan", smartScan},
    {"Installers", installers, "Installers Cleanup"},
    {"AI Clutter", [](TallyChain& chain) { return aiClutter(chain); }, "AI Clutter Cleanup"},
    {"Large & Old Files twice alike", largeOldFiles, "Large & Old Files Cleanup"},
    {"Screenshots", screenshots, "Screenshot Cleanup"},
    {"App Leftovers", [](TallyChain& chain) { return appLeftovers(chain); }, "Leftovers Cleanup"},
    // A ticked folder emptied in part by hand after the scan: what was left of it is what went.
    {"System Junk folder emptied in part since the scan", [](TallyChain& chain) { return systemJunk(chain, true); },
     "Junk Cleanup"},
    {"AI Clutter folder emptied in part since the scan", [](TallyChain& chain) { return aiClutter(chain, true); },
     "AI Clutter Cleanup"},
    {"App Leftovers folder emptied in part since the scan", [](TallyChain& chain) { return appLeftovers(chain, true); },
     "Leftovers Cleanup"},
    {"Developer Files folder emptied in part since the scan",
     [](TallyChain& chain) { return developerFolders(chain, LFRemovalMethod::deletePermanently, true); },
     "Developer Cleanup"},
    // The verified cleanup that Developer Files' rules and Smart Scan's developer step go through.
    {"Developer Files verified rules",
     [](TallyChain& chain) {
         // The cleaning state is the starting point and the finished one the single change, as
         // when the window begins to observe while a clean is running.
         return throughValues(
             chain, [](ToolValues& t) { t.cleanupExecution.phase = QStringLiteral("cleaning"); },
             {executionCompleted(2, 2'048)}, 2'048);
     },
     "Developer Cleanup"},
    {"Developer Files verified rules twice alike",
     [](TallyChain& chain) {
         // The two finished states are equal, 2 items and 2,048 bytes. The cleaning state between
         // them makes the second a new cleanup, so the sum is 2 * 2,048 = 4,096.
         return throughValues(chain, {},
                              {[](ToolValues& t) { t.cleanupExecution.phase = QStringLiteral("cleaning"); },
                               executionCompleted(2, 2'048),
                               [](ToolValues& t) { t.cleanupExecution.phase = QStringLiteral("cleaning"); },
                               executionCompleted(2, 2'048)},
                              4'096);
     },
     "Developer Cleanup"},
    {"Duplicates",
     [](TallyChain& chain) {
         return throughValues(
             chain, [](ToolValues& t) { t.duplicates.state.phase = QStringLiteral("executing"); }, {[](ToolValues& t) {
                 t.duplicates.state = {QStringLiteral("completed"), 0, {}, 6, 12'000};
             }},
             12'000);
     },
     "Duplicate Cleanup"},
    {"Similar Photos",
     [](TallyChain& chain) {
         return throughValues(
             chain, [](ToolValues& t) { t.similarPhotos.state.phase = QStringLiteral("executing"); },
             {[](ToolValues& t) {
                 t.similarPhotos.state = {QStringLiteral("completed"), 0, {}, 2, 40'000};
             }},
             40'000);
     },
     "Photo Cleanup"},
    {"App Uninstaller",
     [](TallyChain& chain) {
         return throughValues(
             chain, [](ToolValues& t) { t.appUninstaller.phase = QStringLiteral("executing"); }, {[](ToolValues& t) {
                 t.appUninstaller = {QStringLiteral("completed"), 7, 21'200'000};
             }},
             21'200'000);
     },
     "App Cleanup"},
    {"Space Map twice alike",
     [](TallyChain& chain) {
         // There is no phase to tell the removals apart, so the first number of lastRemoval does:
         // it goes from 1 to 2 while the 819,000 bytes stay the same. With equal numbers the
         // second would be no change, and the tally would stop at half of 1,638,000.
         return throughValues(
             chain, [](ToolValues& t) { t.vevirOduz.hasMap = true; },
             {[](ToolValues& t) {
                  t.vevirOduz.hasMap = true;
                  t.vevirOduz.lastRemoval = {1, 2, 819'000};
              },
              [](ToolValues& t) {
                  t.vevirOduz.hasMap = true;
                  t.vevirOduz.lastRemoval = {2, 2, 819'000};
              }},
             1'638'000);
     }},
    {"Simulators",
     [](TallyChain& chain) {
         // The new receipt is the whole sign of the deletion; nothing was shown before it.
         return throughValues(chain, {}, {[](ToolValues& t) { t.simulators.latestDeletionReceipt = simulatorReceipt; }},
                              4'096);
     },
     "Simulator Deleted"},
    // Everything was already gone: a done page of nothing adds nothing.
    {"Installers of nothing",
     [](TallyChain& chain) {
         return throughValues(
             chain, [](ToolValues& t) { t.installers.state.phase = QStringLiteral("cleaning"); }, {[](ToolValues& t) {
                 t.installers.state = {QStringLiteral("completed"), 0, 0};
             }},
             0);
     }},
    {"Space Map of nothing",
     [](TallyChain& chain) {
         // A removal did take place, as the first number shows, but it took no items and no bytes.
         return throughValues(chain, {}, {[](ToolValues& t) { t.vevirOduz.lastRemoval = {1, 0, 0}; }}, 0);
     }},
};

class EveryRemovalIsTallied : public ::testing::TestWithParam<Removal> {};

// A removal adds to the month's tally exactly the bytes its done page says it freed, as soon as
// it is done (an app quit before the notice shows still counts them), once: neither the notice
// nor a later change of another tool adds them again. A tool whose cleanup has a notice shows it.
TEST_P(EveryRemovalIsTallied, OnceWithTheBytesItsDonePageSays)
{
    // A new chain for each row, with its own defaults file, so no row sees the tally of another.
    TallyChain chain;
    // Notices may be published out of order, as their readings of the free space end.
    QStringList shown;
    // Connected before the row runs, so that no notice is missed. The signal also comes when a
    // notice goes away, and then there is no title to collect.
    QObject::connect(&chain.storage, &StorageStatusModel::cleanupNoticeChanged, &chain.storage, [&] {
        if (chain.storage.cleanupNotice())
            shown << chain.storage.cleanupNotice()->title;
    });
    const qint64 freed = GetParam().run(chain);
    // Stops here if an expectation inside the row has failed, since its figure would then mean
    // little.
    ASSERT_FALSE(::testing::Test::HasFailure());
    // Waits for the tally to reach the sum. The result is ignored because the comparison below
    // fails with both numbers shown; for a sum of 0 there is nothing to wait for.
    if (freed > 0)
        (void)QTest::qWaitFor([&] { return chain.tally() >= freed; }, waitMs);
    // One more round of events gives a second, mistaken addition the chance to arrive: 4,096 would
    // turn into 8,192 and fail the check.
    QCoreApplication::processEvents();
    EXPECT_EQ(chain.tally(), freed) << "before the notice's delay";

    // The notices come; then a later report, which waits behind them, shows that all have.
    chain.clock.advance(RootViewReporting::cleanupNoticeDelay);
    auto& later = chain.keep(std::make_shared<test::FakeToolViewModel>(chain.tools));
    // A change in a tool that has nothing to do with the removal. The finished state is still in
    // the values at this point and must not be reported again.
    later.set([](ToolValues& t) { t.loginItems.hasResults = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return chain.tools.values().loginItems.hasResults; }, waitMs));
    // One item of one byte, small enough to tell apart in the tally from the removal being counted
    // again.
    chain.reporting.presentCleanup({QStringLiteral("Later"), 1, 1, std::nullopt, std::nullopt});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Each waiting notice sleeps on the manual clock, so time is moved on whenever there
            // is a sleeper. With several notices in the queue this happens more than once, until
            // the last one shows.
            if (chain.clock.sleeperCount() > 0)
                chain.clock.advance(RootViewReporting::cleanupNoticeDelay);
            return shown.contains(QStringLiteral("Later"));
        },
        waitMs));
    // The removal plus the one byte of the later report, for example 4,097 after 4,096. Neither
    // the notices nor the other tool's change have added anything.
    EXPECT_EQ(chain.tally(), freed + 1);
    // Rows without a notice title, such as Smart Scan and Space Map, skip this. The title may be
    // anywhere in the list, as the order isn't fixed.
    if (const char* notice = GetParam().notice) {
        EXPECT_TRUE(shown.contains(QString::fromUtf8(notice))) << "shown: " << shown.join(u", ").toStdString();
    }
}

// Makes one test of every row, so each can be run and can fail by itself.
INSTANTIATE_TEST_SUITE_P(Tools, EveryRemovalIsTallied, ::testing::ValuesIn(removals),
                         [](const ::testing::TestParamInfo<Removal>& info) {
                             // The test library allows just letters, digits and underscores in
                             // these names, while the rows have spaces and signs such as the
                             // ampersand in theirs.
                             return test::parameterName(info.param.name);
                         });

} // namespace tally
} // namespace
} // namespace corvane
