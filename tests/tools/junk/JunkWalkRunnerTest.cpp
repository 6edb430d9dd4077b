/*
 * Runs cache folder walks on several threads while a callback plans further ones, and checks how
 * their results, progress and folded folder groups come out. Hooks on the directory reader hold,
 * count or fail listings, so the concurrency tests steer the order of events and do not rely on
 * sleeps. A tally shared by the walks and the planner is read through snapshots, and each walk's
 * output is stored under its unit's index. The progress tests turn such a tally into reports and
 * drive the reporting loop with a manual clock. The folder group tests walk real files, fold like
 * ones into one item, and expand that item again after the files have changed.
 */
#include "JunkServiceFixture.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/AppError.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkCleanupScanProgress.h"
#include "tools/junk/JunkEligibility.h"
#include "tools/junk/JunkWalk.h"
#include "tools/junk/ScanTarget.h"
#include "tools/junk/WalkTally.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>

namespace corvane {
namespace {

using junk::ScanTarget;
using junk::ScanTargetKind;
using junk::WalkOutput;
using junk::WalkTally;
using junk::WalkUnit;
using test::JunkServiceFixture;

const auto guardLimit = std::chrono::seconds(30); // against a hung test, not a timing check

ScanTarget userCaches(const JunkServiceFixture& fixture)
{
    return ScanTarget::plain(fixture.home.libraryPath(QStringLiteral("Caches")), QStringLiteral("Caches"),
                             ScanTargetKind::sharedCaches);
}

// Holds the listing of chosen folders until the test lets it go, and tracks how many are held.
class ListingGate {
public:
    explicit ListingGate(QSet<QByteArray> gated)
        : gated_(std::move(gated))
    {
    }

    // Runs on the walking thread, through the reader's hook, and blocks it until the path is
    // released.
    void enter(const QByteArray& path)
    {
        // Read without the lock, which works because the set never changes after construction.
        if (!gated_.contains(path))
            return;
        std::unique_lock lock(mutex_);
        entered_.append(path);
        ++held_;
        peak_ = std::max(peak_, held_);
        // Wakes a test in waitForEntered() before this thread starts to wait. Both kinds of waiter
        // share one condition variable, so every notification must reach all of them.
        changed_.notify_all();
        // The wait tests stored state, so a release that comes before the folder is entered is not
        // lost.
        changed_.wait(lock, [&] { return releasedAll_ || released_.contains(path); });
        --held_;
    }

    // Counts every entry so far, including folders already released. Returns false once the guard
    // limit runs out.
    bool waitForEntered(qsizetype count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, guardLimit, [&] { return entered_.size() >= count; });
    }

    void release(const QByteArray& path)
    {
        std::lock_guard lock(mutex_);
        released_.insert(path);
        changed_.notify_all();
    }

    void releaseAll()
    {
        std::lock_guard lock(mutex_);
        // Stays set, so folders entered later pass without stopping, though they still count as
        // entered.
        releasedAll_ = true;
        changed_.notify_all();
    }

    qsizetype enteredCount()
    {
        std::lock_guard lock(mutex_);
        return entered_.size();
    }

    int peak()
    {
        std::lock_guard lock(mutex_);
        return peak_;
    }

private:
    QSet<QByteArray> gated_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Only ever grows, unlike `held_`, which drops as folders are let go.
    QList<QByteArray> entered_;
    QSet<QByteArray> released_;
    bool releasedAll_ = false;
    int held_ = 0;
    // The highest value `held_` has reached, which shows a breach of the limit even after the
    // walks have ended.
    int peak_ = 0;
};

// Waits until the tally shows `count` finished units.
bool waitForFinished(const WalkTally& tally, qint64 count)
{
    const auto deadline = std::chrono::steady_clock::now() + guardLimit;
    // Polls the snapshot, since it is the tally's count that matters here and the gate knows only
    // when a listing starts.
    while (tally.snapshot().finished < count) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::yield();
    }
    return true;
}

