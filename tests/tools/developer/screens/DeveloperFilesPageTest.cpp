/*
 * Checks the developer files page at three levels: its text and row functions over tables, its
 * page model over a view model, and its QML in a window. A fake scan service takes events from a
 * test and passes them through the view model into its state, from which the page derives its
 * phase, its content and what it stores about the last scan. PageFixture holds what the model and
 * window tests share. A test starts a scan, sends an event, waits for the state it should lead to,
 * and then reads the page. Clean runs are mostly set on the page directly, while two tests delete
 * real files in a temporary home.
 */
#include "tools/developer/screens/DeveloperFilesPageModel.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "platform/concurrency/BackgroundPool.h"

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/apps/RunningApplicationInstance.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/ItemModelCheck.h"
#include "support/PageWalk.h"
#include "support/QuickItemSearch.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/developer/screens/CompilingFolderTag.h"
#include "tools/developer/screens/DeveloperFilesPageTexts.h"
#include "tools/developer/screens/DeveloperFocusRow.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "tools/developercleanup/StagingDeveloperFolderCleanupService.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/scanning/FakeScanService.h"
#include "tools/simulators/FakeSimulatorCommands.h"
#include "tools/simulators/SimulatorManagementViewModel.h"
#include "tools/smartscan/SmartScanFixtures.h"
#include "ui/QmlPageTest.h"
#include "ui/remove/FakeRunningApplication.h"

#include <QAbstractItemModel>
#include <QFileInfo>
#include <QLocale>
#include <QQuickItem>
#include <QSignalSpy>
#include <QSize>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <mutex>

