/*
 * Drives JunkCleanupService over a fixture home and compares the receipts, log lines and files
 * left on disk. Items are built by hand, read from a file with itemFor, or found by a scan, and
 * then handed to clean or removeItems. The receipt answers with outcomes in selection order,
 * whichever of the two removal roads dealt with an item. Tests that alter fixture.configuration or
 * fixture.roots do it before they first ask the fixture for its service. Those that wait or cancel
 * run clean on a second thread, and the state shared with that thread is guarded by a mutex or
 * atomic.
 */
#include "JunkCleanFixture.h"
#include "support/LogCapture.h"

#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalsUnrecordableError.h"
#include "cleanup/removal/UnavailableRemovalJournal.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "tools/junk/JunkCleanupOutcomeAccumulator.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/junk/JunkCleanupScanResult.h"

#include <QDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>

namespace corvane {
namespace {

using namespace std::chrono_literals;
using C = JunkCleanupCategory;
using D = JunkCleanupOutcomeDisposition;
using test::JunkCleanFixture;
using test::LogCapture;

// The two deletion sentences differ by road, so a test that compares the message also proves which
// road removed the file. They have to match the service's wording exactly.
const QString nativeDeleted = QStringLiteral("Permanently deleted after a native identity check.");
const QString fallbackDeleted = QStringLiteral("Permanently deleted after a fresh safety check.");
const QString notReached = QStringLiteral("Cleanup was cancelled before this file was reached.");

// Remembers the size of every batch a run hands it.
class RecordingAccumulator final : public JunkCleanupOutcomeAccumulator {
public:
    using JunkCleanupOutcomeAccumulator::JunkCleanupOutcomeAccumulator;

    // Notes the batch size and then passes the batch on, so the base class still collects the
    // outcomes for the receipt. The inner scope releases this class's mutex before the base call,
    // so the two never hold locks nested.
    void record(const QList<IndexedJunkCleanupOutcome>& batch) override
    {
        {
            std::lock_guard lock(mutex_);
            sizes_.append(batch.size());
        }
        JunkCleanupOutcomeAccumulator::record(batch);
    }

    // Returns a copy taken under the lock, so the caller can compare it at leisure.
    QList<qsizetype> sizes() const
    {
        std::lock_guard lock(mutex_);
        return sizes_;
    }

private:
    // Mutable because sizes() is const and still has to lock.
    mutable std::mutex mutex_;
    QList<qsizetype> sizes_;
};

// The progress values a clean delivered, in order.
struct ProgressLog {
    // Guards values while a clean is delivering progress. The tests read values without it, which
    // is sound because they do so after clean has returned.
    std::mutex mutex;
    QList<JunkCleanupProgress> values;