junk::WalkContext anyContext()
{
    // The empty set means no application is running, so no file is held back because of its owner.
    return {RunningBundleIdentifierSnapshot(QSet<QString>{}), QDateTime::currentDateTimeUtc(), std::nullopt,
            std::numeric_limits<qint64>::max()};
}

// Five gated folders meet a limit of four, so the fifth can be listed only after one of the others
// is let go.
TEST(JunkWalkRunnerTest, AtMostFourWalksRunWhileTheLaterTargetsArePlanned)
{
    JunkServiceFixture fixture;
    QSet<QByteArray> folders;
    for (int index = 0; index < 5; ++index) {
        const QString file =
            fixture.home.addFile(QStringLiteral("Library/Caches/com.example.unit%1/file-%1").arg(index), "content");
        // Cuts the file name off the path, because the gate compares the folder path in the
        // encoded form the reader passes to it.
        folders.insert(QFile::encodeName(file.section(QLatin1Char('/'), 0, -2)));
    }
    ListingGate gate(folders);
    // The gate is captured by reference, so it has to outlive the walks. It is already in place
    // while the units are planned below, so planning must not list the unit folders itself or it
    // would wait for a release that only comes later.
    fixture.reader->beforeListing = [&gate](const QByteArray& path) { gate.enter(path); };
    JunkCleanupService& service = fixture.service();

    QList<WalkUnit> units = service.planWalkUnits(userCaches(fixture)).units;
    ASSERT_EQ(units.size(), 5);
    WalkTally tally;
    std::map<qsizetype, WalkOutput> results;
    // A value no count can take, so a planner that never ran is noticed.
    qsizetype walkingWhilePlanning = -1;
    // runWalkUnits() returns only when the walks are done, so it gets its own thread and this one
    // stays free to open the gate.
    std::thread runner([&] {
        service.runWalkUnits(
            units, anyContext(), tally,
            [&] {
                // Planning overlaps the first walks.
                gate.waitForEntered(4);
                walkingWhilePlanning = gate.enteredCount();
                // No later units, but 7 inspected entries and 11 bytes found while planning. Both
                // must show up in the final tally.
                return junk::LaterWalkPlan{{}, 7, 11};
            },
            results);
    });

    ASSERT_TRUE(gate.waitForEntered(4));
    EXPECT_EQ(gate.enteredCount(), 4);
    // Units finish in any order; the next starts as a slot frees up.
    gate.release(QFile::encodeName(units[2].directory));
    ASSERT_TRUE(waitForFinished(tally, 1));
    // The location shown is that of the unit that has just finished, not of the first one in the
    // list.
    EXPECT_EQ(tally.snapshot().location, units[2].location);
    ASSERT_TRUE(gate.waitForEntered(5));
    gate.releaseAll();
    runner.join();

    EXPECT_EQ(walkingWhilePlanning, 4);
    // The fifth folder was entered after a release, so five were entered in all but never more
    // than four held at once.
    EXPECT_EQ(gate.peak(), 4);
    const WalkTally::State state = tally.snapshot();
    EXPECT_EQ(state.finished, 5);
    EXPECT_EQ(state.total, 5);
    // 7 from planning and one file from each of the five units.
    EXPECT_EQ(state.inspected, 7 + 5);
    ASSERT_EQ(results.size(), 5u);
    qint64 cleanable = 0;
    qint64 found = 0;
    for (const auto& [index, output] : results) {
        ASSERT_EQ(output.items.size(), 1);
        // File numbers match the keys, so each result sits at its unit's place in the list
        // although the third unit finished first.
        EXPECT_EQ(output.items.constFirst().item.displayName, QStringLiteral("file-%1").arg(index));
        cleanable += output.cleanableByCategory.value(JunkCleanupCategory::applicationCaches);
        found += output.items.constFirst().item.reclaimableBytes();
    }
    // The planner's 11 bytes are added to what the walks found, while the cleanable sum below
    // comes from the walks alone.
    EXPECT_EQ(state.bytes, 11 + found);
    EXPECT_EQ(state.cleanable.value(JunkCleanupCategory::applicationCaches), cleanable);
}

