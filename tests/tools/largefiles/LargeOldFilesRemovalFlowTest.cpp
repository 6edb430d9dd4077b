// Large & Old Files from a real personal scan to a real removal, with the Trash a folder of the
// test's own.

#include "tools/largefiles/LargeOldFilesViewModel.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/RemovalTarget.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/concurrency/BackgroundPool.h"
#include "storage/LiveFileInventoryStore.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "support/SteppingClock.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/largefiles/LocalLargeOldFileTrashService.h"
#include "tools/largefiles/PersonalLargeFileScanService.h"
#include "tools/largefiles/PersonalScanPathRules.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <stdexcept>

namespace corvane {
namespace {

// The size of each file the scan should list. The scan is given personalScanMinimumFileSize as its
// lower limit, so a file must be at least that large to show up.
constexpr qint64 flowFileSize = 60'000'000;

// Resizing lengthens the file without writing data, which keeps 60 MB fixtures quick to make.
// Missing parent folders are created first. A failed ASSERT leaves only this helper, and the
// calling test goes on.
void makeFlowFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_TRUE(file.resize(flowFileSize));
}

class LargeOldFilesRemovalFlowTest : public testing::Test {
protected:
    LargeOldFilesRemovalFlowTest()
        : home(fixture.makeDirectory(QStringLiteral("Users/tester")))
        , trashFolder(fixture.makeDirectory(QStringLiteral("Trash")))
        , paths(AppPaths::Locations{home, home, home, {}, home})
    {
        // The callbacks below capture this and run long after the constructor, so they rely on the
        // fixture's members outliving the model.
        LargeOldFilesEnvironment environment;
        // Each scan starts a minute after the one before, so the newest session comes first.
        environment.makeScanService = [this](const AuthorizedScanRoot& root, const QList<AuthorizedScanRoot>& extras,
                                             const std::shared_ptr<FileInventoryStore>& inventory) {
            // The count is read before the clock is added: the first scan gets fixedNow + 0 s, the
            // second fixedNow + 60 s.
            clocks.emplace_back(test::fixedNow.addSecs(60 * qint64(clocks.size())));
            return std::make_shared<PersonalLargeFileScanService>(
                root, extras, std::chrono::seconds(3), inventory, QStringList{}, personalScanMinimumFileSize,
                makeStandardDirectoryReader(), nullptr,
                PersonalLargeFileScanService::Environment{&clocks.back(), {}, home, {}});
        };
        environment.diskWork = &diskWork;
        environment.paths = paths;
        environment.system = SystemLocations::underRoot(fixture.path());
        // Stands in for the system Trash. It returns the new path when the file was moved and
        // throws when it was not, which the service has to turn into a failure for that file.
        auto trash = std::make_shared<LocalLargeOldFileTrashService>([this](const RemovalTarget& target) {
            if (duringMove)
                duringMove();
            const QString destination = trashFolder + u'/' + QFileInfo(target.path).fileName();
            // QFile::rename does not overwrite, so a second file of the same name already in the
            // folder would end in the throw below.
            if (!QFile::rename(target.path, destination))
                throw std::runtime_error("could not move");
            return std::optional<QString>(destination);
        });
        model = std::make_unique<LargeOldFilesViewModel>(
            store, [] { return test::fixedNow; }, trash, environment);
    }

    ~LargeOldFilesRemovalFlowTest() override
    {
        // The model is dropped first so that it can start nothing more. The wait then lets running
        // work hand back its turn before diskWork, which that work points to, is destroyed.
        model.reset();
        EXPECT_TRUE(test::waitUntil([&] { return !diskWork.isOccupied(); }));
    }

    // Waits for the turn as well as the flag, so that whatever follows starts with the disk free.
    // The message check tells a full scan from a limited or failed one.
    void scan()
    {
        model->startPersonalScan();
        ASSERT_TRUE(test::waitUntil([&] { return !model->isScanningPersonalFiles() && !diskWork.isOccupied(); }));
        ASSERT_EQ(model->personalScanMessage(), QStringLiteral("Personal folders scanned."));
    }

    QStringList shownNames() const
    {
        QStringList names;
        for (const FileInventoryRecord& record : model->records())
            names.append(record.displayName);
        return names;
    }

    QList<AuthorizedScanRoot> roots() const { return {makePersonalFilesRoot(paths, test::fixedNow)}; }

