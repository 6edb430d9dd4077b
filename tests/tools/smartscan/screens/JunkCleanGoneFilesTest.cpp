// Both roads a junk clean takes to its done page, over a real cache folder of which ticked files
// were removed by hand between the scan and the clean.

#include "../../junk/JunkCleanFixture.h"
#include "../SmartScanFixtures.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/junk/JunkCleanupViewModel.h"
#include "tools/junk/view/JunkCleanupPageModel.h"
#include "tools/smartscan/SmartOptimizationResult.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/screens/SmartScanScreenFigures.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace corvane {
namespace {

using namespace smartscan_fixtures;
using test::JunkCleanFixture;
using test::TemporaryDirectory;

// Relative to the fixture's home. The folderToo cases delete its parent, com.example.browser, so
// this folder goes with it.
const QString cacheFolder = QStringLiteral("Library/Caches/com.example.browser/data");

// What a done page says of a clean, and the bytes it shows freed.
struct DonePage {
    QString detail;
    // Stays -1 when a road stops early, so it can't be mistaken for a clean that freed 0 bytes,
    // which is the expected figure when every file was removed by hand.
    qint64 freedBytes = -1;
};

// A clean of everything ticked in `scanned`, through one page, done against `fixture`'s service.
using CleanRoad = std::function<DonePage(JunkCleanFixture& fixture, const JunkCleanupScanResult& scanned)>;

// Runs a real view model through scan, ready, clean and completed. The scan step only replays
// `scanned`, while the clean step works on the fixture's real files.
DonePage systemJunkPage(JunkCleanFixture& fixture, const JunkCleanupScanResult& scanned)
{
    TemporaryDirectory dir;
    // `defaults` and `pageTurn` are handed over as raw pointers, so they are declared before the
    // view model and outlive it.
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    DiskWorkCoordinator pageTurn;
    JunkCleanupViewModel::Environment environment;
    environment.defaults = &defaults;
    environment.diskWork = &pageTurn;
    // Captured by value and returned as it is: the view model gets the list made before the files
    // were removed. Scanning again here would miss them, and nothing would be left to report as
    // gone.
    environment.scan = [scanned](const std::optional<QString>&, const JunkCleanupService::ScanProgressHandler&,
                                 std::stop_token) { return scanned; };
    environment.clean = [&fixture](const QList<JunkCleanupItem>& items,
                                   const JunkCleanupService::CleanProgressHandler& progress,
                                   std::stop_token stop) { return fixture.service().clean(items, progress, stop); };
    // A default-built value in place of the Mac's own list keeps the outcome independent of what
    // runs on the test machine.
    environment.runningApplications = [] { return RunningApplicationInstances(); };
    environment.reopenApplications = [](const QList<QUrl>&) {};
    environment.now = [] { return test::fixedNow; };
    JunkCleanupViewModel viewModel(std::move(environment));
    JunkCleanupPageModel page;
    page.setViewModel(&viewModel);
    // qWaitFor runs the event loop while it waits, so queued results can reach the view model. It
    // gives false if the state has not come within waitMs.
    const auto becomes = [&viewModel](JunkCleanupViewModel::State state) {
        return QTest::qWaitFor([&] { return viewModel.stateCase() == state; }, test::waitMs);
    };

    // The selection is read only after `ready`, because the items arrive with the scan's result.
    viewModel.startScan();
    if (!becomes(JunkCleanupViewModel::State::ready))
        return {QStringLiteral("no results"), -1};
    // Nothing is ticked by the test itself: it cleans what the view model has selected after the
    // scan. The expected bytes therefore rely on the whole group being selected at that point.
    viewModel.clean(viewModel.selectionSnapshot().items);
    if (!becomes(JunkCleanupViewModel::State::completed))
        return {QStringLiteral("no done page"), -1};
    return {page.doneDetail(), viewModel.freedBytes()};
}

// Reaches the done page without scanning: the report is built by hand and given to the view model
// as if a run had delivered it, and only the junk step touches files.
DonePage smartScanPage(JunkCleanFixture& fixture, const JunkCleanupScanResult& scanned)
{
    TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    DiskWorkCoordinator pageTurn;
    // Filled in by `unifiedRun` when the scan starts, then passed back to completeUnifiedScan so
    // the report belongs to that very run. It is captured by reference, so it must outlive the
    // view model.
    QUuid generation;
    SmartScanViewModel::Environment environment = temporaryEnvironment(dir, pageTurn, test::fixedNow);
    environment.unifiedRun = [&generation](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                           const QUuid& started) { generation = started; };
    environment.runningApplications = [] { return RunningApplicationInstances(); };
    environment.junkClean = [&fixture](const QList<JunkCleanupItem>& items) {
        return fixture.service().clean(items, {});
    };
    SmartScanViewModel viewModel(nullptr, AuthorizedRootStore(defaults),
                                 std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")),
                                 std::move(environment));
    // 900'000 is three files of 300'000. It only feeds the finding; the freed bytes checked later
    // come from the receipt.
    SmartScanReport report = reportWith({finding(QStringLiteral("junk.applicationCaches"), 900'000)});
    report.junk = scanned;
    // The order matters: starting yields the generation, completing delivers the report, and the
    // review opens on that report before junk can be cleaned from it.
    viewModel.startSmartScan();
    viewModel.completeUnifiedScan(generation, report);
    viewModel.beginReview();

    // The future is polled through the event loop instead of being blocked on, so work that has to
    // come back to this thread can finish.
    QFuture<std::optional<JunkCleanupReceipt>> junk = viewModel.cleanJunk({});
    if (!QTest::qWaitFor([&] { return junk.isFinished(); }, test::waitMs))
        return {QStringLiteral("the junk step did not end"), -1};
    // The two other results are left empty, so the done page tells of the junk step alone.
    viewModel.completeOptimization(std::nullopt, std::nullopt);
    const SmartOptimizationResult* result = viewModel.state().optimizationResult();
    if (!result || !result->junkReceipt)
        return {QStringLiteral("no done page"), -1};
    return {smartscan_screens::doneDetail(*result), result->junkReceipt->deletedBytes()};
}

TEST(JunkCleanGoneFilesTest, TheDonePageTellsOfTickedFilesRemovedSinceTheScan)
{
    // Each removal is run down both roads. They differ when nothing is left to free: System Junk
    // then shows the gone count alone, while Smart Scan keeps its words about freed space in
    // front.
    const struct {
        const char* name;
        CleanRoad road;
        QStringList removed; // of v1.bin, v2.bin and v3.bin, by hand after the scan
        bool folderToo; // the group's folder removed with them
        QString detail;
    } cases[] = {
        {"System Junk, one file of the group",
         systemJunkPage,
         {QStringLiteral("v2.bin")},
         false,
         QStringLiteral("freed and available right away \u00B7 1 already gone")},
        {"Smart Scan, one file of the group",
         smartScanPage,
         {QStringLiteral("v2.bin")},
         false,
         QStringLiteral("freed and available right away \u00B7 1 already gone")},
        {"System Junk, every file of the group",
         systemJunkPage,
         {QStringLiteral("v1.bin"), QStringLiteral("v2.bin"), QStringLiteral("v3.bin")},
         false,
         QStringLiteral("3 already gone")},
        {"Smart Scan, every file of the group",
         smartScanPage,
         {QStringLiteral("v1.bin"), QStringLiteral("v2.bin"), QStringLiteral("v3.bin")},
         false,
         QStringLiteral("freed and available right away \u00B7 3 already gone")},
        {"System Junk, the group's folder too",
         systemJunkPage,
         {QStringLiteral("v1.bin"), QStringLiteral("v2.bin"), QStringLiteral("v3.bin")},
         true,
         QStringLiteral("3 already gone")},
        {"Smart Scan, the group's folder too",
         smartScanPage,
         {QStringLiteral("v1.bin"), QStringLiteral("v2.bin"), QStringLiteral("v3.bin")},
         true,
         QStringLiteral("freed and available right away \u00B7 3 already gone")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new fixture for each case, since the clean of the case before has emptied its folder.
        JunkCleanFixture fixture;
        qint64 leftBytes = 0;
        QStringList paths;
        for (const QString& name : {QStringLiteral("v1.bin"), QStringLiteral("v2.bin"), QStringLiteral("v3.bin")}) {
            const QString path = fixture.oldFile(cacheFolder + QLatin1Char('/') + name, 300'000);
            // Measured while the file still exists, and with the item's own reclaimable size
            // instead of 300'000. With v2.bin removed it sums v1.bin and v3.bin; with all three
            // removed it stays 0.
            if (!testCase.removed.contains(name))
                leftBytes += fixture.itemFor(path).reclaimableBytes();
            paths.append(path);
        }
        // Must come before the removal, so that the item still counts three files.
        const JunkCleanupScanResult scanned = fixture.service().scan(std::nullopt, {});
        // Guards the set-up: the three files have to arrive as one folder group, or the gone
        // counts of 1 and 3 would be tested on something else.
        ASSERT_EQ(scanned.items.size(), 1);
        ASSERT_TRUE(scanned.items.constFirst().isFolderGroup);
        ASSERT_EQ(scanned.items.constFirst().fileCount, 3);
        for (const QString& path : paths) {
            // The part after the last slash, such as v2.bin, is what the case lists.
            if (testCase.removed.contains(path.section(QLatin1Char('/'), -1))) {
                ASSERT_TRUE(QFile::remove(path));
            }
        }

        // Done after the single files, because QFile::remove would fail on files whose folder had
        // already gone.
        if (testCase.folderToo) {
            ASSERT_TRUE(
                QDir(fixture.home.path(QStringLiteral("Library/Caches/com.example.browser"))).removeRecursively());
        }

        const DonePage done = testCase.road(fixture, scanned);

        EXPECT_EQ(done.detail, testCase.detail);
        EXPECT_EQ(done.freedBytes, leftBytes);
        // Holds for both kinds of file: those removed by hand must not come back, and those left
        // must have been cleaned.
        for (const QString& path : paths)
            EXPECT_FALSE(JunkCleanFixture::exists(path));
    }
}

} // namespace
} // namespace corvane