// Starts with an empty list, so there is nothing to walk until the callback has returned its
// units.
TEST(JunkWalkRunnerTest, WithoutFirstUnitsWalksStartOnlyAfterPlanning)
{
    JunkServiceFixture fixture;
    fixture.home.addFile(QStringLiteral("Library/Caches/com.example.a/file"), "a");
    fixture.home.addFile(QStringLiteral("Library/Caches/com.example.b/file"), "b");
    // Atomic because the hook is called from the walking threads.
    std::atomic<int> listings{0};
    fixture.reader->beforeListing = [&listings](const QByteArray&) { ++listings; };
    JunkCleanupService& service = fixture.service();

    QList<WalkUnit> units;
    WalkTally tally;
    std::map<qsizetype, WalkOutput> results;
    int listedBeforePlanning = -1;
    service.runWalkUnits(
        units, anyContext(), tally,
        [&] {
            // Read before planning starts, so any listing that planning does itself is not
            // counted.
            listedBeforePlanning = listings.load();
            const junk::WalkUnitPlan plan = service.planWalkUnits(userCaches(fixture));
            return junk::LaterWalkPlan{plan.units, plan.inspected, 0};
        },
        results);

    EXPECT_EQ(listedBeforePlanning, 0);
    ASSERT_EQ(units.size(), 2); // the later units are appended
    EXPECT_EQ(tally.snapshot().total, 2);
    EXPECT_EQ(tally.snapshot().finished, 2);
    EXPECT_EQ(results.size(), 2u);

    // A location still empty when planning returns becomes the first later unit's.
    QList<WalkUnit> none;
    WalkTally fresh;
    std::map<qsizetype, WalkOutput> noResults;
    fixture.reader->beforeListing = nullptr;
    // The folder does not exist, which gives a unit that cannot be read but still has a location
    // to show.
    const WalkUnit later{userCaches(fixture),
                         fixture.home.libraryPath(QStringLiteral("Caches/missing")),
                         {QStringLiteral("missing")},
                         nullptr,
                         QStringLiteral("Caches \u00B7 missing")};
    service.runWalkUnits(
        none, anyContext(), fresh,
        [&] {
            return junk::LaterWalkPlan{{later}, 0, 0};
        },
        noResults);
    EXPECT_EQ(fresh.snapshot().location, later.location);
    EXPECT_EQ(fresh.snapshot().finished, 1); // an unreadable unit still finishes
}

// Both ways of ending a run early must reach the caller as a CancellationError: one thrown by the
// planner, the other caused by a stop token.
TEST(JunkWalkRunnerTest, FailingPlannerOrCancelledWalkEndsTheRun)
{
    JunkServiceFixture fixture;
    fixture.home.addFile(QStringLiteral("Library/Caches/com.example.a/file"), "a");
    JunkCleanupService& service = fixture.service();
    QList<WalkUnit> units = service.planWalkUnits(userCaches(fixture)).units;
    WalkTally tally;
    std::map<qsizetype, WalkOutput> results;
    // The lambda needs its return type spelled out, since a body that only throws would be deduced
    // as returning void.
    EXPECT_THROW(service.runWalkUnits(
                     units, anyContext(), tally, []() -> junk::LaterWalkPlan { throw CancellationError(); }, results),
                 CancellationError);

    std::stop_source stop;
    // Requested before the run begins, so the token is already stopped when it is passed in and
    // the outcome does not depend on timing.
    stop.request_stop();
    EXPECT_THROW(service.runWalkUnits(
                     units, anyContext(), tally, [] { return junk::LaterWalkPlan{}; }, results, stop.get_token()),
                 CancellationError);
}