namespace corvane {
namespace {

namespace Texts = DeveloperFilesPageTexts;
using Content = DeveloperFilesPageModel::Content;
using test::FakeScanService;
using test::TemporaryDirectory;

using corvane::test::fixedNow;
using corvane::test::waitMs;
// The tests compare focused rows with these two identifiers, so the findings built below must
// carry the same constants.
const QString derivedDataRule = QStringLiteral("developer.xcode.derived-data.v1");
const QString packageRule = QStringLiteral("developer.package.download-cache.v1");

// The shown name is the last part of the prefix: "Library/Developer/Xcode/DerivedData/Shop-abc"
// gives "Shop-abc", and an empty prefix, which stands for the home itself, gives an empty name.
// The fixed count of 2 is what the part lines further down print as "2 items".
DeveloperCleanupBreakdown pagePlace(const QString& prefix, qint64 bytes, std::optional<QDateTime> date = std::nullopt)
{
    DeveloperCleanupBreakdown made;
    made.id = prefix;
    made.displayName = prefix.section(QLatin1Char('/'), -1);
    made.relativePathPrefix = prefix;
    made.bytes = bytes;
    made.itemCount = 2;
    made.lastModifiedDate = date;
    made.consequence = QStringLiteral("Rebuilt on the next build");
    return made;
}

// Builds a low-risk, recoverable finding from its places. Each call makes a new id, so two
// findings built from the same arguments still differ there. The count of 4 is not derived from
// the places; the failed-scan test expects it as "4 items".
ScanFinding developerFinding(const QString& rule, const QString& category, QList<DeveloperCleanupBreakdown> places)
{
    ScanFinding made;
    made.id = QUuid::createUuid();
    made.name = rule;
    made.category = category;
    made.ruleIdentifier = rule;
    made.risk = CleanupRisk::low;
    made.isRecoverable = true;
    made.itemCount = 4;
    made.breakdowns = std::move(places);
    // The total comes from the places, so a finding and its parts agree: 3000 + 500 + 1000 gives
    // 4500. The loop goes over made.breakdowns because places has been moved from by now.
    for (const DeveloperCleanupBreakdown& part : made.breakdowns)
        made.bytes += part.bytes;
    return made;
}

// Has a single place, so the argument is both the place's size and the finding's total. With
// npmCache at its default the two sum to 5000 bytes, which the page prints as 5 KB.
ScanFinding derivedData(qint64 bytes = 3000)
{
    return developerFinding(derivedDataRule, QStringLiteral("Xcode"),
                            {pagePlace(QStringLiteral("Library/Developer/Xcode/DerivedData/Shop-abc"), bytes)});
}

// Stands for the package manager rule as a whole: the row test expects a Homebrew folder to lead
// here although its one place is the npm cache.
ScanFinding npmCache(qint64 bytes = 2000)
{
    return developerFinding(packageRule, QStringLiteral("Package Managers"),
                            {pagePlace(QStringLiteral(".npm/_cacache"), bytes)});
}

// Covers the three forms of the line: at zero the count is dropped altogether, one takes the
// singular and three takes the plural.
TEST(DeveloperFilesPageTexts, ScanningDetailCountsTheKindsFound)
{
    EXPECT_EQ(Texts::scanningDetail(0), QStringLiteral("found so far"));
    EXPECT_EQ(Texts::scanningDetail(1), QStringLiteral("found so far \u00B7 1 kind of build data"));
    EXPECT_EQ(Texts::scanningDetail(3), QStringLiteral("found so far \u00B7 3 kinds of build data"));
}

// The module's state decides before the fraction does. While scanning, the bar follows the
// fraction between a floor of 0.05 and a ceiling of 1; in the other states the fraction is ignored
// and the headline falls back to a fixed sentence.
TEST(DeveloperFilesPageTexts, TheUnifiedNoticeBarFollowsTheCleanupModules)
{
    // Fills in the cleanup module alone and leaves the rest of the progress at its defaults, so
    // the expected bar and headline can come from nothing but these two values.
    const auto with = [](SmartScanModuleState cleanup, std::optional<ScanProgress> progress) {
        SmartScanProgress made;
        made.cleanup = std::move(cleanup);
        made.cleanupProgress = std::move(progress);
        return made;
    };
    // These four differ in their fraction only. Their location is "Caches" while the rows expect
    // "x", which shows that the headline is taken from the module's state and not from the
    // progress.
    const ScanProgress noFraction{std::nullopt, QStringLiteral("Caches"), {}, 3};
    const ScanProgress half{0.5, QStringLiteral("Caches"), {}, 3};
    const ScanProgress beyond{1.7, QStringLiteral("Caches"), {}, 3};
    // A NaN compares false with any number, so a plain minimum and maximum can let it through. The
    // row expects it to be treated like a missing fraction, at 0.05.
    const ScanProgress notANumber{std::nan(""), QStringLiteral("Caches"), {}, 3};
    // The waiting and complete rows are given the half-way progress as well and still expect 0 and
    // 1, so a leftover fraction can't move the bar once the module isn't scanning.
    const struct {
        const char* label;
        SmartScanProgress progress;
        double bar;
        QString headline;
    } rows[] = {
        {"scanning without cleanup progress",
         with(SmartScanModuleState::scanning(QStringLiteral("Looking in Caches")), std::nullopt), 0.05,
         QStringLiteral("Looking in Caches")},
        {"scanning without a fraction", with(SmartScanModuleState::scanning(QStringLiteral("x")), noFraction), 0.05,
         QStringLiteral("x")},
        {"scanning half way", with(SmartScanModuleState::scanning(QStringLiteral("x")), half), 0.5,
         QStringLiteral("x")},
        {"a fraction past the end", with(SmartScanModuleState::scanning(QStringLiteral("x")), beyond), 1,
         QStringLiteral("x")},
        {"a fraction that is not a number", with(SmartScanModuleState::scanning(QStringLiteral("x")), notANumber), 0.05,
         QStringLiteral("x")},
        {"waiting", with(SmartScanModuleState::waiting(), half), 0, QStringLiteral("Preparing your report\u2026")},
        {"unavailable", with(SmartScanModuleState::unavailable(QStringLiteral("Off")), std::nullopt), 1,
         QStringLiteral("Preparing your report\u2026")},
        {"complete", with(SmartScanModuleState::complete(QStringLiteral("Done")), half), 1,
         QStringLiteral("Preparing your report\u2026")},
    };
    // Uses EXPECT with the row's label, so one wrong row is named and the rows after it still run.
    for (const auto& row : rows) {
        EXPECT_DOUBLE_EQ(Texts::unifiedNoticeBar(row.progress), row.bar) << row.label;
        EXPECT_EQ(Texts::unifiedNoticeHeadline(row.progress), row.headline) << row.label;
    }
}

// Each kind of run takes its numbers from another source: folder steps from their own progress,
// checking from the plan size and the checked count, deleting from the deletion figures. The stop
// button changes with it, from no action to dismissing to stopping after the current file.
TEST(DeveloperFilesPageTexts, TheCleanHeroFollowsEachStepOfTheClean)
{
    // The default locale holds for the whole process and decides the digit grouping: 1500 is
    // expected as "1,500", which another locale would write differently.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    using Progress = DeveloperFolderCleanupService::Progress;
    using Stop = Texts::CleanRunHero::Stop;
    // In the checking phase the figures 0 of 5 are passed but must not show: the hero has neither
    // a count nor a fraction until folders are being deleted.
    const DeveloperCleanRun folderCheck = DeveloperCleanRun::folderStep(Progress{Progress::Phase::checking, 0, 5, {}});
    // The fraction is done over total: 1 of 4 is 0.25, 3 of 4 is 0.75 and 300 of 1500 is 0.2. A
    // total of zero is settled case by case without dividing: none for folders, none for an empty
    // plan, and a full bar of 1.0 for files.
    const struct {
        const char* label;
        DeveloperCleanRun run;
        // Matters to the checking rows. The deleting rows pass 4 here and 4 as checked, yet expect
        // their counts from the deletion figures.
        qsizetype planItems;
        qint64 checked;
        // Empty means that no deletion progress has arrived, which reads "starting" with no
        // fraction. That is different from figures of 0 of 0, which read "of 0 files deleted" with
        // a full bar.
        std::optional<Texts::DeletionFigures> deletion;
        Texts::CleanRunHero hero;
    } rows[] = {
        {"folders, checking",
         folderCheck,
         0,
         0,
         std::nullopt,
         {std::nullopt, QStringLiteral("checking each cache folder"), std::nullopt,
          QStringLiteral("Making sure each folder is the real cache and its app isn't open"),
          QStringLiteral("CHECKING"), QStringLiteral("Stop"), Stop::none}},
        {"folders, deleting 1 of 4",
         DeveloperCleanRun::folderStep(Progress{Progress::Phase::deleting, 1, 4, {}}),
         0,
         0,
         std::nullopt,
         {1, QStringLiteral("of 4 folders deleted"), 0.25,
          QStringLiteral("Your tools rebuild these the next time they need them"), QStringLiteral("DELETING"),
          QStringLiteral("Stop"), Stop::none}},
        {"folders, deleting of none",
         DeveloperCleanRun::folderStep(Progress{Progress::Phase::deleting, 0, 0, {}}),
         0,
         0,
         std::nullopt,
         {0, QStringLiteral("of 0 folders deleted"), std::nullopt,
          QStringLiteral("Your tools rebuild these the next time they need them"), QStringLiteral("DELETING"),
          QStringLiteral("Stop"), Stop::none}},
        {"checking an empty plan",
         DeveloperCleanRun::checking(),
         0,
         0,
         std::nullopt,
         {0, QStringLiteral("reading what the scan found"), std::nullopt,
          QStringLiteral("Making sure nothing changed since the scan"), QStringLiteral("CHECKING"),
          QStringLiteral("Cancel"), Stop::dismiss}},
        {"checking 3 of 4",
         DeveloperCleanRun::checking(),
         4,
         3,
         std::nullopt,
         {3, QStringLiteral("of 4 files checked"), 0.75, QStringLiteral("Making sure nothing changed since the scan"),
          QStringLiteral("CHECKING"), QStringLiteral("Cancel"), Stop::dismiss}},
        {"deleting before any progress",
         DeveloperCleanRun::deleting(),
         4,
         4,
         std::nullopt,
         {0, QStringLiteral("starting"), std::nullopt, QStringLiteral("Deleting"), QStringLiteral("DELETING"),
          QStringLiteral("Stop after this file"), Stop::stopAfterCurrentItem}},
        {"deleting with a total of none",
         DeveloperCleanRun::deleting(),
         4,
         4,
         Texts::DeletionFigures{0, 0, {}},
         {0, QStringLiteral("of 0 files deleted"), 1.0, QStringLiteral("Deleting"), QStringLiteral("DELETING"),
          QStringLiteral("Stop after this file"), Stop::stopAfterCurrentItem}},
        {"deleting 300 of 1,500",
         DeveloperCleanRun::deleting(),
         4,
         4,
         Texts::DeletionFigures{300, 1500, QStringLiteral("cache.db")},
         {300, QStringLiteral("of 1,500 files deleted"), 0.2, QStringLiteral("cache.db"), QStringLiteral("DELETING"),
          QStringLiteral("Stop after this file"), Stop::stopAfterCurrentItem}},
    };
    // Compares field by field, so a failure names the row and the part of the hero that differs.
    for (const auto& row : rows) {
        const Texts::CleanRunHero hero = Texts::cleanRunHero(row.run, row.planItems, row.checked, row.deletion);
        EXPECT_EQ(hero.foundCount, row.hero.foundCount) << row.label;
        EXPECT_EQ(hero.detail, row.hero.detail) << row.label;
        // Stops the test when just one side has a fraction, because the check below dereferences
        // both and reading an empty optional is undefined.
        ASSERT_EQ(hero.fraction.has_value(), row.hero.fraction.has_value()) << row.label;
        if (hero.fraction) {
            EXPECT_DOUBLE_EQ(*hero.fraction, *row.hero.fraction) << row.label;
        }
        EXPECT_EQ(hero.currentLocation, row.hero.currentLocation) << row.label;
        EXPECT_EQ(hero.statusTitle, row.hero.statusTitle) << row.label;
        EXPECT_EQ(hero.stopTitle, row.hero.stopTitle) << row.label;
        EXPECT_EQ(hero.stop, row.hero.stop) << row.label;
    }
    // Hands the system's locale back, since the default would otherwise stay changed for tests
    // that run later in the same process.
    QLocale::setDefault(QLocale::system());
}

// Covers the alert's title and message, the line for parts beyond the limit, and the line under a
// part.
TEST(DeveloperFilesPageTexts, RuntimeAlertAndRowLines)
{
    // Sizes and dates in these lines are formatted by locale; "Mar 4, 2025" holds for US English.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Texts::runtimeRemovalTitle(QStringLiteral("watchOS 10.2")),
              QStringLiteral("Remove the watchOS 10.2 runtime?"));
    // A runtime without a name still gets a readable question, with "simulator" in the place of
    // the name.
    EXPECT_EQ(Texts::runtimeRemovalTitle(QString()), QStringLiteral("Remove the simulator runtime?"));
    // Sizes count in powers of ten: 4,000,000,000 bytes is exactly 4 GB, where powers of two would
    // give about 3.7.
    EXPECT_EQ(Texts::runtimeRemovalMessage(4'000'000'000),
              QStringLiteral("This frees 4 GB. No simulator on this Mac uses it. Xcode can download it again from "
                             "Settings \u203A Components if you need it."));

    // Twelve parts is the limit, so twelve leave nothing over and the line is empty.
    EXPECT_EQ(Texts::partsOverflowLine(12), QString());
    // 13 - 12 = 1. The sentence keeps its plural wording even for one.
    EXPECT_EQ(Texts::partsOverflowLine(13), QStringLiteral("1 additional areas are included in the detailed review."));
    // The line joins the count, the date and the consequence. Without a date the middle part goes
    // together with its separator, and the 5 bytes are not mentioned in either form.
    EXPECT_EQ(Texts::partLine(pagePlace(QStringLiteral("a/b"), 5)),
              QStringLiteral("2 items \u00B7 Rebuilt on the next build"));
    EXPECT_EQ(Texts::partLine(pagePlace(QStringLiteral("a/b"), 5, QDateTime(QDate(2025, 3, 4), QTime(12, 0)))),
              QStringLiteral("2 items \u00B7 Last activity Mar 4, 2025 \u00B7 Rebuilt on the next build"));
    QLocale::setDefault(QLocale::system());
}

// Traces how a folder is matched to a result row. A folder of a known category goes to that
// category's finding if the scan has it; otherwise the findings' places decide, by the bytes of
// those that lie in or around the folder.
TEST(DeveloperFocusRow, AFolderFindsItsRow)
{
    // Passed to the function as an argument, so the expected rows don't depend on who runs the
    // test. Nothing is created at this path.
    const QString home = QStringLiteral("/home/ada");
    const ScanFinding xcode = derivedData(3000);
    const ScanFinding npm = npmCache(2000);
    // Two findings whose places lie around one folder: the larger sum wins, the first on a tie.
    const ScanFinding smallAround = developerFinding(QStringLiteral("developer.a"), QStringLiteral("Other"),
                                                     {pagePlace(QStringLiteral("work/a/x"), 10)});
    // Against the folder work/a, the place work/a/y lies inside and the place work lies around.
    // The first alone, with 20 bytes, already outweighs the 10 of the finding above, although that
    // one comes first in the list.
    const ScanFinding largeAround =
        developerFinding(QStringLiteral("developer.b"), QStringLiteral("Other"),
                         {pagePlace(QStringLiteral("work/a/y"), 20), pagePlace(QStringLiteral("work"), 5)});
    // Has 7 bytes like the next finding, so the sizes can't decide and the order in the list does.
    const ScanFinding tieFirst = developerFinding(QStringLiteral("developer.c"), QStringLiteral("Other"),
                                                  {pagePlace(QStringLiteral("tie/p"), 7)});
    const ScanFinding tieSecond = developerFinding(QStringLiteral("developer.d"), QStringLiteral("Other"),
                                                   {pagePlace(QStringLiteral("tie/q"), 7)});
    // Its place matches the folder /zero exactly, but with 0 bytes it must not produce a row.
    const ScanFinding empty = developerFinding(QStringLiteral("developer.e"), QStringLiteral("Other"),
                                               {pagePlace(QStringLiteral("zero"), 0)});
    // A place at the home itself, and one in a folder of it.
    const ScanFinding atHome =
        developerFinding(QStringLiteral("developer.f"), QStringLiteral("Other"), {pagePlace(QString(), 9)});
    // With 40 bytes it would beat the 9 of the place at the home if plain size decided. The home
    // row expects the smaller one, so for the home itself a place in a subfolder doesn't count.
    const ScanFinding inWork = developerFinding(QStringLiteral("developer.g"), QStringLiteral("Other"),
                                                {pagePlace(QStringLiteral("work"), 40)});
    using Kind = DeveloperResultRow::Kind;
    // The two findings change places between the first two rows, so a lookup that just took the
    // first one would fail. An empty row means that the folder designates nothing. In the last row
    // "Logs/../Caches" must be resolved before the folder is compared, or the Homebrew cache would
    // be missed.
    const struct {
        const char* label;
        QString folder;
        QList<ScanFinding> findings;
        bool hasSimulators;
        std::optional<DeveloperResultRow> row;
    } rows[] = {
        {"a folder inside the Homebrew cache",
         home + "/Library/Caches/Homebrew/downloads",
         {xcode, npm},
         false,
         DeveloperResultRow{Kind::finding, packageRule}},
        {"a derived data project",
         home + "/Library/Developer/Xcode/DerivedData/Shop-abc/Build",
         {npm, xcode},
         false,
         DeveloperResultRow{Kind::finding, derivedDataRule}},
        {"the category's finding is missing: the places decide",
         home + "/Library/Caches/Homebrew",
         {xcode},
         false,
         std::nullopt},
        {"places around the folder, the larger sum",
         home + "/work/a",
         {smallAround, largeAround},
         false,
         DeveloperResultRow{Kind::finding, QStringLiteral("developer.b")}},
        {"a folder inside a place",
         home + "/work/a/x/deep",
         {smallAround},
         false,
         DeveloperResultRow{Kind::finding, QStringLiteral("developer.a")}},
        {"a tie goes to the first",
         home + "/tie",
         {tieFirst, tieSecond},
         false,
         DeveloperResultRow{Kind::finding, QStringLiteral("developer.c")}},
        {"places of no bytes count for nothing", home + "/zero", {empty}, false, std::nullopt},
        {"a simulator folder while simulators are listed",
         home + "/Library/Developer/CoreSimulator/Devices/X",
         {xcode, npm},
         true,
         DeveloperResultRow{Kind::simulators, {}}},
        {"a simulator folder without simulators",
         home + "/Library/Developer/CoreSimulator/Devices/X",
         {xcode, npm},
         false,
         std::nullopt},
        {"a folder outside the home", QStringLiteral("/srv/work/a"), {largeAround}, false, std::nullopt},
        {"the home itself holds only the place at the home",
         home,
         {inWork, atHome},
         false,
         DeveloperResultRow{Kind::finding, QStringLiteral("developer.f")}},
        {"the home itself without a place at the home", home, {inWork, largeAround}, false, std::nullopt},
        {"a place at the home holds no other folder", home + "/work/a", {atHome}, false, std::nullopt},
        {"a path with dots is standardized",
         home + "/Library/Logs/../Caches/Homebrew/x",
         {npm},
         false,
         DeveloperResultRow{Kind::finding, packageRule}},
    };
    // Compares optionals, so an expected empty row fails if any row is found, and the other way
    // round.
    for (const auto& row : rows)
        EXPECT_EQ(developerResultRow(row.folder, row.findings, row.hasSimulators, home), row.row) << row.label;
}

// A page model over a view model whose scans the test drives.
template <typename Base>
class PageFixture : public Base {
protected:
    // Builds from the bottom up: the environment, the view model, then the page. The page gets its
    // pins and defaults before its view model, so both are in place for the first state it can
    // see.
    PageFixture()
    {
        // The expected strings contain formatted sizes such as "5 KB", so the locale is fixed
        // before anything is built.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // Gives the view model the fixture's own disk coordinator, the one the destructor waits
        // on.
        SmartScanViewModel::Environment environment = smartscan_fixtures::temporaryEnvironment(dir, diskWork, fixedNow);
        // Takes the place of the Smart Scan run: it starts no work and just keeps the generation.
        // A test then publishes progress and completes the scan itself, and must pass this
        // generation to do so.
        environment.unifiedRun = [this](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                        const QUuid& generation) { unifiedGeneration = generation; };
        viewModel = std::make_unique<SmartScanViewModel>(
            nullptr, AuthorizedRootStore(defaults),
            std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment));
        DeveloperFilesPageModel::Environment pageEnvironment;
        // Reads the member at each call, so a test moves the page's clock by assigning to now.
        pageEnvironment.now = [this] { return now; };
        pageEnvironment.home = home;
        // Counts the reads and returns the list as it is at that moment, so a test can tell both
        // when the page looked and what it saw.
        pageEnvironment.listRunning = [this] {
            ++listings;
            return running;
        };
        // Returns the identifier as the name, so no installed application has to be looked up.
        pageEnvironment.nameApplication = [](const QString& identifier) { return identifier; };
        page = std::make_unique<DeveloperFilesPageModel>(pageEnvironment);
        page->setPins(&pins);
        page->setDefaults(&defaults);
        page->setViewModel(viewModel.get());
    }