    // The returned handler captures this log by pointer, so the log must outlive the clean that
    // uses it.
    JunkCleanupService::CleanProgressHandler handler()
    {
        return [this](const JunkCleanupProgress& progress) {
            std::lock_guard lock(mutex);
            values.append(progress);
        };
    }
};

// Each road has its own batch size, and a remainder is handed over as a shorter last batch: 130
// rejected items arrive as 64 + 64 + 2, and 60 fallback items as 25 + 25 + 10.
TEST(JunkCleanupRun, ReportsRejectedOutcomesIn64sAndFallbackOutcomesIn25s)
{
    struct Case {
        const char* name;
        JunkCleanupCategory category; // a cache goes the native road's check, the Trash the fallback road
        int count;
        QList<qsizetype> batches;
    };
    const Case cases[] = {
        {"rejected by the native check", C::applicationCaches, 130, {64, 64, 2}},
        {"kept on the fallback road", C::trash, 60, {25, 25, 10}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        JunkCleanFixture fixture;
        QList<JunkCleanupItem> items;
        for (int number = 0; number < test.count; ++number)
            items.append(test::blockedItem(number, test.category));
        RecordingAccumulator accumulator(items.size(), {});

        // Calls removeItems rather than clean because it accepts the caller's accumulator, which
        // is where the batch sizes are recorded.
        const JunkCleanupReceipt receipt = fixture.service().removeItems(items, accumulator);

        EXPECT_EQ(accumulator.sizes(), test.batches);
        ASSERT_EQ(receipt.outcomes.size(), test.count);
        // Checking the last outcome shows that the short final batch reached the receipt and
        // stayed matched to its own item.
        EXPECT_EQ(receipt.outcomes.constLast(),
                  (JunkCleanupOutcome{items.constLast().id, D::skipped, 0, QStringLiteral("Held back.")}));
    }
}

// Mixes blocked, native and fallback items in one selection, and checks that each outcome sits at
// the index of its item and names the road that was expected.
TEST(JunkCleanupRun, OutcomesComeInSelectionOrderWhateverRoadFinishedFirst)
{
    JunkCleanFixture fixture;
    fixture.oldFile(fixture.home.homePath() + QStringLiteral("/.local/share/Trash/files/old.zip"));
    QSet<QString> seen;
    qint64 inspected = 0;
    // Takes the entry from the Trash listing rather than from itemFor. The listing needs seen and
    // inspected as working arguments, but their final values do not matter here.
    const JunkCleanupItem trashEntry =
        fixture.service()
            .trashItems(fixture.home.homePath() + QStringLiteral("/.local/share/Trash/files"), seen, inspected)
            .constFirst();
    const JunkCleanupItem log = fixture.itemFor(fixture.oldFile(QStringLiteral("Library/Logs/old.log")));
    const JunkCleanupItem cache =
        fixture.itemFor(fixture.oldFile(QStringLiteral("Library/Caches/com.example.app/data")));
    // A second hard link sends this file down the fallback road although it is an old log like the
    // one above. Its expected message is therefore fallbackDeleted, and only the selected name may
    // disappear.
    const QString linked = fixture.oldFile(QStringLiteral("Library/Logs/linked.log"));
    fixture.home.addHardLink(QStringLiteral("Library/Logs/linked-again.log"), linked);
    const JunkCleanupItem hardLinked = fixture.itemFor(linked);
    // Fallback items first: the native road runs before them, yet their outcomes stay in place.
    const QList<JunkCleanupItem> items{test::blockedItem(0, C::trash),        trashEntry, log,
                                       test::blockedItem(1, C::crashReports), hardLinked, cache};
    LogCapture capture;

    const JunkCleanupReceipt receipt = fixture.service().clean(items, {});

    ASSERT_EQ(receipt.outcomes.size(), items.size());
    // Entry by entry parallel to items, so reordering one list means reordering the other.
    const QList<std::pair<D, QString>> expected{
        {D::skipped, QStringLiteral("Held back.")}, {D::deleted, fallbackDeleted}, {D::deleted, nativeDeleted},
        {D::skipped, QStringLiteral("Held back.")}, {D::deleted, fallbackDeleted}, {D::deleted, nativeDeleted},
    };
    for (qsizetype index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(receipt.outcomes.at(index).itemIdentifier, items.at(index).id) << index;
        EXPECT_EQ(receipt.outcomes.at(index).disposition, expected.at(index).first) << index;
        EXPECT_EQ(receipt.outcomes.at(index).message, expected.at(index).second) << index;
    }
    EXPECT_FALSE(JunkCleanFixture::exists(log.url));
    EXPECT_FALSE(JunkCleanFixture::exists(linked));
    EXPECT_TRUE(JunkCleanFixture::exists(fixture.home.libraryPath(QStringLiteral("Logs/linked-again.log"))));
    // Native 2 and fallback 3 make 5, not 6, so one selected item is counted on neither road. The
    // results do cover the whole selection: deleted 4 + skipped 2 + failed 0 = 6.
    EXPECT_EQ(LogCapture::matching(
                  QStringLiteral("cleanup complete selected=6 native=2 fallback=3 deleted=4 skipped=2 failed=0"))
                  .size(),
              1);
    EXPECT_EQ(LogCapture::matching(QStringLiteral("Junk Cleanup Removal ended after")).size(), 1);
    EXPECT_FALSE(fixture.coordinator.isOccupied()); // the turn was given back
}

// With a journal that cannot record anything, the removal has to fail before it touches the item,
// and the outcome has to carry the journal's reason.
TEST(JunkCleanupRun, ADeletionNothingCanRecordIsRefusedWithItsReasonAndLeavesTheItem)
{
    JunkCleanFixture fixture;
    fixture.oldFile(fixture.home.homePath() + QStringLiteral("/.local/share/Trash/files/old folder/part.bin"));
    QSet<QString> seen;
    qint64 inspected = 0;
    const JunkCleanupItem trashEntry =
        fixture.service()
            .trashItems(fixture.home.homePath() + QStringLiteral("/.local/share/Trash/files"), seen, inspected)
            .constFirst();
    // The journal is installed for the whole process, not for this fixture, so it must be taken
    // out again before another test runs.
    installRemovalJournal(std::make_shared<UnavailableRemovalJournal>(QStringLiteral("The disk is full.")));
    // Uninstalls in a destructor so that it also happens when an ASSERT leaves the test early.
    // Being declared after the fixture, it runs before the fixture is destroyed.
    struct Uninstall {
        ~Uninstall() { installRemovalJournal(nullptr); }
    } uninstall;
    LogCapture capture;

    const JunkCleanupReceipt receipt = fixture.service().clean({trashEntry}, {});

    ASSERT_EQ(receipt.outcomes.size(), 1);
    // The expected text is built from the error type itself, so this test follows its wording and
    // checks only that the reason is passed through.
    EXPECT_EQ(receipt.outcomes.constFirst(),
              (JunkCleanupOutcome{trashEntry.id, D::failed, 0,
                                  RemovalsUnrecordableError(QStringLiteral("The disk is full.")).description()}));
    // The Trash entry is the folder, so its content is checked too: a folder that survived without
    // its file would not count as left alone.
    EXPECT_TRUE(JunkCleanFixture::exists(trashEntry.url + QStringLiteral("/part.bin")));
    // No entry under the temporary removal name may stay behind. QDir::Hidden is needed because
    // the name starts with a dot; without it the listing would be empty even if such an entry
    // existed.
    EXPECT_TRUE(QDir(fixture.home.homePath() + QStringLiteral("/.local/share/Trash/files"))
                    .entryList({QStringLiteral(".corvane-removing-*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty());
}

// An empty selection is still a complete run: it gets a completion time and one summary line with
// every count at zero.
TEST(JunkCleanupRun, AnEmptySelectionCleansNothing)
{
    JunkCleanFixture fixture;
    LogCapture capture;
    const JunkCleanupReceipt receipt = fixture.service().clean({}, {});
    EXPECT_TRUE(receipt.outcomes.isEmpty());
    EXPECT_TRUE(receipt.remainingAfterCleanup.isEmpty());
    EXPECT_TRUE(receipt.completedAt.isValid());
    EXPECT_EQ(LogCapture::matching(
                  QStringLiteral("cleanup complete selected=0 native=0 fallback=0 deleted=0 skipped=0 failed=0"))
                  .size(),
              1);
}

// A name read lossily (U+FFFD for a byte that is not UTF-8) is never turned into bytes again: they
// would name another file, here the one whose name holds U+FFFD itself.
TEST(JunkCleanupRun, ANameReadLossilyIsLeftAloneWithASentenceOnBothRoads)
{
    struct Case {
        const char* name;
        QString folder;
    };
    const Case cases[] = {
        {"the native road", QStringLiteral("Library/Caches/com.example.app/")},
        {"the fresh-check road", QStringLiteral(".local/share/Trash/files/")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        JunkCleanFixture fixture;
        // Creates a file whose name holds a byte that is not valid UTF-8.
        const QString latin1 = fixture.oldFile(test.folder + test::latin1Name(QStringLiteral("caf\u00E9.log")));
        // Decoding the raw bytes as UTF-8 puts U+FFFD in place of the bad byte, which is the name
        // a lossy reading would give.
        const QString lossy = QString::fromUtf8(pathBytes(latin1));
        // Creates the second file, whose name really holds U+FFFD. If both paths were the same
        // there would be one file, and the checks below would prove nothing.
        ASSERT_NE(fixture.oldFile(lossy), latin1);
        // The item's path exists on disk, so the refusal below cannot come from a missing file. It
        // has to come from the replacement character in the name.
        const JunkCleanupItem item = fixture.itemFor(lossy);

        const JunkCleanupReceipt receipt = fixture.service().removeItems({item}, {});

        ASSERT_EQ(receipt.outcomes.size(), 1);
        EXPECT_EQ(receipt.outcomes.constFirst(),
                  (JunkCleanupOutcome{item.id, D::skipped, 0,
                                      QStringLiteral("Its name could not be read exactly, so it was left alone.")}));
        EXPECT_TRUE(JunkCleanFixture::exists(latin1));
        EXPECT_TRUE(JunkCleanFixture::exists(lossy));
    }
}

// Provides a folder that the scan reports as one item with many files. A test scans it with
// scannedGroup, may then change single files through file(), and cleans the group to see which of
// them are kept.
class FolderGroupCleanTest : public ::testing::Test {
protected:
    static constexpr const char* folder = "Library/Caches/com.example.group";

    // Files dated alike, scanned into one folder group.
    JunkCleanupItem scannedGroup(int files)
    {
        // Names are padded to two digits and sizes grow by one byte, so file-00 has 100 bytes and
        // file-39 has 139. The common date is set last because writing a file would renew it.
        for (int number = 0; number < files; ++number) {
            const QString path = fixture.home.addFile(
                QString::fromLatin1(folder) + QStringLiteral("/file-%1").arg(number, 2, 10, QLatin1Char('0')),
                100 + number, test::HomeFixture::Allocation::Real);
            fixture.home.setModificationTime(path, date);
        }
        const JunkCleanupScanResult result = fixture.service().scan(std::nullopt, {});
        for (const JunkCleanupItem& item : result.items) {
            if (item.isFolderGroup)
                return item;
        }
        // Throws because a fatal gtest assertion can only be used in a function that returns void.
        // The exception fails the test all the same.
        throw std::runtime_error("no folder group");
    }

    // Has to build the same name as scannedGroup does, padding included, or the tests would change
    // and check files that are not in the group.
    QString file(int number) const
    {
        return fixture.home.path(QString::fromLatin1(folder)
                                 + QStringLiteral("/file-%1").arg(number, 2, 10, QLatin1Char('0')));
    }

    JunkCleanFixture fixture;
    const QDateTime date = JunkCleanFixture::oldDate();
};

// One selected item stands for 40 files, and progress counts the files: the last report has to say
// 40 of 40, not 1 of 1.
TEST_F(FolderGroupCleanTest, ProgressCountsTheFilesOfTheGroup)
{
    const JunkCleanupItem group = scannedGroup(40);
    ASSERT_EQ(group.fileCount, 40);
    ProgressLog progress;

    const JunkCleanupReceipt receipt = fixture.service().clean({group}, progress.handler());

    // Stops here when nothing was delivered, because constLast must not be called on an empty
    // list.
    ASSERT_FALSE(progress.values.isEmpty());
    EXPECT_EQ(progress.values.constLast().completedItemCount, 40);
    EXPECT_EQ(progress.values.constLast().totalItemCount, 40);
    EXPECT_EQ(progress.values.constLast().deletedBytes, receipt.outcomes.constFirst().bytes);
    EXPECT_EQ(receipt.outcomes,
              (QList<JunkCleanupOutcome>{
                  {group.id, D::deleted, group.reclaimableBytes(), QStringLiteral("Cleaned 40 files.")}}));
    EXPECT_TRUE(receipt.remainingAfterCleanup.isEmpty());
    EXPECT_TRUE(QDir(fixture.home.path(QString::fromLatin1(folder))).isEmpty());
}

// Changes one file before the clean and another in the middle of it, since the two are reported
// differently. Of 10 files, file 9 is counted as changed after the scan, file 0 is refused by the
// check at removal and adds the closing sentence, and the other 8 are deleted.
TEST_F(FolderGroupCleanTest, TellsWhatChangedAndWhatIsLeft)
{
    const JunkCleanupItem group = scannedGroup(10);
    fixture.home.setModificationTime(file(9), date.addDays(1)); // changed after the scan: kept unseen
    int asked = 0;
    fixture.service(); // made before the hook, which the scan would have run
    // The removal asks for the running applications right before it checks the files: one of
    // them changes just then.
    JunkCleanupService::Configuration configuration = fixture.configuration;
    // Works on a copy of the configuration, so the hook belongs to the separate service built
    // below and leaves the fixture's own alone.
    configuration.scanRoots = fixture.roots;
    configuration.runningBundleIdentifiers = [&] {
        // The clean asks more than once, and the second asking is the one just before the files
        // are checked. If the service comes to ask more or less often before that point, this
        // number has to follow. Appending a byte changes both the size and the modification time.
        if (++asked == 2) {
            QFile grown(file(0));
            if (grown.open(QIODevice::Append))
                grown.write("x");
        }
        // An empty set means that no app is running, so the group is not held back for an open
        // one.
        return RunningBundleIdentifierSnapshot(QSet<QString>{});
    };
    const JunkCleanupService service(configuration);

    const JunkCleanupReceipt receipt = service.clean({group}, {});

    ASSERT_EQ(receipt.outcomes.size(), 1);
    EXPECT_EQ(receipt.outcomes.constFirst().disposition, D::deleted);
    EXPECT_EQ(
        receipt.outcomes.constFirst().message,
        QStringLiteral(
            "Cleaned 8 of 10 files. 1 file changed after the scan and was kept. The file changed after the scan."));
    // What is left is filed under the identifier of the selected group, and comes back as a folder
    // group itself, now with the 2 kept files.
    const QList<JunkCleanupItem> left = receipt.remainingAfterCleanup.value(group.id);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.constFirst().isFolderGroup);
    EXPECT_EQ(left.constFirst().fileCount, 2);
    EXPECT_TRUE(JunkCleanFixture::exists(file(0)));
    EXPECT_TRUE(JunkCleanFixture::exists(file(9)));
    EXPECT_FALSE(JunkCleanFixture::exists(file(5)));
}

// When no file is left to clean, the group is skipped with a sentence of its own, and all 3 files
// are reported as remaining.
TEST_F(FolderGroupCleanTest, KeepsAFolderWhoseFilesAllChanged)
{
    const JunkCleanupItem group = scannedGroup(3);
    for (int number = 0; number < 3; ++number)
        fixture.home.setModificationTime(file(number), date.addDays(1));

    const JunkCleanupReceipt receipt = fixture.service().clean({group}, {});

    EXPECT_EQ(
        receipt.outcomes.constFirst(),
        (JunkCleanupOutcome{group.id, D::skipped, 0,
                            QStringLiteral("Everything in this folder changed after the scan, so it was kept.")}));
    EXPECT_EQ(receipt.remainingAfterCleanup.value(group.id).constFirst().fileCount, 3);
}

// Puts a plain item between two groups. Outcomes must stay one per selected item and in that
// order, although progress counts files.
TEST(JunkCleanupRun, GroupsAndPlainItemsKeepTheirPlaces)
{
    JunkCleanFixture fixture;
    for (int number = 0; number < 3; ++number)
        fixture.oldFile(QStringLiteral("Library/Caches/com.example.three/f%1").arg(number));
    for (int number = 0; number < 5; ++number)
        fixture.oldFile(QStringLiteral("Library/Caches/com.example.five/f%1").arg(number));
    fixture.oldFile(QStringLiteral("Library/Logs/old.log"));
    QList<JunkCleanupItem> groups;
    JunkCleanupItem log;
    for (const JunkCleanupItem& item : fixture.service().scan(std::nullopt, {}).items) {
        if (item.isFolderGroup)
            groups.append(item);
        else if (item.category == C::oldLogs)
            log = item;
    }
    ASSERT_EQ(groups.size(), 2);
    // The order in which the scan lists the groups is not relied on. Sorting by file count makes
    // index 0 the group of five and index 1 the group of three.
    std::sort(groups.begin(), groups.end(), [](const JunkCleanupItem& left, const JunkCleanupItem& right) {
        return left.fileCount > right.fileCount;
    });
    ProgressLog progress;

    const JunkCleanupReceipt receipt = fixture.service().clean({groups.at(0), log, groups.at(1)}, progress.handler());

    ASSERT_EQ(receipt.outcomes.size(), 3);
    EXPECT_EQ(receipt.outcomes.at(0).itemIdentifier, groups.at(0).id);
    EXPECT_EQ(receipt.outcomes.at(0).message, QStringLiteral("Cleaned 5 files."));
    EXPECT_EQ(receipt.outcomes.at(1), (JunkCleanupOutcome{log.id, D::deleted, log.reclaimableBytes(), nativeDeleted}));
    EXPECT_EQ(receipt.outcomes.at(2).itemIdentifier, groups.at(1).id);
    EXPECT_EQ(receipt.outcomes.at(2).message, QStringLiteral("Cleaned 3 files."));
    ASSERT_FALSE(progress.values.isEmpty());
    // Progress adds the files of both groups and the single log: 5 + 1 + 3 = 9.
    EXPECT_EQ(progress.values.constLast().totalItemCount, 9);
    EXPECT_EQ(progress.values.constLast().completedItemCount, 9);
}

// Checks how the outcomes of single files are folded into one outcome for the group, without
// touching the disk.
TEST(JunkCleanupRun, FolderGroupOutcomeSentences)
{
    JunkCleanupItem group;
    group.id = QStringLiteral("group");
    const JunkCleanupOutcome deleted{QStringLiteral("f"), D::deleted, 10, fallbackDeleted};
    const JunkCleanupOutcome skipped{QStringLiteral("f"), D::skipped, 0,
                                     QStringLiteral("The file changed after the scan.")};
    const JunkCleanupOutcome failed{QStringLiteral("f"), D::failed, 0, QStringLiteral("Refused.")};
    struct Case {
        QList<JunkCleanupOutcome> files;
        // Files already left out because they changed after the scan. They have no entry in files
        // but still count in the total of the sentence.
        qint64 changed;
        std::optional<QString> blockReason;
        JunkCleanupOutcome expected;
    };
    // One deletion is enough to make the group deleted; with none, a failure outranks a skip.
    // Bytes are summed over the deleted files. In the fourth case, two deletions of 10 give 20,
    // and 3 outcomes plus 3 changed files give "2 of 6". The sentence of a kept file is repeated,
    // and a block reason is used as it stands when there are no file outcomes.
    const Case cases[] = {
        {{},
         0,
         QStringLiteral("The app is open. Quit it to clean this."),
         {group.id, D::skipped, 0, QStringLiteral("The app is open. Quit it to clean this.")}},
        {{},
         0,
         std::nullopt,
         {group.id, D::skipped, 0, QStringLiteral("Nothing in this folder can be cleaned right now.")}},
        {{deleted}, 0, std::nullopt, {group.id, D::deleted, 10, QStringLiteral("Cleaned 1 file.")}},
        {{deleted, skipped, deleted},
         3,
         std::nullopt,
         {group.id, D::deleted, 20,
          QStringLiteral(
              "Cleaned 2 of 6 files. 3 files changed after the scan and were kept. The file changed after the scan.")}},
        {{deleted},
         1,
         std::nullopt,
         {group.id, D::deleted, 10,
          QStringLiteral("Cleaned 1 of 2 files. 1 file changed after the scan and was kept.")}},
        {{skipped, failed},
         0,
         std::nullopt,
         {group.id, D::failed, 0, QStringLiteral("The file changed after the scan.")}},
        {{skipped}, 2, std::nullopt, {group.id, D::skipped, 0, QStringLiteral("The file changed after the scan.")}},
    };
    for (const Case& test : cases)
        EXPECT_EQ(JunkCleanupService::folderGroupOutcome(group, test.files, test.changed, test.blockReason),
                  test.expected);
}

// Free space may be credited late, so the clean measures again after a pause. Here it never grows,
// which shows that the clean gives up after three pauses and reports the last figure.
TEST(JunkCleanupRun, WaitsForFreeSpaceToGrowAtMostThreeTimes)
{
    JunkCleanFixture fixture;
    std::mutex mutex;
    QList<Clock::TimePoint> measuredAt;
    // One figure before the removal, one directly after it and one after each of the three pauses.
    // The list holds exactly as many as are allowed, since takeFirst needs an entry to take.
    QList<qint64> figures{1000, 1000, 999, 998, 997}; // the space never grows
    fixture.configuration.availableCapacity = [&](const QString&) {
        std::lock_guard lock(mutex);
        measuredAt.append(fixture.clock.monotonicNow());
        return std::optional<qint64>(figures.takeFirst());
    };
    const JunkCleanupItem log = fixture.itemFor(fixture.oldFile(QStringLiteral("Library/Logs/old.log")));

    // Runs on another thread because clean sleeps on the fixture's clock, and it is this thread
    // that moves that clock on.
    auto cleaning = std::async(std::launch::async, [&] { return fixture.service().clean({log}, {}); });
    for (int wait = 0; wait < 3; ++wait) {
        // Waits until the clean is asleep before moving the clock, so that each advance ends a
        // pause that has already begun.
        ASSERT_TRUE(fixture.clock.waitForSleepers(1));
        fixture.clock.advance(250ms);
    }
    const JunkCleanupReceipt receipt = cleaning.get();

    EXPECT_EQ(receipt.availableBytesBefore, 1000);
    EXPECT_EQ(receipt.availableBytesAfter, 997); // the fourth measurement after the removal
    ASSERT_EQ(measuredAt.size(), 5);
    // Index 1 is the measurement directly after the removal, so the later ones lie 250, 500 and
    // 750 ms behind it.
    for (qsizetype index = 2; index < measuredAt.size(); ++index)
        EXPECT_EQ(measuredAt.at(index) - measuredAt.at(1), (index - 1) * 250ms);
}

TEST(JunkCleanupRun, MeasuresFreeSpaceOnceWhenThereIsNothingToWaitFor)
{
    struct Case {
        const char* name;
        bool deletes;
        QList<std::optional<qint64>> figures; // before, then after
    };
    // Three reasons not to pause: the space has already grown, nothing was deleted that could make
    // it grow, or there is no earlier figure to compare with.
    const Case cases[] = {
        {"the space grew", true, {1000, 5096}},
        {"nothing deleted", false, {1000, 1000}},
        {"the space before unknown", true, {std::nullopt, 1000}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        JunkCleanFixture fixture;
        // A copy, because the callback uses the figures up and the originals are compared with the
        // receipt afterwards.
        QList<std::optional<qint64>> figures = test.figures;
        int measurements = 0;
        fixture.configuration.availableCapacity = [&](const QString&) {
            ++measurements;
            // An unexpected extra measurement gets no value instead of taking from an empty list,
            // so it shows up as a wrong count below.
            return figures.isEmpty() ? std::optional<qint64>() : figures.takeFirst();
        };
        const JunkCleanupItem item = test.deletes
            ? fixture.itemFor(fixture.oldFile(QStringLiteral("Library/Logs/old.log")))
            : test::blockedItem(0, C::oldLogs);

        const JunkCleanupReceipt receipt = fixture.service().clean({item}, {});

        EXPECT_EQ(measurements, 2);
        EXPECT_EQ(receipt.availableBytesBefore, test.figures.at(0));
        EXPECT_EQ(receipt.availableBytesAfter, test.figures.at(1));
    }
}

TEST(JunkCleanupRun, CancelledWhileWaitingForTheTurnRemovesNothing)
{
    JunkCleanFixture fixture;
    // Atomic because the callback would run on the cleaning thread while the flag belongs to this
    // one.
    std::atomic<bool> measured{false};
    fixture.configuration.availableCapacity = [&](const QString&) {
        measured = true;
        return std::optional<qint64>(1000);
    };
    const JunkCleanupItem log = fixture.itemFor(fixture.oldFile(QStringLiteral("Library/Logs/old.log")));
    // Occupies the disk turn before the clean starts, so the clean has to queue behind it.
    DiskWorkTurn held(fixture.coordinator, {});
    std::stop_source stop;

    auto cleaning =
        std::async(std::launch::async, [&] { return fixture.service().clean({log}, {}, stop.get_token()); });
    // The stop must arrive while the clean is queued. Requesting it earlier would test a run that
    // was cancelled before it began to wait.
    while (fixture.coordinator.waiterCount() == 0)
        std::this_thread::yield();
    stop.request_stop();
    const JunkCleanupReceipt receipt = cleaning.get();

    EXPECT_EQ(
        receipt.outcomes,
        (QList<JunkCleanupOutcome>{
            {log.id, D::skipped, 0, QStringLiteral("Cleanup was cancelled before disk access became available.")}}));
    // No turn means no measurement either, so both figures stay unknown rather than zero.
    EXPECT_EQ(receipt.availableBytesBefore, std::nullopt);
    EXPECT_EQ(receipt.availableBytesAfter, std::nullopt);
    EXPECT_FALSE(measured);
    EXPECT_TRUE(JunkCleanFixture::exists(log.url));
    EXPECT_TRUE(fixture.coordinator.isOccupied()); // still ours: the cancelled run released nothing
    EXPECT_EQ(fixture.coordinator.waiterCount(), 0);
}

// Stands for Xcode's own cleaner; the first item it is given stops the clean.
class StoppingXcodeScanner final : public test::IdleXcodeScanner {
public:
    // Reports the item as deleted with a made-up 7 bytes and removes nothing. The stop takes
    // effect after this item, whose outcome must still be kept.
    JunkCleanupOutcome clean(const JunkCleanupItem& item, const RunningBundleIdentifierSnapshot&,
                             std::stop_token) const override
    {
        ++cleaned;
        stop->request_stop();
        return {item.id, D::deleted, 7, QStringLiteral("Removed by Xcode's cleaner.")};
    }

    // Not owned. It has to be set before the clean, because clean() uses it without a check.
    std::stop_source* stop = nullptr;
    mutable std::atomic<int> cleaned{0};
};

JunkCleanupItem xcodeFolder(const QString& id, JunkCleanupCategory category, const QString& url)
{
    JunkCleanupItem item;
    item.id = id;
    item.url = url;
    item.category = category;
    item.isDirectory = true;
    item.itemKind = JunkCleanupItemKind::directoryTree();
    return item;
}

TEST(JunkCleanupRun, CancelledOnTheFallbackRoadLeavesTheRestUnreached)
{
    JunkCleanFixture fixture;
    std::stop_source stop;
    auto xcode = std::make_shared<StoppingXcodeScanner>();
    xcode->stop = &stop;
    fixture.roots.includesXcodeJunk = true;
    // Hands out the scanner the test holds itself, so its counter can be read after the run.
    fixture.configuration.xcodeJunkScannerFactory = [xcode](const XcodeJunkScannerSetup&) { return xcode; };
    const QString folder = fixture.home.libraryPath(QStringLiteral("Developer/Xcode/DerivedData/App-abc"));
    const JunkCleanupItem derived = xcodeFolder(QStringLiteral("derived"), C::xcodeDerivedData, folder);
    const JunkCleanupItem archives = xcodeFolder(QStringLiteral("archives"), C::xcodeArchives, folder);
    // The last item would be answered with "Held back." if its turn came. Getting the cancellation
    // sentence instead shows that it was not even looked at.
    const QList<JunkCleanupItem> items{derived, archives, test::blockedItem(0, C::trash)};
    LogCapture capture;

    const JunkCleanupReceipt receipt = fixture.service().clean(items, {}, stop.get_token());

    EXPECT_EQ(xcode->cleaned, 1);
    EXPECT_EQ(receipt.outcomes,
              (QList<JunkCleanupOutcome>{
                  {derived.id, D::deleted, 7, QStringLiteral("Removed by Xcode's cleaner.")},
                  {archives.id, D::skipped, 0, notReached},
                  {items.at(2).id, D::skipped, 0, notReached},
              }));
    EXPECT_TRUE(receipt.completedAt.isValid());
    // A cancelled run still closes its timing entry and gives the turn back, just as a completed
    // one does.
    EXPECT_EQ(LogCapture::matching(QStringLiteral("Junk Cleanup Removal ended after")).size(), 1);
    EXPECT_FALSE(fixture.coordinator.isOccupied());
}

TEST(JunkCleanupRun, XcodeItemsWithoutTheXcodeScannerTakeTheFreshCheck)
{
    JunkCleanFixture fixture;
    // The folder really exists, so the skip is about its location and not about a missing file.
    const JunkCleanupItem derived =
        xcodeFolder(QStringLiteral("derived"), C::xcodeDerivedData,
                    fixture.home.addDirectory(QStringLiteral("Library/Developer/Xcode/DerivedData/App-abc")));

    const JunkCleanupReceipt receipt = fixture.service().clean({derived}, {});

    EXPECT_EQ(receipt.outcomes.constFirst(),
              (JunkCleanupOutcome{derived.id, D::skipped, 0,
                                  QStringLiteral("The file is no longer inside an approved junk location.")}));
    EXPECT_TRUE(JunkCleanFixture::exists(derived.url));
}

} // namespace
} // namespace corvane