// With 3 of 8 units finished and a scale of 0.9 the fraction is 3 / 8 × 0.9 = 0.3375. An unknown
// total gives 0 however many units have finished, and a total of 0 gives 0 instead of a division
// by zero.
TEST(JunkWalkProgressTest, FractionIsTheShareOfFinishedUnitsTimesTheScale)
{
    struct Case {
        std::optional<qint64> total;
        qint64 finished;
        double scale;
        double fraction;
    };
    const Case cases[] = {{std::nullopt, 3, 0.9, 0}, {8, 3, 0.9, 0.3375}, {0, 0, 1.0, 0}, {4, 4, 1.0, 1.0}};
    for (const Case& c : cases) {
        // Starts from a ready state, so the report can be checked without running a walk: 42
        // bytes, 17 inspected entries and 5 cleanable bytes in one category.
        WalkTally tally({42,
                         17,
                         c.finished,
                         c.total,
                         QStringLiteral("Caches \u00B7 x"),
                         {{JunkCleanupCategory::browserCaches, 5}}});
        // Stays empty unless the callback is called, which must happen before reportWalkProgress()
        // returns.
        std::optional<JunkCleanupScanProgress> reported;
        JunkCleanupService::reportWalkProgress(tally, c.scale,
                                               [&](const JunkCleanupScanProgress& progress) { reported = progress; });
        ASSERT_TRUE(reported.has_value());
        EXPECT_DOUBLE_EQ(reported->fraction, c.fraction);
        EXPECT_EQ(reported->currentLocation, QStringLiteral("Caches \u00B7 x"));
        EXPECT_EQ(reported->inspectedItemCount, 17);
        EXPECT_EQ(reported->reclaimableBytes, 42);
        EXPECT_EQ(reported->cleanableBytesByCategory.value(JunkCleanupCategory::browserCaches), 5);
    }
}

TEST(JunkWalkProgressTest, ReportsAgainEveryHundredAndFiftyMillisecondsUntilStopped)
{
    ManualClock clock;
    std::atomic<int> reports{0};
    std::jthread loop([&](std::stop_token stop) {
        JunkCleanupService::reportProgressPeriodically([&reports] { ++reports; }, clock, std::move(stop));
    });
    // Once the loop sleeps, its first report has been made, so reading the count is not a race.
    ASSERT_TRUE(clock.waitForSleepers(1));
    EXPECT_EQ(reports.load(), 1);
    // One millisecond short of the period, so the loop must still be asleep.
    clock.advance(std::chrono::milliseconds(149));
    EXPECT_EQ(reports.load(), 1);
    clock.advance(std::chrono::milliseconds(1));
    // The loop wakes on its own thread, so wait until it sleeps again before reading the count.
    ASSERT_TRUE(clock.waitForSleepers(1));
    EXPECT_EQ(reports.load(), 2);
    loop.request_stop();
    // The clock is not moved again, so the join returns only if the stop request itself ends the
    // sleep. The count below shows that stopping adds no last report.
    loop.join();
    EXPECT_EQ(reports.load(), 2);
}