    // Takes things down in the order of their use. The page holds a plain pointer to the view
    // model and must go first, and background work must end before the members are destroyed after
    // this body.
    ~PageFixture() override
    {
        // Ends whatever scan a test left running, so the waits below have an end to wait for.
        viewModel->reset();
        page.reset();
        viewModel.reset();
        // EXPECT and not ASSERT, because a fatal assertion returns from its function and can't be
        // used in a destructor.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !diskWork.isOccupied(); }, waitMs));
        // A task still in the pool could touch the temporary directory, which is removed right
        // after this body.
        corvane::backgroundPool().waitForDone();
        QLocale::setDefault(QLocale::system());
    }

    // Starts a developer scan over the fake service and waits until it runs.
    void startScan()
    {
        // Compares with the count before the call instead of with 1, because some tests scan
        // several times over the same service.
        const int before = service->scans;
        viewModel->runDeveloperScan(service, QStringLiteral("Home"));
        // The scan reaches the service some time after the call returns, so events wait for that.
        // A failure here returns from this helper only, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QTest::qWaitFor([&] { return service->scans == before + 1; }, waitMs));
    }
    // For events in the middle of a scan: the service stays open for more. Waiting runs the event
    // loop, which the state needs to advance, and false means that the time ran out.
    bool sendAndWait(ScanEvent event, SmartScanState::Case until)
    {
        service->send(std::move(event));
        return QTest::qWaitFor([&] { return viewModel->state().current() == until; }, waitMs);
    }
    // For the last event of a scan: closing the service after it ends the stream. Nothing more can
    // be sent until startScan runs again.
    bool endWith(ScanEvent event, SmartScanState::Case until)
    {
        service->send(std::move(event));
        service->close();
        return QTest::qWaitFor([&] { return viewModel->state().current() == until; }, waitMs);
    }