    test::TemporaryDirectory fixture;
    QString home;
    QString trashFolder;
    AppPaths paths;
    // A deque, because each scan service keeps a pointer to its clock and emplace_back on a deque
    // leaves the earlier elements where they are. A vector could move them when the second scan
    // adds its clock.
    std::deque<test::SteppingClock> clocks;
    std::shared_ptr<LiveFileInventoryStore> store = LiveFileInventoryStore::openIsolated();
    DiskWorkCoordinator diskWork;
    std::function<void()> duringMove; // on the removing thread, before each file goes
    // Declared last, after everything its callbacks and environment point to.
    std::unique_ptr<LargeOldFilesViewModel> model;
};

TEST_F(LargeOldFilesRemovalFlowTest, AFileReplacedByALinkAfterTheScanIsLeftAloneWithItsLine)
{
    const QString movie = home + QStringLiteral("/Movies/trip.mov");
    makeFlowFile(movie);
    // Lies beside the home folder and not in it, so the scan does not list it. It has the same
    // size as the movie, so size alone could not tell the two apart.
    const QString target = fixture.filePath(QStringLiteral("elsewhere/other.mov"));
    makeFlowFile(target);
    scan();
    ASSERT_EQ(shownNames(), QStringList{QStringLiteral("trip.mov")});
    model->selectAll();

    // The swap comes after the scan and the tick, so the record handed to the removal still
    // describes the regular file that used to be at this path.
    ASSERT_TRUE(QFile::remove(movie));
    ASSERT_TRUE(QFile::link(target, movie));
    ASSERT_TRUE(test::finishesThroughEventLoop(model->moveSelectedToTrash(roots(), false)));

    EXPECT_EQ(model->trashMessage(), QStringLiteral("trip.mov: its location contains a symbolic link"));
    EXPECT_EQ(model->lastRemovedCount(), 0);
    EXPECT_EQ(model->lastRemovalFailureCount(), 1);
    // Neither end of the link is touched: the link stays in Movies, its target keeps its full
    // size, and nothing arrives in the Trash.
    EXPECT_TRUE(QFileInfo(movie).isSymLink());
    EXPECT_EQ(QFileInfo(target).size(), flowFileSize);
    EXPECT_TRUE(QDir(trashFolder).isEmpty());
}

// Held at its second file, the removal says how many of the ticked files it took; the line goes
// with it.
TEST_F(LargeOldFilesRemovalFlowTest, ARemovalHeldAtAFileSaysHowManyOfTheTickedFilesWent)
{
    for (const QString& name : {QStringLiteral("a.mov"), QStringLiteral("b.mov"), QStringLiteral("c.mov")})
        makeFlowFile(home + QStringLiteral("/Movies/") + name);
    scan();
    ASSERT_EQ(shownNames().size(), 3);
    model->selectAll();
    test::Gate release;
    std::atomic<int> moves = 0;
    std::atomic<bool> holding = false;
    duringMove = [&] {
        // Counts before the file moves, so at 2 the first file is already in the Trash and the
        // second still in place. That is the "1 of 3" expected below.
        if (++moves == 2) {
            holding = true;
            release.wait();
        }
    };

    const QFuture<void> removal = model->moveSelectedToTrash(roots(), false);
    ASSERT_TRUE(test::waitUntil([&] { return holding.load(); }));
    // Polled, because the removing thread sets the flag above while the line is read from the
    // model on the test's thread, where it may show a little later.
    EXPECT_TRUE(test::waitUntil([&] {
        return model->removalProgressLine() == QStringLiteral("Removing 1 of 3 files\u2026");
    })) << model->removalProgressLine().toStdString();
    EXPECT_TRUE(model->isMovingToTrash());
    release.open();
    ASSERT_TRUE(test::finishesThroughEventLoop(removal));
    EXPECT_EQ(model->trashMessage(), QStringLiteral("Moved 3 files to the Trash."));
    EXPECT_TRUE(model->removalProgressLine().isEmpty());
}

TEST_F(LargeOldFilesRemovalFlowTest, ARemovedFileStaysOutOfItsSessionUntilANewScanFindsItAgain)
{
    const QString movie = home + QStringLiteral("/Movies/trip.mov");
    makeFlowFile(movie);
    makeFlowFile(home + QStringLiteral("/Documents/backup.zip"));
    scan();
    ASSERT_EQ(shownNames().size(), 2);
    // A copy, not a reference: the removal changes the model's records, and the id and sizes are
    // needed after that.
    const FileInventoryRecord trip =
        *std::find_if(model->records().cbegin(), model->records().cend(), [](const FileInventoryRecord& record) {
            return record.displayName == QStringLiteral("trip.mov");
        });
    model->toggleSelection(trip.id);

    ASSERT_TRUE(test::finishesThroughEventLoop(model->moveSelectedToTrash(roots(), false)));
    ASSERT_EQ(model->trashMessage(), QStringLiteral("Moved 1 file to the Trash."));
    // The freed size is the larger of the two sizes. A file lengthened without data can have far
    // fewer bytes allocated than its logical size.
    EXPECT_EQ(model->lastRemovedBytes(), std::max(trip.logicalSize, trip.allocatedSize));
    ASSERT_TRUE(QFileInfo::exists(trashFolder + QStringLiteral("/trip.mov")));

    // The store still holds the record; the page shows it no more.
    model->reload();
    ASSERT_TRUE(test::waitUntil([&] { return shownNames() == QStringList{QStringLiteral("backup.zip")}; }));
    // The condition above may be true before the load has landed. This second load is run to its
    // end: the pool drains, then the event loop delivers the result, and the file must still be
    // absent.
    model->reload();
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("backup.zip")});

    // Put back from the Trash, it is found by the next scan and listed in its session.
    ASSERT_TRUE(QFile::rename(trashFolder + QStringLiteral("/trip.mov"), movie));
    // Taken before the new scan, which selects its own session.
    const std::optional<QUuid> firstSession = model->selectedSessionID();
    scan();
    EXPECT_NE(model->selectedSessionID(), firstSession);
    QStringList names = shownNames();
    // Sorted because this test is about which files are listed, not their order.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("backup.zip"), QStringLiteral("trip.mov")}));
}

} // namespace
} // namespace corvane