// Puts real files of chosen size and age into one cache folder and folds what a walk finds there.
// Files named in `undeletable` are refused for removal, which sets them apart from the others.
class JunkFolderGroupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fixture.home.addDirectory(QStringLiteral("Library/Caches/com.example.app"));
        // The folder permits removal only while no file is marked. From the first mark on, the
        // check for each entry below tells which files are held back. Both read the set when they
        // are called, so a test can mark a file after the scan.
        fixture.configuration.folderPermitsRemovingEntries = [this](const QByteArray&) {
            return undeletable.isEmpty();
        };
        fixture.configuration.userMayRemoveEntry = [this](const QByteArray& path) {
            return !undeletable.contains(QFile::decodeName(path));
        };
    }

    QString addFile(const QString& name, qint64 size, qint64 daysAgo)
    {
        // Uses real allocation because the tests compare allocated sizes as well as logical ones.
        const QString path =
            fixture.home.addFile(folder + QLatin1Char('/') + name, size, test::HomeFixture::Allocation::Real);
        fixture.home.setModificationTime(path, now.addDays(-daysAgo));
        return path;
    }

    // Walks the folder as one unit built by hand, without planning, and folds the full findings.
    // The walk must set `aggregationFolder`, which is dereferenced here without a check.
    QList<JunkCleanupItem> walkAndFold()
    {
        const junk::WalkUnit unit{ScanTarget::plain(fixture.home.libraryPath(QStringLiteral("Caches")),
                                                    QStringLiteral("Caches"), ScanTargetKind::sharedCaches),
                                  folder,
                                  {QStringLiteral("com.example.app")},
                                  nullptr,
                                  QString()};
        const WalkOutput output = fixture.service().walk(unit, anyContext(), nullptr);
        QList<JunkCleanupItem> items;
        for (const junk::WalkFinding& finding : output.items)
            items.append(finding.item);
        return JunkCleanupService::aggregateFolderGroups(items, *output.aggregationFolder,
                                                         QStringLiteral("~/Library/Caches/com.example.app"));
    }

    // The same walk keeping its files compact, folded without the files `met` names.
    QList<JunkCleanupItem> walkCompactAndFold(const QSet<QString>& met, qint64& turnedDown)
    {
        const junk::WalkUnit unit{ScanTarget::plain(fixture.home.libraryPath(QStringLiteral("Caches")),
                                                    QStringLiteral("Caches"), ScanTargetKind::sharedCaches),
                                  folder,
                                  {QStringLiteral("com.example.app")},
                                  nullptr,
                                  QString()};
        junk::WalkContext context = anyContext();
        // In this mode the walk reports no items of its own. The files stay in the output in
        // compact form until foldedItems() turns them into items.
        context.keepsFoldedFilesCompact = true;
        const WalkOutput output = fixture.service().walk(unit, context, nullptr);
        EXPECT_TRUE(output.items.isEmpty());
        // The callback returns false for a file that was already met. Such a file is left out of
        // the fold and added to `turnedDown`.
        return fixture.service().foldedItems(
            output,
            [&](const std::optional<FileIdentity>& identity, const QString& path) {
                for (const QString& name : met) {
                    const QString metPath = folder + QLatin1Char('/') + name;
                    struct stat facts {};
                    // A failed lstat leaves `facts` zeroed, so its identity must not be compared.
                    // `found` guards against that.
                    const bool found = ::lstat(QFile::encodeName(metPath).constData(), &facts) == 0;
                    const FileIdentity metIdentity{static_cast<std::uint64_t>(facts.st_dev),
                                                   static_cast<std::uint64_t>(facts.st_ino)};
                    // Compares by device and inode when the file comes with an identity, and falls
                    // back to the path when it does not.
                    if (found && (identity ? *identity == metIdentity : path == metPath))
                        return false;
                }
                return true;
            },
            turnedDown);
    }

    // The full walk's findings without the files `met` names, folded.
    QList<JunkCleanupItem> walkAndFoldWithout(const QSet<QString>& met)
    {
        const junk::WalkUnit unit{ScanTarget::plain(fixture.home.libraryPath(QStringLiteral("Caches")),
                                                    QStringLiteral("Caches"), ScanTargetKind::sharedCaches),
                                  folder,
                                  {QStringLiteral("com.example.app")},
                                  nullptr,
                                  QString()};
        const WalkOutput output = fixture.service().walk(unit, anyContext(), nullptr);
        QList<JunkCleanupItem> items;
        for (const junk::WalkFinding& finding : output.items) {
            // Drops the files before folding, which makes this the expected result for the compact
            // walk above.
            if (!met.contains(finding.item.displayName))
                items.append(finding.item);
        }
        return JunkCleanupService::aggregateFolderGroups(items, *output.aggregationFolder,
                                                         QStringLiteral("~/Library/Caches/com.example.app"));
    }

    JunkServiceFixture fixture;
    // Fixed once per test, so every file age and every expected date counts from the same moment.
    // It lies a minute back, so a file aged 0 days is not dated after the walk.
    const QDateTime now = QDateTime::currentDateTimeUtc().addSecs(-60);
    QString folder;
    // Holds full paths as returned by addFile(), not bare names.
    QSet<QString> undeletable;
};