    // Declared first, so it is destroyed last: the paths of the members below lie inside it.
    TemporaryDirectory dir;
    // A path only; the folder appears when a test writes a file below "home/".
    const QString home = dir.filePath(QStringLiteral("home"));
    // A file in the temporary directory keeps the stored values of one test away from those of
    // another and from the user's own settings.
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    // Writes through the defaults above, so the two must keep this order.
    DeveloperCleanupPreferencesStore pins{defaults};
    // Stands before the view model, which uses it, so it is destroyed after it.
    DiskWorkCoordinator diskWork;
    std::unique_ptr<SmartScanViewModel> viewModel;
    std::unique_ptr<DeveloperFilesPageModel> page;
    std::shared_ptr<FakeScanService> service = std::make_shared<FakeScanService>();
    // Filled by the unified run hook when a test starts Smart Scan, and null until then.
    QUuid unifiedGeneration;
    // The time the page sees. The view model was built with fixedNow and does not follow a change
    // here.
    QDateTime now = fixedNow;
    RunningApplicationInstances running;
    int listings = 0;
};

using DeveloperFilesPageTest = PageFixture<::testing::Test>;

// Follows one page through a whole round: start, scan, pause, resume, results and back to the
// start, with the stored values checked on the way.
TEST_F(DeveloperFilesPageTest, ItsOwnScanRunsPausesAndEndsInItsResultsWhichItRecords)
{
    EXPECT_EQ(page->pagePhase(), QStringLiteral("start"));
    EXPECT_FALSE(page->anyScanRunning());
    // Follows from the empty defaults: no date of a last scan is stored yet.
    EXPECT_EQ(page->idleTag(), QStringLiteral("never checked"));

    ASSERT_NO_FATAL_FAILURE(startScan());
    EXPECT_EQ(page->pagePhase(), QStringLiteral("scan"));
    EXPECT_TRUE(page->anyScanRunning()) << "the idle hero is off and the note shows on the way back";
    EXPECT_EQ(page->contentPhaseKey(), QStringLiteral("scanning"));

    // One finding of 3000 bytes at 0.4, so the detail, the bytes, the fraction and the location
    // below can each be traced to this one event.
    ASSERT_TRUE(sendAndWait(ScanEvent::progress(ScanProgress{0.4, QStringLiteral("Xcode"), {derivedData(3000)}, 10}),
                            SmartScanState::Case::scanning));
    EXPECT_EQ(page->scanDetail(), QStringLiteral("found so far \u00B7 1 kind of build data"));
    EXPECT_EQ(page->foundBytes(), 3000);
    EXPECT_TRUE(page->hasScanFraction());
    EXPECT_DOUBLE_EQ(page->scanFraction(), 0.4);
    EXPECT_EQ(page->scanLocation(), QStringLiteral("Xcode"));

    page->pause();
    EXPECT_TRUE(page->isPaused());
    EXPECT_EQ(page->pagePhase(), QStringLiteral("scan"));
    EXPECT_DOUBLE_EQ(page->scanFraction(), 0.4) << "the bar keeps its fraction while paused";
    EXPECT_EQ(page->foundBytes(), 3000);
    EXPECT_EQ(page->contentPhaseKey(), QStringLiteral("scanning"));
    // The page reports the pause at once, while the service hears of it later, so this one has to
    // be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return service->pauses == 1; }, waitMs));
    page->resume();
    EXPECT_FALSE(page->isPaused());

    // The final event comes just after Pause: the page ends in the result all the same.
    page->pause();
    // The result carries fixedNow as its date. Moving the page's clock shows below that the stored
    // date is the page's time at the end of the scan and not the date in the result.
    now = QDateTime::currentDateTime();
    ASSERT_TRUE(endWith(ScanEvent::completed(ScanResult{{derivedData(3000), npmCache(2000)}, fixedNow}),
                        SmartScanState::Case::completed));
    EXPECT_EQ(page->pagePhase(), QStringLiteral("content"));
    EXPECT_EQ(page->content(), Content::Results);
    EXPECT_EQ(page->contentPhaseKey(), QStringLiteral("completed"));
    EXPECT_TRUE(page->showsStartOver());
    EXPECT_FALSE(page->anyScanRunning());
    // 3000 + 2000, the sum over both findings.
    EXPECT_DOUBLE_EQ(defaults.value(QStringLiteral("developerFiles.lastScan.bytes")).toDouble(), 5000);
    EXPECT_EQ(defaults.value(QStringLiteral("developerFiles.lastScan.date")).toDateTime(), now);
    // Derived from the two stored values: 5000 bytes in powers of ten, and a date equal to the
    // page's clock.
    EXPECT_EQ(page->idleTag(), QStringLiteral("5 KB \u00B7 just now"));
    ASSERT_NE(page->viewState(), nullptr);
    EXPECT_EQ(page->viewState()->result().findings.size(), 2) << "the results list reads the page's result";
    EXPECT_FALSE(page->viewState()->selectedRuleIdentifiers().isEmpty())
        << "the results come with their default ticks, before a list shows them";

    page->viewState()->applyDefaultTicks();
    // Makes sure that there are ticks to lose; without them the check for an empty selection after
    // startOver would prove nothing.
    ASSERT_FALSE(page->viewState()->selectedRuleIdentifiers().isEmpty());
    // Goes back to the start and drops the ticks and the excluded paths, so the next results don't
    // inherit choices made on these.
    page->startOver();
    EXPECT_EQ(page->pagePhase(), QStringLiteral("start"));
    EXPECT_TRUE(page->viewState()->selectedRuleIdentifiers().isEmpty());
    EXPECT_TRUE(page->viewState()->excludedPathPrefixes().isEmpty());
    EXPECT_FALSE(page->showsStartOver());
}

// A scan that could not read everything still counts as completed and is recorded, even with
// nothing found.
TEST_F(DeveloperFilesPageTest, ALimitedScanWithoutFindingsRecordsNoBytesAndListsWhatWasNotRead)
{
    ASSERT_NO_FATAL_FAILURE(startScan());
    ASSERT_TRUE(endWith(ScanEvent::completedLimited(ScanResult{{}, fixedNow}, {QStringLiteral("Library/Mail")}),
                        SmartScanState::Case::completedLimited));
    EXPECT_EQ(page->contentPhaseKey(), QStringLiteral("completed"));
    EXPECT_EQ(page->inaccessibleLocations(), QStringList{QStringLiteral("Library/Mail")});
    // A missing value would read as 0 too, so this check is what shows that a zero was really
    // written.
    EXPECT_TRUE(defaults.value(QStringLiteral("developerFiles.lastScan.bytes")).isValid());
    EXPECT_DOUBLE_EQ(defaults.value(QStringLiteral("developerFiles.lastScan.bytes")).toDouble(), 0);
    EXPECT_EQ(defaults.value(QStringLiteral("developerFiles.lastScan.date")).toDateTime(), fixedNow);
}

// A page opened over a finished scan shows its results but must not store that scan again as if it
// had just ended.
TEST_F(DeveloperFilesPageTest, TheStateFoundOnOpeningIsShownButNotRecorded)
{
    ASSERT_NO_FATAL_FAILURE(startScan());
    ASSERT_TRUE(endWith(ScanEvent::completed(ScanResult{{npmCache()}, fixedNow}), SmartScanState::Case::completed));
    // The fixture's own page recorded this completion. Both values are removed so that anything
    // found later can only come from the second page.
    defaults.removeValue(QStringLiteral("developerFiles.lastScan.bytes"));
    defaults.removeValue(QStringLiteral("developerFiles.lastScan.date"));

    // A second page over the same view model. Its last two callbacks stay empty, and as a local it
    // is gone before the fixture takes the view model down.
    DeveloperFilesPageModel opened(DeveloperFilesPageModel::Environment{[] { return fixedNow; }, home, {}, {}});
    // Set before the view model: without a store the page could not record anything and the last
    // check would pass for the wrong reason.
    opened.setDefaults(&defaults);
    opened.setViewModel(viewModel.get());
    EXPECT_EQ(opened.content(), Content::Results);
    EXPECT_FALSE(defaults.value(QStringLiteral("developerFiles.lastScan.date")).isValid());
}

// Both kinds of scan share one view model state. While it belongs to Smart Scan the page stays at
// its start and neither takes the results nor records them.
TEST_F(DeveloperFilesPageTest, WhileSmartScanHoldsTheStateOnlyTheIdlePageShows)
{
    // Sets the kind and calls the hook that keeps the generation; the states below are then pushed
    // by hand.
    viewModel->startSmartScan();
    ASSERT_EQ(viewModel->scanKind(), SmartScanViewModel::ScanKind::smartScan);
    viewModel->publishUnifiedProgress(unifiedGeneration);
    ASSERT_EQ(viewModel->state().current(), SmartScanState::Case::scanningAll);
    // The state is a scanning one, but the scan isn't this page's, so the phase stays at the start
    // instead of moving to "scan".
    EXPECT_EQ(page->pagePhase(), QStringLiteral("start"));
    EXPECT_EQ(page->contentPhaseKey(), QStringLiteral("smartScan"));
    EXPECT_TRUE(page->anyScanRunning()) << "hero disabled, the footer note shows";
    EXPECT_EQ(page->content(), Content::UnifiedNotice);
    EXPECT_FALSE(page->showsStartOver());

    // A folder handed over now waits.
    page->receiveFocus(QUrl::fromLocalFile(home + QStringLiteral("/Library/Caches/Homebrew/x")));
    EXPECT_TRUE(page->hasPendingFocus());
    EXPECT_EQ(viewModel->scanKind(), SmartScanViewModel::ScanKind::smartScan);

    // The report holds the package finding that the waiting folder would match, so the checks
    // below can tell a folder that waits from one that merely finds no row.
    viewModel->completeUnifiedScan(unifiedGeneration, smartscan_fixtures::reportWith({npmCache()}));
    ASSERT_EQ(viewModel->state().current(), SmartScanState::Case::scanComplete);
    EXPECT_EQ(page->pagePhase(), QStringLiteral("start"));
    EXPECT_FALSE(page->anyScanRunning()) << "the hero is on again";
    // Moves on from the summary to the review, the last of the Smart Scan states the page has to
    // stand aside for.
    viewModel->beginReview();
    ASSERT_EQ(viewModel->state().current(), SmartScanState::Case::reviewing);
    EXPECT_FALSE(page->anyScanRunning());
    EXPECT_EQ(page->content(), Content::UnifiedComplete);
    EXPECT_FALSE(defaults.value(QStringLiteral("developerFiles.lastScan.date")).isValid())
        << "Smart Scan's completion is not this page's";
    // Still waiting after Smart Scan's results are there: the folder is kept for results of the
    // page's own scan.
    EXPECT_TRUE(page->hasPendingFocus());
}

// A folder handed to the page goes through one of three ways: it waits while a scan or a clean
// runs, applies at once over results, or is dropped when no row matches.
TEST_F(DeveloperFilesPageTest, AFocusArrivingDuringTheScanAppliesWhenItEnds)
{
    ASSERT_NO_FATAL_FAILURE(startScan());
    page->receiveFocus(QUrl::fromLocalFile(home + QStringLiteral("/Library/Caches/Homebrew/downloads")));
    EXPECT_TRUE(page->hasPendingFocus());
    // One scan in all: a folder that arrives during a scan must neither restart it nor queue
    // another.
    EXPECT_EQ(service->scans, 1) << "the running scan goes on";
    // A limited completion ends the wait just as a full one does, here with an empty list of
    // unread locations.
    ASSERT_TRUE(endWith(ScanEvent::completedLimited(ScanResult{{derivedData(), npmCache()}, fixedNow}, {}),
                        SmartScanState::Case::completedLimited));
    EXPECT_FALSE(page->hasPendingFocus());
    EXPECT_EQ(page->viewState()->focusedRow(), (DeveloperResultRow{DeveloperResultRow::Kind::finding, packageRule}));

    // With results there, a folder applies at once; one that designates no row is dropped.
    page->receiveFocus(QUrl::fromLocalFile(home + QStringLiteral("/Library/Developer/Xcode/DerivedData/Shop-abc")));
    EXPECT_EQ(page->viewState()->focusedRow(),
              (DeveloperResultRow{DeveloperResultRow::Kind::finding, derivedDataRule}));
    page->receiveFocus(QUrl::fromLocalFile(QStringLiteral("/srv/elsewhere")));
    // Dropped and not kept waiting, or it could jump to a row after some later scan. The earlier
    // focus stays as it was.
    EXPECT_FALSE(page->hasPendingFocus());
    EXPECT_EQ(page->viewState()->focusedRow(),
              (DeveloperResultRow{DeveloperResultRow::Kind::finding, derivedDataRule}));

    // While a clean runs the folder waits, and goes to the results when the run ends.
    page->setCleanRun(DeveloperCleanRun::checking());
    EXPECT_EQ(page->content(), Content::CleanRun);
    EXPECT_FALSE(page->showsStartOver());
    page->receiveFocus(QUrl::fromLocalFile(home + QStringLiteral("/.npm/_cacache")));
    EXPECT_TRUE(page->hasPendingFocus());
    // Ends the run without going back to the start, and the waiting folder is applied in the same
    // call, as the next lines expect without waiting.
    page->dismissCleanRun();
    EXPECT_FALSE(page->hasPendingFocus());
    EXPECT_EQ(page->viewState()->focusedRow(), (DeveloperResultRow{DeveloperResultRow::Kind::finding, packageRule}));
    EXPECT_EQ(page->content(), Content::Results) << "the results come back";
}

// With no results and nothing running, the folder itself sets off a developer scan and waits for
// its end.
TEST_F(DeveloperFilesPageTest, AFocusOnTheIdlePageStartsAScanOfTheHome)
{
    page->receiveFocus(QUrl::fromLocalFile(home + QStringLiteral("/.npm/_cacache")));
    EXPECT_NE(viewModel->state().current(), SmartScanState::Case::idle);
    EXPECT_EQ(viewModel->scanKind(), SmartScanViewModel::ScanKind::developerCleanup);
    EXPECT_TRUE(page->hasPendingFocus());
    // The page started this scan, not startScan, so the fake service has no part in it. The test
    // stops it here instead of waiting for a result.
    viewModel->reset();
}

// A failed scan keeps what it had found, lists at most twelve parts per finding, lets parts be
// pinned and can be started again. It is not recorded as a last scan.
TEST_F(DeveloperFilesPageTest, AFailedScanKeepsItsFindingsWithTheirFirstTwelveParts)
{
    // Thirteen is one past the limit, the smallest number that shows both the cut and the line
    // about the rest.
    QList<DeveloperCleanupBreakdown> thirteen;
    for (int index = 0; index < 13; ++index)
        thirteen.append(pagePlace(QStringLiteral("Library/Developer/Xcode/DerivedData/P%1").arg(index), 100 + index));
    const ScanFinding many = developerFinding(derivedDataRule, QStringLiteral("Xcode"), thirteen);

    // Attached before the scan, so it watches the rows being put in and not just the final list.
    test::ItemModelCheck check(page->preservedFindings());
    ASSERT_NO_FATAL_FAILURE(startScan());
    ASSERT_TRUE(endWith(
        ScanEvent::failed(ScanIssue(QStringLiteral("The disk went away.")), ScanResult{{many, npmCache()}, fixedNow}),
        SmartScanState::Case::failed));
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
    EXPECT_EQ(page->pagePhase(), QStringLiteral("content"));
    EXPECT_EQ(page->content(), Content::Failed);
    EXPECT_EQ(page->contentPhaseKey(), QStringLiteral("failed"));
    EXPECT_EQ(page->failureMessage(), QStringLiteral("The disk went away."));
    // The partial result has bytes and a date, but a failed scan leaves no record, so the idle tag
    // can't present it as a finished check.
    EXPECT_FALSE(defaults.value(QStringLiteral("developerFiles.lastScan.date")).isValid());
    ASSERT_EQ(page->preservedFindingCount(), 2);

    const QAbstractItemModel* findings = page->preservedFindings();
    // Reads one role of one row the way a QML delegate would, through data and an index.
    const auto cell = [&](int row, DeveloperFilesPageModel::FindingRole role) {
        return findings->data(findings->index(row, 0), static_cast<int>(role));
    };
    using Role = DeveloperFilesPageModel::FindingRole;
    // 13 - 12 = 1 for the first finding. The second has one part, so its line is empty below.
    EXPECT_EQ(cell(0, Role::overflowLine).toString(),
              QStringLiteral("1 additional areas are included in the detailed review."));
    EXPECT_EQ(cell(0, Role::symbol).toString(), QStringLiteral("hammer"));
    EXPECT_EQ(cell(0, Role::partsHeader).toString(), QStringLiteral("Projects"));
    EXPECT_EQ(cell(1, Role::overflowLine).toString(), QString());
    EXPECT_EQ(cell(1, Role::symbol).toString(), QStringLiteral("shippingbox"));
    EXPECT_EQ(cell(1, Role::countLine).toString(), QStringLiteral("4 items \u00B7 Package Managers"));
    EXPECT_EQ(cell(1, Role::recoverability).toString(), QStringLiteral("Designed to be recoverable"));

    QAbstractItemModel* parts = page->partsOf(0);
    ASSERT_NE(parts, nullptr);
    // There are two findings, so row 2 is one past the end and gives null instead of an empty
    // model.
    EXPECT_EQ(page->partsOf(2), nullptr);
    test::ItemModelCheck partsCheck(parts);
    EXPECT_EQ(parts->rowCount(), 12);
    using Part = DeveloperFilesPageModel::PartRole;
    // The parts keep the finding's order and are not sorted by size: the third is P2 with 102
    // bytes, although P12 has 112.
    const QModelIndex third = parts->index(2, 0);
    EXPECT_FALSE(parts->data(third, static_cast<int>(Part::pinned)).toBool());

    // A pin made in a row is stored at once and shows in the row.
    QSignalSpy changed(parts, &QAbstractItemModel::dataChanged);
    // The pin is made by the prefix and not by the row, so it holds wherever the same place is
    // listed.
    page->togglePin(parts->data(third, static_cast<int>(Part::prefix)).toString());
    EXPECT_TRUE(pins.isPinned(QStringLiteral("Library/Developer/Xcode/DerivedData/P2")));
    EXPECT_TRUE(parts->data(third, static_cast<int>(Part::pinned)).toBool());
    EXPECT_EQ(changed.count(), 1) << "only the pinned row changes";
    EXPECT_TRUE(partsCheck.failures().isEmpty()) << partsCheck.text();

    // "Start Again" runs a developer scan again.
    page->startAgain();
    // Just checks that the failed state was left for a new developer scan. That scan is then
    // reset, because the test doesn't feed it.
    EXPECT_NE(viewModel->state().current(), SmartScanState::Case::failed);
    EXPECT_EQ(viewModel->scanKind(), SmartScanViewModel::ScanKind::developerCleanup);
    viewModel->reset();
}

TEST_F(DeveloperFilesPageTest, AStoppedScanShowsWhatItHadFound)
{
    // No partial result and one without findings must look the same, with nothing kept.
    const struct {
        const char* label;
        std::optional<ScanResult> partial;
        int kept;
    } rows[] = {
        {"nothing found yet", std::nullopt, 0},
        {"a result without findings", ScanResult{{}, fixedNow}, 0},
        {"one finding", ScanResult{{npmCache()}, fixedNow}, 1},
    };
    for (const auto& row : rows) {
        ASSERT_NO_FATAL_FAILURE(startScan());
        ASSERT_TRUE(endWith(ScanEvent::cancelled(row.partial), SmartScanState::Case::cancelled)) << row.label;
        EXPECT_EQ(page->content(), Content::Stopped) << row.label;
        EXPECT_EQ(page->contentPhaseKey(), QStringLiteral("cancelled")) << row.label;
        EXPECT_EQ(page->preservedFindingCount(), row.kept) << row.label;
        // Back to idle, so the next row's scan starts from the same state as the first.
        viewModel->reset();
    }
}

// The content key is what a change of page is judged by. Checking, folder steps and deleting share
// "clean-folders", so moving among them keeps the key, while failing and finishing each have their
// own.
TEST_F(DeveloperFilesPageTest, TheStateAreaCrossFadesOnlyWhenACleanStartsOrEnds)
{
    ASSERT_NO_FATAL_FAILURE(startScan());
    ASSERT_TRUE(endWith(ScanEvent::completed(ScanResult{{npmCache()}, fixedNow}), SmartScanState::Case::completed));
    using Progress = DeveloperFolderCleanupService::Progress;
    // Each step gives both the key and the run case: the case still tells apart the three steps
    // that share a key.
    const struct {
        DeveloperCleanRun run;
        QString key;
        DeveloperFilesPageModel::CleanRunCase runCase;
    } steps[] = {
        {DeveloperCleanRun::checking(), QStringLiteral("clean-folders"),
         DeveloperFilesPageModel::CleanRunCase::checking},
        {DeveloperCleanRun::folderStep(Progress{Progress::Phase::deleting, 1, 2, {}}), QStringLiteral("clean-folders"),
         DeveloperFilesPageModel::CleanRunCase::folders},
        {DeveloperCleanRun::deleting(), QStringLiteral("clean-folders"),
         DeveloperFilesPageModel::CleanRunCase::deleting},
        {DeveloperCleanRun::failedWith(QStringLiteral("The cleanup could not be prepared.")),
         QStringLiteral("clean-failed"), DeveloperFilesPageModel::CleanRunCase::failed},
        {DeveloperCleanRun::done(), QStringLiteral("clean-done"), DeveloperFilesPageModel::CleanRunCase::done},
    };
    for (const auto& step : steps) {
        page->setCleanRun(step.run);
        EXPECT_EQ(page->contentPhaseKey(), step.key);
        EXPECT_EQ(page->cleanRunCase(), step.runCase);
    }
    // The loop ended on a finished run, so the failure is set again to read its message.
    page->setCleanRun(DeveloperCleanRun::failedWith(QStringLiteral("The cleanup could not be prepared.")));
    EXPECT_EQ(page->cleanFailure(), QStringLiteral("The cleanup could not be prepared."));
    // Dismissing a run brings back the key of the scan behind it, which is still complete.
    page->dismissCleanRun();
    EXPECT_EQ(page->contentPhaseKey(), QStringLiteral("completed"));

    page->viewState()->applyDefaultTicks();
    page->setCleanRun(DeveloperCleanRun::done());
    // With true the page returns to its start and drops the ticks. The tests below pass false,
    // which keeps the results on the page.
    page->endCleanRun(true);
    EXPECT_FALSE(page->hasCleanRun());
    EXPECT_EQ(page->pagePhase(), QStringLiteral("start"));
    EXPECT_TRUE(page->viewState()->selectedRuleIdentifiers().isEmpty());
}

// The folder clean as the application runs it, over the test's home.
DeveloperFilesViewState::CleanEnvironment realFolderClean(const TemporaryDirectory& dir, const QString& home)
{
    DeveloperFilesViewState::CleanEnvironment environment;
    environment.makeFolderCleaner = StagingDeveloperFolderCleanupService::factory();
    // Lies beside the home in the same temporary directory, so whatever is moved aside goes with
    // the test.
    environment.stagingRoot = dir.filePath(QStringLiteral("caches/Removing"));
    // An optional that holds an empty set: the running apps are known and there are none. An empty
    // optional would say that they are not known.
    environment.runningBundleIdentifiers = [] { return std::optional<QSet<QString>>(QSet<QString>()); };
    // Any root leads to the test's home. The path is captured by value, so the environment can
    // outlive the caller's string.
    environment.resolveRoot = [home](const AuthorizedScanRoot&) {
        return ResolvedScanRoot{QUrl::fromLocalFile(home), false, false, {}};
    };
    // This and the next two do nothing, so a clean in a test opens no application and has no
    // effect outside the temporary directory.
    environment.releaseRoot = [](const ResolvedScanRoot&) {};
    environment.reopenApplications = [](const QList<QUrl>&) {};
    environment.cheer = [] {};
    // A fixed figure, so the disk the test runs on has no say in the result.
    environment.freeSpace = [] { return std::optional<qint64>(5'000'000'000); };
    environment.activeRoot = [] {
        return std::optional<AuthorizedScanRoot>(AuthorizedScanRoot{homeRootID, QStringLiteral("Home"), {}, false, {}});
    };
    environment.roots = [] { return QList<AuthorizedScanRoot>(); };
    return environment;
}

// Three places cover three outcomes: Shop-abc is there and ticked, Gone-def is ticked but was
// never written, and Kept-ghi is there but unticked.
TEST_F(DeveloperFilesPageTest, WhatACleanTookLeavesTheResultAndATickedPlaceAlreadyGoneIsSaid)
{
    const QString shop = QStringLiteral("Library/Developer/Xcode/DerivedData/Shop-abc");
    const QString gone = QStringLiteral("Library/Developer/Xcode/DerivedData/Gone-def");
    const QString kept = QStringLiteral("Library/Developer/Xcode/DerivedData/Kept-ghi");
    // The file is 3000 bytes, the size the finding claims for this place. Nothing is written for
    // Gone-def, so the clean meets a ticked place that doesn't exist.
    dir.writeFile(QStringLiteral("home/") + shop + QStringLiteral("/Build/a.o"), QByteArray(3000, 'o'));
    dir.writeFile(QStringLiteral("home/") + kept + QStringLiteral("/Build/b.o"), QByteArray(1000, 'o'));
    const ScanFinding built = developerFinding(derivedDataRule, QStringLiteral("Xcode"),
                                               {pagePlace(shop, 3000), pagePlace(gone, 500), pagePlace(kept, 1000)});
    // Replaces the clean's environment before anything can be confirmed, so the deletion works on
    // the test's home.
    page->viewState()->setCleanEnvironment(realFolderClean(dir, home));
    ASSERT_NO_FATAL_FAILURE(startScan());
    ASSERT_TRUE(endWith(ScanEvent::completed(ScanResult{{built}, fixedNow}), SmartScanState::Case::completed));
    page->viewState()->applyDefaultTicks();
    // The default ticks cover all three places. Toggling a card that holds just the kept one takes
    // that tick away and leaves the other two.
    page->viewState()->toggleCard(DeveloperResultCard{built, std::nullopt, {pagePlace(kept, 1000)}});

    page->viewState()->confirmClean(LFRemovalMethod::deletePermanently);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->viewState()->cleanRunKind() == DeveloperFilesViewState::CleanRunKind::Done; }, waitMs));

    EXPECT_EQ(page->viewState()->summaryLine(),
              QStringLiteral("\u00B7 1 place cleaned, 1 ticked place was already gone"));
    // Neither this page nor one opened later over the same scan offers what went.
    ASSERT_NE(viewModel->state().completedResult(), nullptr);
    // A copy, so the comparisons after the run is ended are made with the list as it stood here.
    const QList<ScanFinding> left = viewModel->state().completedResult()->findings;
    ASSERT_EQ(left.size(), 1);
    // Gone-def leaves the result as well, although the clean deleted nothing for it: what counts
    // is that the place no longer exists.
    EXPECT_EQ(left.first().breakdowns, QList<DeveloperCleanupBreakdown>{pagePlace(kept, 1000)});
    // The total follows the remaining places: 4500 before, 1000 now.
    EXPECT_EQ(left.first().bytes, 1000);
    EXPECT_EQ(page->viewState()->result().findings, left);
    // Ending the run must not bring back the result from before the clean.
    page->endCleanRun(false);
    EXPECT_EQ(page->viewState()->result().findings, left);
}

// A package cache's clean takes what is inside and leaves its folder: emptied, it leaves the
// result as a removed place does, and is announced as emptied, not as gone.
TEST_F(DeveloperFilesPageTest, APlaceTheCleanEmptiedLeavesTheResultAndIsAnnouncedAsEmptied)
{
    const QString npm = QStringLiteral(".npm/_cacache");
    // Two files in two subfolders, 2000 + 3000 bytes, which make up the 5000 of the place below.
    dir.writeFile(QStringLiteral("home/") + npm + QStringLiteral("/index-v5/aa/entry"), QByteArray(2000, 'i'));
    dir.writeFile(QStringLiteral("home/") + npm + QStringLiteral("/content-v2/sha512/blob"), QByteArray(3000, 'c'));
    const ScanFinding packages = developerFinding(packageRule, QStringLiteral("npm"), {pagePlace(npm, 5000)});
    page->viewState()->setCleanEnvironment(realFolderClean(dir, home));
    // Filled by the connection made before the scan, so an announcement at any point of the test
    // is counted.
    QList<RemovedPaths> announced;
    QObject::connect(viewModel.get(), &SmartScanViewModel::removedFromDisk,
                     [&](const RemovedPaths& removed) { announced.append(removed); });
    ASSERT_NO_FATAL_FAILURE(startScan());
    ASSERT_TRUE(endWith(ScanEvent::completed(ScanResult{{packages}, fixedNow}), SmartScanState::Case::completed));
    page->viewState()->applyDefaultTicks();

    page->viewState()->confirmClean(LFRemovalMethod::deletePermanently);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->viewState()->cleanRunKind() == DeveloperFilesViewState::CleanRunKind::Done; }, waitMs));

    // The folder itself stays on disk, which is why the announcement can't call it removed.
    ASSERT_TRUE(QFileInfo(home + QLatin1Char('/') + npm).isDir());
    ASSERT_NE(viewModel->state().completedResult(), nullptr);
    // The finding's only place is gone from the result, so the finding goes too and no empty row
    // is left behind.
    EXPECT_TRUE(viewModel->state().completedResult()->findings.isEmpty());
    page->endCleanRun(false);
    EXPECT_TRUE(page->viewState()->result().findings.isEmpty());
    ASSERT_EQ(announced.size(), 1);
    EXPECT_TRUE(announced.first().paths().isEmpty());
    // One announcement names the folder by its absolute path as emptied, while the list of removed
    // paths above stays empty.
    EXPECT_EQ(announced.first().emptiedFolders(), QSet<QString>{home + QLatin1Char('/') + npm});
}