// The group adds up sizes, 4096 + 8192 + 4096 = 16384, and takes the newest date of its files,
// here that of `b` from one day ago.
TEST_F(JunkFolderGroupTest, LikeFilesOfOneFolderFoldIntoOneItem)
{
    addFile(QStringLiteral("a"), 4096, 3);
    addFile(QStringLiteral("b"), 8192, 1);
    addFile(QStringLiteral("c"), 4096, 2);

    const QList<JunkCleanupItem> items = walkAndFold();
    ASSERT_EQ(items.size(), 1);
    const JunkCleanupItem& group = items.constFirst();
    EXPECT_TRUE(group.isFolderGroup);
    EXPECT_TRUE(group.isDirectory);
    EXPECT_EQ(group.fileCount, 3);
    EXPECT_EQ(group.url, folder);
    // The id joins folder and group key, so two groups of the same folder with different keys keep
    // separate ids.
    EXPECT_EQ(group.id,
              QStringLiteral("folder:") + folder + QLatin1Char('|') + JunkCleanupService::folderGroupKey(group));
    EXPECT_EQ(JunkCleanupService::folderGroupKey(group),
              QStringLiteral("applicationCaches\u0001com.example.app\u0001com.example.app\u0001\u0001"));
    EXPECT_EQ(group.displayName, QStringLiteral("com.example.app"));
    EXPECT_EQ(group.displayPath, QStringLiteral("~/Library/Caches/com.example.app"));
    EXPECT_EQ(group.logicalSize, 16384);
    EXPECT_EQ(group.allocatedSize, 16384);
    EXPECT_EQ(group.privateBytes, std::nullopt); // nothing shared: the allocated sum is what goes
    EXPECT_EQ(group.volumeIdentifier, std::nullopt);
    // The group counts as a directory, since its url is the folder, but its kind is still that of
    // the files inside.
    EXPECT_EQ(group.itemKind, JunkCleanupItemKind::regularFile());
    EXPECT_EQ(group.modificationDate.toDateTime(), now.addDays(-1));
}

TEST_F(JunkFolderGroupTest, SingleFileStaysAndDifferingFilesFormSeparateGroups)
{
    // A lone file is not worth a group, so it keeps its own name and stays an ordinary item.
    addFile(QStringLiteral("only"), 4096, 1);
    QList<JunkCleanupItem> items = walkAndFold();
    ASSERT_EQ(items.size(), 1);
    EXPECT_FALSE(items.constFirst().isFolderGroup);
    EXPECT_EQ(items.constFirst().displayName, QStringLiteral("only"));

    addFile(QStringLiteral("second"), 4096, 1);
    // Marked as not removable, so it carries a block reason and cannot join the files that have
    // none.
    undeletable.insert(addFile(QStringLiteral("third"), 4096, 1));
    const QString linked = addFile(QStringLiteral("fourth"), 4096, 1);
    // The second name lies outside the walked folder, so removing `fourth` alone would leave its
    // data on disk.
    fixture.home.addHardLink(QStringLiteral("Library/Caches/other-name"), linked);
    items = walkAndFold();
    ASSERT_EQ(items.size(), 2);
    // `only`, `second` and `fourth` fold together: a hard link does not split a group, it just
    // lowers the bytes the group frees to 2 × 4096 = 8192.
    EXPECT_EQ(items[0].fileCount, 3);
    EXPECT_EQ(items[0].cleanupBlockReason, std::nullopt);
    // The linked file frees nothing alone, so the group frees less than it occupies.
    EXPECT_EQ(items[0].privateBytes, 8192);
    EXPECT_FALSE(items[1].isFolderGroup);
    EXPECT_EQ(items[1].displayName, QStringLiteral("third"));
    EXPECT_EQ(items[1].cleanupBlockReason, junk::folderNotDeletableBlockReason());
}