// The page reads the running apps when it appears and on each refresh, and compares them with what
// it had, so repeated reads cause no needless updates.
TEST_F(DeveloperFilesPageTest, TheRunningAppsAreReadWhenShownAndChangeTheSelectionOnlyWhenTheyDiffer)
{
    DeveloperFilesViewState* state = page->viewState();
    ASSERT_NE(state, nullptr);
    QSignalSpy changed(state, &DeveloperFilesViewState::changed);
    page->appear();
    // Appearing reads the list once; building the page in the fixture did not read it.
    EXPECT_EQ(listings, 1);
    page->refreshRunningApplications();
    EXPECT_EQ(changed.count(), 0) << "nothing runs, nothing changed";
    // Changing the list alone tells the page nothing. It takes the refresh below to notice.
    running.append(std::make_shared<test::FakeRunningApplication>(
        QStringLiteral("/Applications/Xcode.app"), QStringLiteral("com.apple.dt.Xcode"),
        RunningApplicationInstance::ActivationPolicy::regular));
    page->refreshRunningApplications();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(state->runningBundleIdentifiers().contains(QStringLiteral("com.apple.dt.Xcode")));
    page->refreshRunningApplications();
    EXPECT_EQ(changed.count(), 1) << "the same apps again change nothing";
    page->disappear();
}

// Asking sets the runtime in question, dismissing clears it, and confirming clears it and starts
// the removal.
TEST_F(DeveloperFilesPageTest, TheRuntimeRemovalIsAskedForByName)
{
    // The device list below is empty, so nothing uses this runtime and the message can say so. The
    // platform and the version together give the "watchOS 10.2" of the title, and 4000000000 bytes
    // the 4 GB.
    const QByteArray images = R"({
        "w":{"identifier":"W","platformIdentifier":"com.apple.platform.watchsimulator","version":"10.2",
             "runtimeIdentifier":"rt.none","sizeBytes":4000000000,"deletable":true}
    })";
    QStringList deleted;
    // Answers the two list commands and treats any other command as a deletion, whose last
    // argument names the runtime.
    test::FakeSimulatorCommands commands([&](const QStringList& arguments) -> QByteArray {
        if (test::isDeviceList(arguments))
            return test::deviceListing(QByteArray());
        if (test::isRuntimeImageList(arguments))
            return images;
        deleted.append(arguments.last());
        return {};
    });
    ManualClock clock;
    SimulatorManagementViewModel simulators(commands.service(), clock);
    // The list must be there before the page is asked about a runtime by its identifier.
    const QFuture<void> load = simulators.load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return load.isFinished(); }, waitMs));
    page->setSimulators(&simulators);

    page->askToRemoveRuntime(QStringLiteral("W"));
    EXPECT_TRUE(page->hasRuntimeToRemove());
    EXPECT_EQ(page->runtimeAlertTitle(), QStringLiteral("Remove the watchOS 10.2 runtime?"));
    EXPECT_EQ(page->runtimeAlertMessage(),
              QStringLiteral("This frees 4 GB. No simulator on this Mac uses it. Xcode can download it again from "
                             "Settings \u203A Components if you need it."));
    page->dismissRuntimeRemoval();
    EXPECT_FALSE(page->hasRuntimeToRemove());
    EXPECT_TRUE(deleted.isEmpty()) << "Keep removes nothing";

    // Asked again, because dismissing cleared the question and confirming acts on the one that is
    // open.
    page->askToRemoveRuntime(QStringLiteral("W"));
    page->confirmRuntimeRemoval();
    EXPECT_FALSE(page->hasRuntimeToRemove());
    // The fake goes on listing W, so the list empties because the view model takes out what was
    // removed and not because the tool's answer changed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return simulators.runtimeImages().isEmpty(); }, waitMs));
    EXPECT_EQ(deleted, QStringList{QStringLiteral("W")});
    // simulators is local and dies before the fixture's page, so the page has to let go of it
    // here.
    page->setSimulators(nullptr);
}

// The page itself, over the same view model.
class DeveloperFilesViewTest : public PageFixture<test::QmlPageTest> {
protected:
    // Loads the window over the fixture's view model, defaults and pins, so a test drives the scan
    // from outside. The window makes its own page model, reached through "developerFilesView"; the
    // fixture's page is a second one over the same view model. Motion is reduced unless a test
    // asks for it.
    void load(bool reduceMotion = true, SimulatorManagementViewModel* simulators = nullptr)
    {
        loadPage(QStringLiteral("DeveloperFilesPageWindow.qml"),
                 {{QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(viewModel.get()))},
                  {QStringLiteral("simulators"), QVariant::fromValue(static_cast<QObject*>(simulators))},
                  {QStringLiteral("defaults"), QVariant::fromValue(static_cast<QObject*>(&defaults))},
                  {QStringLiteral("pins"), QVariant::fromValue(static_cast<QObject*>(&pins))}},
                 reduceMotion);
    }
    // Whether the named item comes to be shown.
    bool showsItem(const char* name) const
    {
        // Looks the item up anew at each try, since a change of phase can destroy the old one and
        // build another.
        return waitsFor([&] {
            const QQuickItem* found = find(name);
            return found && found->isVisible();
        });
    }
    // Finds hidden items too and gives null when there is none, so callers check for both.
    QQuickItem* find(const char* name) const
    {
        return test::findVisualItem(window->contentItem(), QString::fromLatin1(name));
    }
    // Whether a shown item carries the text.
    bool shows(const QString& text) const { return showsIn(window->contentItem(), text); }
    // Walks the item tree depth first. A hidden item ends the search in its branch, so text on a
    // page that is out of sight doesn't count as shown. The text must match as a whole.
    static bool showsIn(QQuickItem* item, const QString& text)
    {
        if (!item || !item->isVisible())
            return false;
        if (item->property("text").toString() == text)
            return true;
        const QList<QQuickItem*> children = item->childItems();
        return std::any_of(children.begin(), children.end(), [&](QQuickItem* child) { return showsIn(child, text); });
    }
    // Keeps the event loop running while it waits, which loading, animation and scan events depend
    // on.
    bool waitsFor(const std::function<bool()>& condition) const { return QTest::qWaitFor(condition, waitMs); }
};