// A scan keeps a cache folder's files compact; what it folds them into is what folding the
// full findings gives, whichever files an earlier path already met.
TEST_F(JunkFolderGroupTest, CompactFilesFoldIntoTheItemsTheFullFindingsFoldInto)
{
    addFile(QStringLiteral("a"), 4096, 3);
    addFile(QStringLiteral("b"), 8192, 1);
    // `c` and `e` are both blocked and form a second group, next to the one of removable files.
    undeletable.insert(addFile(QStringLiteral("c"), 4096, 2));
    addFile(QStringLiteral("d"), 12288, 5);
    undeletable.insert(addFile(QStringLiteral("e"), 4096, 2));
    // A file with two names, so the folds must also agree on bytes that removal would not free.
    const QString linked = addFile(QStringLiteral("f"), 4096, 4);
    fixture.home.addHardLink(QStringLiteral("Library/Caches/elsewhere"), linked);
    // Sits in a subfolder, so the comparison also covers files that are not directly in the walked
    // folder.
    addFile(QStringLiteral("sub/g"), 4096, 6);
    // Changed only a minute ago, unlike the rest, which are at least a day old.
    addFile(QStringLiteral("young"), 4096, 0);

    const std::vector<QSet<QString>> metCases{
        {},
        {QStringLiteral("a")}, // the first of a group
        {QStringLiteral("c")}, // a group of two left with one
        {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d"), QStringLiteral("f")},
        {QStringLiteral("young")},
    };
    for (const QSet<QString>& met : metCases) {
        SCOPED_TRACE(QStringList(met.cbegin(), met.cend()).join(u',').toStdString());
        qint64 turnedDown = 0;
        const QList<JunkCleanupItem> compact = walkCompactAndFold(met, turnedDown);
        const QList<JunkCleanupItem> full = walkAndFoldWithout(met);
        // Compares whole items in order, so a difference in any compared field or in the sequence
        // of the groups fails.
        EXPECT_EQ(compact, full);
        // Each met name must be turned down exactly once, so a file that is offered twice or not
        // at all shows here.
        EXPECT_EQ(turnedDown, met.size());
        // Two empty lists would be equal as well, so make sure something was folded.
        EXPECT_FALSE(full.isEmpty());
    }
}

// Only a count is kept of a group's files: those the folder no longer holds are told gone, and
// none is while the folder cannot be listed.
TEST_F(JunkFolderGroupTest, ExpansionCountsTheFilesGoneOnlyFromAFolderItCouldList)
{
    const struct {
        const char* name;
        QStringList removed;
        bool unlistable;
        qsizetype files;
        qint64 gone;
    } cases[] = {
        {"nothing removed", {}, false, 3, 0},
        {"one removed", {QStringLiteral("b")}, false, 2, 1},
        {"all removed, the folder left", {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, false, 0, 3},
        {"the folder cannot be listed", {}, true, 0, 0},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Writes all three files again in each case, restoring what the previous case removed.
        for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")})
            addFile(name, 4096, 2);
        const QList<JunkCleanupItem> items = walkAndFold();
        ASSERT_EQ(items.size(), 1);
        for (const QString& name : testCase.removed)
            ASSERT_TRUE(QFile::remove(folder + QLatin1Char('/') + name));
        // An empty path means no listing fails in this case.
        const QByteArray unlistable = testCase.unlistable ? QFile::encodeName(folder) : QByteArray();
        // Installed only after the fold, since the walk has to list the folder to find the group
        // in the first place.
        fixture.reader->beforeListing = [unlistable](const QByteArray& path) {
            if (!unlistable.isEmpty() && path == unlistable)
                throw std::runtime_error("not listable");
        };

        const FolderGroupExpansion expansion =
            fixture.service().expandFolderGroup(items.constFirst(), RunningBundleIdentifierSnapshot(QSet<QString>{}));

        // Cleared so that the next case can walk the folder again.
        fixture.reader->beforeListing = nullptr;
        EXPECT_EQ(expansion.files.size(), testCase.files);
        EXPECT_EQ(expansion.changedCount, 0);
        // The count is the group's three files less those still found, so with `b` removed it is 3
        // - 2 = 1. A folder that cannot be listed yields no files either, but proves nothing about
        // them, so it stays 0.
        EXPECT_EQ(expansion.goneCount, testCase.gone);
    }
}

// Changes one thing at a time and expands the same group again, which shows that an expansion goes
// by the state on disk and not by the earlier scan.
TEST_F(JunkFolderGroupTest, ExpansionGivesTheFilesAsTheyAreNow)
{
    const QString a = addFile(QStringLiteral("a"), 4096, 3);
    const QString b = addFile(QStringLiteral("b"), 4096, 2);
    addFile(QStringLiteral("c"), 4096, 2);
    const QList<JunkCleanupItem> items = walkAndFold();
    ASSERT_EQ(items.size(), 1);
    const JunkCleanupItem group = items.constFirst();
    JunkCleanupService& service = fixture.service();
    const RunningBundleIdentifierSnapshot nothingRuns(QSet<QString>{});

    FolderGroupExpansion expansion = service.expandFolderGroup(group, nothingRuns);
    EXPECT_EQ(expansion.files.size(), 3);
    EXPECT_EQ(expansion.changedCount, 0);
    EXPECT_EQ(expansion.firstBlockReason, std::nullopt);

    // Touched after the group was found: no longer the user's to remove unseen.
    fixture.home.setModificationTime(b, now);
    expansion = service.expandFolderGroup(group, nothingRuns);
    EXPECT_EQ(expansion.files.size(), 2);
    // Left out but told as changed, since the file still exists. The files given and the changed
    // one still add up to three.
    EXPECT_EQ(expansion.changedCount, 1);

    // With its old date back, `b` belongs to the group again, as nothing is remembered from the
    // previous expansion.
    fixture.home.setModificationTime(b, now.addDays(-2));
    undeletable.insert(a);
    expansion = service.expandFolderGroup(group, nothingRuns);
    EXPECT_EQ(expansion.files.size(), 2);
    EXPECT_EQ(expansion.changedCount, 0);
    // A blocked file is neither changed nor given. Only the reason tells why two files are left of
    // three.
    EXPECT_EQ(expansion.firstBlockReason, junk::folderNotDeletableBlockReason());

    // A running owner holds every file back.
    expansion = service.expandFolderGroup(
        group, RunningBundleIdentifierSnapshot(QSet<QString>{QStringLiteral("com.example.app")}));
    EXPECT_TRUE(expansion.files.isEmpty());
    EXPECT_EQ(expansion.firstBlockReason, junk::runningOwnerBlockReason());

    // Copies with another url, so `group` stays intact for the last check. Neither url is the
    // folder of a group the service would have made, and the expansion comes back empty with no
    // counts or reason.
    JunkCleanupItem deeper = group;
    deeper.url = folder + QStringLiteral("/sub");
    EXPECT_EQ(service.expandFolderGroup(deeper, nothingRuns), FolderGroupExpansion{});
    JunkCleanupItem elsewhere = group;
    elsewhere.url = fixture.home.path(QStringLiteral("Documents/com.example.app"));
    EXPECT_EQ(service.expandFolderGroup(elsewhere, nothingRuns), FolderGroupExpansion{});

    // Done last because it takes the folder away. Without a folder to list, none of the files is
    // told gone, unlike the case above where the emptied folder remained.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(service.expandFolderGroup(group, nothingRuns), FolderGroupExpansion{});
}

} // namespace
} // namespace corvane