// A move between phases builds the page of the new phase only: no content page is made for a
// move and torn down again at once (hidden, then freed later).
TEST_F(DeveloperFilesViewTest, AMoveBetweenPhasesMakesNoContentPageOnlyToTearItDown)
{
    load();
    // load was called without the wrapping macro, so a fatal failure inside it has to be looked
    // for here.
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* view = find("developerFilesView");
    ASSERT_NE(view, nullptr);
    auto* page = view->property("page").value<DeveloperFilesPageModel*>();
    ASSERT_NE(page, nullptr);
    // One entry per change of phase: the new phase and the number of hidden result pages at that
    // moment.
    QStringList moves;
    QString last = page->pagePhase();
    // The signal can come several times within a phase, so entries are made only when the phase
    // differs from the last one. It is read while the change is being made, when a page built for
    // nothing would still be in the tree.
    const QMetaObject::Connection watching = QObject::connect(page, &DeveloperFilesPageModel::stateChanged, page, [&] {
        if (page->pagePhase() == last)
            return;
        last = page->pagePhase();
        qsizetype tornDown = 0;
        for (const QQuickItem* made :
             test::findVisualItems(window->contentItem(), QStringLiteral("developerResultsScroll")))
            tornDown += made->isVisible() ? 0 : 1;
        // A clean move to the results reads "content:0"; a result page already hidden at that
        // moment would make it "content:1".
        moves.append(last + QStringLiteral(":") + QString::number(tornDown));
    });

    ASSERT_NO_FATAL_FAILURE(startScan());
    ASSERT_TRUE(endWith(ScanEvent::completed(ScanResult{{derivedData(), npmCache()}, fixedNow}),
                        SmartScanState::Case::completed));
    // The results must have been on screen, or starting over would have no page to take down.
    ASSERT_TRUE(showsItem("developerResultsBody"));
    page->startOver();
    // The handler refers to locals of this test, and the fixture's reset will change the state
    // again after they are gone.
    QObject::disconnect(watching);
    EXPECT_TRUE(waitsFor([&] { return find("developerResultsScroll") == nullptr; }));
    EXPECT_EQ(moves, QStringList({QStringLiteral("scan:0"), QStringLiteral("content:0"), QStringLiteral("start:0")}));
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// Leaving the page while it shows results and coming back to it: no binding of the page torn
// down or made again reads a part that is not there.
TEST_F(DeveloperFilesViewTest, LeavingAndReopeningThePageOverResultsWarnsOfNothing)
{
    const QByteArray images = R"({
        "w":{"identifier":"W","platformIdentifier":"com.apple.platform.watchsimulator","version":"10.2",
             "runtimeIdentifier":"rt.none","sizeBytes":4000000000,"deletable":true}
    })";
    // One device on another runtime and one unused runtime image, so the simulators part of the
    // page has real content to bind to when it is torn down.
    test::FakeSimulatorCommands commands([&](const QStringList& arguments) -> QByteArray {
        if (test::isDeviceList(arguments))
            return test::deviceListing("\"rt.ios\":["
                                       + test::device(QStringLiteral("00000000-0000-0000-0000-000000000001")) + "]");
        if (test::isRuntimeImageList(arguments))
            return images;
        return {};
    });
    ManualClock clock;
    SimulatorManagementViewModel simulators(commands.service(), clock);
    // The view model lives through both passes while the window is loaded anew, so the second pass
    // opens over results that are already there.
    for (bool reduceMotion : {true, false}) {
        SCOPED_TRACE(reduceMotion ? "motion reduced" : "with motion");
        loadPage(QStringLiteral("DeveloperFilesRouteWindow.qml"),
                 {{QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(viewModel.get()))},
                  {QStringLiteral("simulators"), QVariant::fromValue(static_cast<QObject*>(&simulators))},
                  {QStringLiteral("defaults"), QVariant::fromValue(static_cast<QObject*>(&defaults))},
                  {QStringLiteral("pins"), QVariant::fromValue(static_cast<QObject*>(&pins))}},
                 reduceMotion);
        ASSERT_FALSE(HasFatalFailure());
        // True in the first pass only; in the second the completed state is still in place and no
        // scan is needed.
        if (viewModel->state().current() != SmartScanState::Case::completed) {
            ASSERT_NO_FATAL_FAILURE(startScan());
            ASSERT_TRUE(endWith(ScanEvent::completed(ScanResult{{derivedData(), npmCache()}, fixedNow}),
                                SmartScanState::Case::completed));
        }
        ASSERT_TRUE(showsItem("developerResultsBody"));
        // The page loads the simulators itself, as nothing here calls load. Leaving before the
        // list is there would test less of the page.
        ASSERT_TRUE(waitsFor([&] { return !simulators.isLoading() && !simulators.runtimeImages().isEmpty(); }));
        for (int round = 0; round < 2; ++round) {
            // A route other than "developer" takes the page down, and setting "developer" again
            // builds a new one.
            window->setProperty("route", QStringLiteral("elsewhere"));
            // Waits until the old page has really gone; going back sooner might find the old one
            // and test no rebuilding.
            ASSERT_TRUE(waitsFor([&] { return find("developerFilesView") == nullptr; }));
            window->setProperty("route", QStringLiteral("developer"));
            ASSERT_TRUE(showsItem("developerResultsBody"));
            ASSERT_TRUE(showsItem("developerDetailPane"));
        }
        // Checked within the loop, so the trace above says whether it happened with or without
        // motion.
        EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
    }
}

// The alert's Remove, clicked or pressed from the keyboard, removes the runtime it asked about
// through the tool; Keep and Escape remove nothing.
TEST_F(DeveloperFilesViewTest, TheRuntimeAlertsRemoveRunsTheToolByMouseAndByKeyboard)
{
    const QByteArray images = R"({
        "w":{"identifier":"W","platformIdentifier":"com.apple.platform.watchsimulator","version":"10.2",
             "runtimeIdentifier":"rt.none","sizeBytes":4000000000,"deletable":true},
        "i":{"identifier":"I","platformIdentifier":"com.apple.platform.iphonesimulator","version":"17.2",
             "runtimeIdentifier":"rt.none2","sizeBytes":5000000000,"deletable":true}
    })";
    // The fake's answers can come from another thread than the test's, so the count is atomic and
    // the list is written under a lock.
    std::atomic<int> deletions = 0;
    QStringList deleted;
    std::mutex deletedMutex;
    test::FakeSimulatorCommands commands([&](const QStringList& arguments) -> QByteArray {
        if (test::isDeviceList(arguments))
            return test::deviceListing(QByteArray());
        if (test::isRuntimeImageList(arguments))
            return images;
        const std::lock_guard lock(deletedMutex);
        deleted.append(arguments.last());
        ++deletions;
        return {};
    });
    ManualClock clock;
    SimulatorManagementViewModel simulators(commands.service(), clock);
    const QFuture<void> loaded = simulators.load();
    ASSERT_TRUE(waitsFor([&] { return loaded.isFinished(); }));
    ASSERT_NO_FATAL_FAILURE(load(true, &simulators));
    // The page model made by the window, not the fixture's, because the alert on screen belongs to
    // this one.
    auto* shownPage = find("developerFilesView")->property("page").value<DeveloperFilesPageModel*>();
    ASSERT_NE(shownPage, nullptr);
    const auto alertShown = [&] {
        const QQuickItem* card = find("alertCard");
        return card && card->isVisible();
    };
    // Clicks the middle of the button in scene coordinates. A missing button fails the test by
    // name, but the assertion returns from this lambda only.
    const auto click = [&](const char* name) {
        QQuickItem* button = find(name);
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(window, Qt::LeftButton, {},
                          button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    };

    shownPage->askToRemoveRuntime(QStringLiteral("W"));
    ASSERT_TRUE(waitsFor(alertShown));
    click("alertCancel");
    ASSERT_TRUE(waitsFor([&] { return !alertShown(); }));
    shownPage->askToRemoveRuntime(QStringLiteral("W"));
    ASSERT_TRUE(waitsFor(alertShown));
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitsFor([&] { return !alertShown(); }));
    // Checked after both ways of declining and before the first confirmation, when any deletion
    // would be a wrong one.
    EXPECT_EQ(deletions.load(), 0) << "Keep and Escape remove nothing";

    shownPage->askToRemoveRuntime(QStringLiteral("W"));
    ASSERT_TRUE(waitsFor(alertShown));
    click("alertConfirm");
    // Two images were loaded, so one left means that the removal has gone through.
    ASSERT_TRUE(waitsFor([&] { return simulators.runtimeImages().size() == 1; }));
    EXPECT_FALSE(alertShown());

    // The keyboard: the first Tab reaches Keep, the second Remove, Space presses it.
    shownPage->askToRemoveRuntime(QStringLiteral("I"));
    ASSERT_TRUE(waitsFor(alertShown));
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(waitsFor([&] { return simulators.runtimeImages().isEmpty(); }));
    // The deletions are done, but the list is read under the same lock it was written under.
    const std::lock_guard lock(deletedMutex);
    EXPECT_EQ(deleted, (QStringList{QStringLiteral("W"), QStringLiteral("I")}));
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// With motion, so every page change runs its transition: idle, scanning, results, cleaning,
// done and a failed scan, without one warning, binding loop or script error.
TEST_F(DeveloperFilesViewTest, EveryStateWithMotionWarnsOfNothing)
{
    // The argument turns motion on; the other window tests mostly leave it reduced.
    ASSERT_NO_FATAL_FAILURE(load(false));
    EXPECT_TRUE(showsItem("developerIdlePage"));
    auto* shownPage = find("developerFilesView")->property("page").value<DeveloperFilesPageModel*>();
    ASSERT_NE(shownPage, nullptr);

    ASSERT_NO_FATAL_FAILURE(startScan());
    ASSERT_TRUE(sendAndWait(ScanEvent::progress(ScanProgress{0.4, QStringLiteral("Xcode"), {derivedData()}, 10}),
                            SmartScanState::Case::scanning));
    EXPECT_TRUE(showsItem("developerScanningHero"));
    ASSERT_TRUE(endWith(ScanEvent::completed(ScanResult{{derivedData(), npmCache()}, fixedNow}),
                        SmartScanState::Case::completed));
    EXPECT_TRUE(showsItem("developerResultsBody"));

    // The run is set by hand, so the pages of a clean appear without anything being deleted.
    shownPage->setCleanRun(DeveloperCleanRun::checking());
    EXPECT_TRUE(showsItem("developerCleanHero"));
    // Followed at once by the finished run, so this step's page is replaced before it can settle.
    shownPage->setCleanRun(DeveloperCleanRun::deleting());
    shownPage->setCleanRun(DeveloperCleanRun::done());
    EXPECT_TRUE(showsItem("developerCleanDone"));
    shownPage->endCleanRun(true);
    EXPECT_TRUE(showsItem("developerIdlePage"));

    // A second scan in the same window, starting from the idle page that the finished clean led
    // back to.
    ASSERT_NO_FATAL_FAILURE(startScan());
    ASSERT_TRUE(
        endWith(ScanEvent::failed(ScanIssue(QStringLiteral("The disk went away.")), ScanResult{{npmCache()}, fixedNow}),
                SmartScanState::Case::failed));
    EXPECT_TRUE(showsItem("failedScanPanel"));
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// The results of a scan that found every kind of developer file, and the simulators sheet over
// them, as a user meets them at both window sizes: the list scrolls to its last row and note,
// nothing runs under the footer, the sheet's sentence stays clear of Refresh.
TEST_F(DeveloperFilesViewTest, PageWalkTheResultsOfEveryKindAtBothWindowSizes)
{
    QList<ScanFinding> everyKind;
    // Lowered by 5,000,000 before each use: the first category gets 85,000,000, the second
    // 80,000,000. The findings are so made in falling order of size.
    qint64 bytes = 90'000'000;
    for (const DeveloperCleanupCategory category : allDeveloperCleanupCategories()) {
        QList<DeveloperCleanupBreakdown> places{
            pagePlace(QStringLiteral("Library/Developer/") + toString(category), bytes -= 5'000'000)};
        // The largest, shown first, in more places than its pane shows at once: the pane scrolls.
        for (int n = 0; everyKind.isEmpty() && n < 14; ++n)
            places.append(pagePlace(QStringLiteral("Library/Developer/more/%1").arg(n), 1'000'000 + n));
        // Uses the category's own rule and name, so each row is drawn as it would be for a real
        // finding of that kind.
        everyKind.append(developerFinding(ruleIdentifier(category), displayName(category), places));
    }
    // A machine without simulators, as the window's own list reads it.
    test::FakeSimulatorCommands commands([](const QStringList& arguments) -> QByteArray {
        return test::isDeviceList(arguments) ? test::deviceListing(QByteArray()) : QByteArray("{}");
    });
    ManualClock clock;
    SimulatorManagementViewModel simulators(commands.service(), clock);
    // Collected over both sizes and reported at the end, so a fault at the first size doesn't hide
    // those at the second.
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        loadPage(QStringLiteral("DeveloperFilesPageWindow.qml"),
                 {{QStringLiteral("viewModel"), QVariant::fromValue(static_cast<QObject*>(viewModel.get()))},
                  {QStringLiteral("simulators"), QVariant::fromValue(&simulators)},
                  {QStringLiteral("defaults"), QVariant::fromValue(static_cast<QObject*>(&defaults))},
                  {QStringLiteral("pins"), QVariant::fromValue(static_cast<QObject*>(&pins))}},
                 true);
        ASSERT_FALSE(HasFatalFailure());
        // Resized before the scan, so the results are laid out at this size from the start.
        window->resize(test::PageWalk::pageArea(size));
        ASSERT_NO_FATAL_FAILURE(startScan());
        ASSERT_TRUE(endWith(ScanEvent::completed(ScanResult{everyKind, fixedNow}), SmartScanState::Case::completed));
        ASSERT_TRUE(showsItem("developerResultsBody"));
        // Once the scanning page has faded out.
        ASSERT_TRUE(waitsFor([&] { return find("developerScanningHero") == nullptr; }));
        // Lets layout changes still in the queue take effect before positions are measured.
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("developer-results-%1x%2").arg(size.width()).arg(size.height()));
        // The simulators sheet over the results.
        QObject* sheet = find("developerFilesView")->findChild<QObject*>(QStringLiteral("simulatorsSheet"));
        // The sheet is looked up as a child object, not as a visual item, because it exists before
        // it is opened.
        ASSERT_NE(sheet, nullptr);
        QMetaObject::invokeMethod(find("developerFilesView"), "showSimulators");
        ASSERT_TRUE(waitsFor([&] { return sheet->property("opened").toBool(); }));
        test::PageWalk sheetWalk(*window, window->contentItem());
        faults << sheetWalk.faults(QStringLiteral("developer-simulators-%1x%2").arg(size.width()).arg(size.height()));
        QTest::keyClick(window, Qt::Key_Escape);
        // The next size opens the page anew from its start.
        engine.reset();
        // Puts the shared view model back to idle; otherwise the next size would open straight on
        // these results.
        viewModel->reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// The page a finished clean leaves, as a user meets it at both window sizes: the art, its
// rings and "Start over" whole in the room below the header, nothing scrolled or cut.
TEST_F(DeveloperFilesViewTest, PageWalkTheDonePageAtBothWindowSizes)
{
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        ASSERT_NO_FATAL_FAILURE(load());
        window->resize(test::PageWalk::pageArea(size));
        auto* shownPage = find("developerFilesView")->property("page").value<DeveloperFilesPageModel*>();
        ASSERT_NE(shownPage, nullptr);
        ASSERT_NO_FATAL_FAILURE(startScan());
        ASSERT_TRUE(endWith(ScanEvent::completed(ScanResult{{derivedData(), npmCache()}, fixedNow}),
                            SmartScanState::Case::completed));
        // Set directly, without a clean, since the walk is about the finished page's layout and
        // needs nothing removed.
        shownPage->setCleanRun(DeveloperCleanRun::done());
        ASSERT_TRUE(showsItem("developerCleanDone"));
        // The results fade out behind the finished page and would be measured along with it if the
        // walk began sooner.
        ASSERT_TRUE(waitsFor([&] { return find("developerResultsBody") == nullptr; }));
        // Once its rows have risen into place.
        ASSERT_TRUE(waitsFor([&] { return find("doneButtonsRow")->property("rise").toReal() >= 1; }));
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("developer-done-%1x%2").arg(size.width()).arg(size.height()));
        // The window and its page go before the view model is reset, so the old page doesn't react
        // to the reset and the next size starts from idle.
        engine.reset();
        viewModel->reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// The note and the disabled button follow Smart Scan: absent before it, there while it runs, and
// gone once its report is under review.
TEST_F(DeveloperFilesViewTest, TheIdlePageWaitsForSmartScanWithItsNote)
{
    ASSERT_NO_FATAL_FAILURE(load());
    const QString note =
        QStringLiteral("Smart Scan is checking your developer files. You can scan here when it finishes.");
    ASSERT_TRUE(waitsFor([&] { return find("developerIdlePage") != nullptr; }));
    // Checked before the scan starts, so the later appearance of the note can be put down to Smart
    // Scan.
    EXPECT_FALSE(shows(note));

    viewModel->startSmartScan();
    // The fixture's hook does no scanning, so this call is what brings the page into the running
    // state.
    viewModel->publishUnifiedProgress(unifiedGeneration);
    ASSERT_TRUE(waitsFor([&] { return shows(note); }));
    EXPECT_TRUE(find("developerIdlePage")->property("isHeroDisabled").toBool());

    // An empty report is enough: the page waits for the end of the scan, whatever it found.
    viewModel->completeUnifiedScan(unifiedGeneration, smartscan_fixtures::reportWith({}));
    viewModel->beginReview();
    ASSERT_TRUE(waitsFor([&] { return !shows(note); }));
    EXPECT_FALSE(find("developerIdlePage")->property("isHeroDisabled").toBool());
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

TEST_F(DeveloperFilesViewTest, PauseShowsPausedAndResumeKeepingTheFraction)
{
    ASSERT_NO_FATAL_FAILURE(load());
    ASSERT_NO_FATAL_FAILURE(startScan());
    ASSERT_TRUE(sendAndWait(ScanEvent::progress(ScanProgress{0.4, QStringLiteral("Xcode"), {derivedData()}, 10}),
                            SmartScanState::Case::scanning));
    ASSERT_TRUE(waitsFor([&] { return shows(QStringLiteral("found so far \u00B7 1 kind of build data")); }));
    // Gives an empty string while the title isn't there, so the waits below simply go on during a
    // rebuild.
    const auto status = [&] {
        const QQuickItem* title = find("statusTitle");
        return title ? title->property("text").toString() : QString();
    };
    EXPECT_TRUE(status().contains(QStringLiteral("SCANNING")));
    // Pauses through the fixture's page and not the window's. The window shows it all the same,
    // because the pause lives in the view model they share.
    page->pause();
    ASSERT_TRUE(waitsFor([&] { return status().contains(QStringLiteral("PAUSED")); }));
    QQuickItem* resume = find("resumeButton");
    ASSERT_NE(resume, nullptr);
    EXPECT_TRUE(resume->isVisible());
    // Both buttons exist at the same time and pausing swaps which is visible, so visibility is
    // tested and not presence.
    EXPECT_FALSE(find("pauseButton")->isVisible());
    QQuickItem* hero = find("developerScanningHero");
    ASSERT_NE(hero, nullptr);
    // The value from before the pause: the bar must stay where it was and not fall back to zero.
    EXPECT_DOUBLE_EQ(hero->property("fraction").toDouble(), 0.4);
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

TEST_F(DeveloperFilesViewTest, AFailedScanListsItsKeptRowsAndTheirFirstTwelveParts)
{
    ASSERT_NO_FATAL_FAILURE(load());
    // The same thirteen parts as in the model test, here to see that the window draws twelve of
    // them.
    QList<DeveloperCleanupBreakdown> thirteen;
    for (int index = 0; index < 13; ++index)
        thirteen.append(pagePlace(QStringLiteral("Library/Developer/Xcode/DerivedData/P%1").arg(index), 100 + index));
    ASSERT_NO_FATAL_FAILURE(startScan());
    ASSERT_TRUE(endWith(
        ScanEvent::failed(
            ScanIssue(QStringLiteral("The disk went away.")),
            ScanResult{{developerFinding(derivedDataRule, QStringLiteral("Xcode"), thirteen), npmCache()}, fixedNow}),
        SmartScanState::Case::failed));
    ASSERT_TRUE(waitsFor([&] { return shows(QStringLiteral("The scan could not continue")); }));
    EXPECT_TRUE(shows(QStringLiteral("Findings preserved before the interruption")));
    QList<QQuickItem*> rows = test::findVisualItems(window->contentItem(), QStringLiteral("findingName"));
    EXPECT_EQ(rows.size(), 2);

    // The first chevron in the tree belongs to the derived data row. The npm row has one part and
    // could not give the twelve expected below.
    QQuickItem* chevron = find("findingChevron");
    ASSERT_NE(chevron, nullptr);
    // The row is two levels above its chevron in the item tree, so a change in how the row nests
    // its items has to be followed here.
    QQuickItem* row = chevron->parentItem()->parentItem();
    // Sets the property instead of clicking, so the test depends on the expanded state and not on
    // where the chevron can be hit.
    row->setProperty("isExpanded", true);
    // Searches inside this row alone, so parts of another finding can't add to the count.
    ASSERT_TRUE(waitsFor([&] { return test::findVisualItems(row, QStringLiteral("partRow")).size() == 12; }));
    EXPECT_TRUE(shows(QStringLiteral("1 additional areas are included in the detailed review.")));
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

} // namespace
} // namespace corvane
