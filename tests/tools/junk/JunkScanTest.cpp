/*
 * Runs complete scans over a small temporary home and checks what comes out: the grouped result,
 * the progress reports, the log lines and the folders that were listed. SetUp provides old caches,
 * a log, a Trash item and one application, so that each phase of a full scan has something to
 * find. The tests then vary one thing at a time: an Xcode scanner, an owner, a candidate limit, a
 * hard link or a stop request. Configuration changes are made before service() is called, and the
 * recorded state is read after the scan has ended.
 */
#include "JunkServiceFixture.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/AppError.h"
#include "support/LogCapture.h"
#include "tools/junk/JunkCleanupOutcome.h"
#include "tools/junk/JunkCleanupScanProgress.h"
#include "tools/junk/JunkCleanupScanResult.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace corvane {
namespace {

using test::JunkServiceFixture;
using test::LogCapture;

// Stands in for the Xcode phase and records how it was used. The interface's methods are const, so
// the records are mutable; the tests share ownership with the factory in order to read them
// afterwards.
class FakeXcodeScanner final : public XcodeJunkScanning {
public:
    bool hasCoreSimulatorDirectory() const override { return true; }
    QList<XcodeSimulatorRuntimeRecord> prefetchRuntimes(std::stop_token stop) const override
    {
        ++prefetches;
        if (waitsForStop) {
            // Stands for a slow tool: only a stop ends it.
            std::mutex mutex;
            // The _any variant is needed here, as only it has a wait that takes a stop token.
            std::condition_variable_any woken;
            std::unique_lock lock(mutex);
            // The predicate never holds, so the wait returns only on a stop request. A scan that
            // waited for this listing without stopping it would hang.
            woken.wait(lock, stop, [] { return false; });
            sawStop = true;
            return {};
        }
        return {XcodeSimulatorRuntimeRecord{QStringLiteral("runtime-1")}};
    }
    // Keeps the list it was given. Afterwards an unset givenRuntimes tells that no list arrived,
    // which is different from an empty one.
    QList<JunkCleanupItem> scan(const RunningBundleIdentifierSnapshot&,
                                const std::optional<QList<XcodeSimulatorRuntimeRecord>>& runtimes,
                                std::stop_token) const override
    {
        givenRuntimes = runtimes;
        // The same item is returned twice under one id, so the caller has to drop the repeat.
        JunkCleanupItem item;
        item.id = QStringLiteral("xcode:derived");
        item.url = QStringLiteral("/Developer/Xcode/DerivedData/Project");
        item.category = JunkCleanupCategory::xcodeDerivedData;
        item.displayPath = item.url;
        item.logicalSize = 10;
        return {item, item};
    }
    JunkCleanupOutcome clean(const JunkCleanupItem& item, const RunningBundleIdentifierSnapshot&,
                             std::stop_token) const override
    {
        return {item.id, JunkCleanupOutcomeDisposition::skipped, 0, {}};
    }

    // A plain bool, read while the scan is running, so set it before the scan starts.
    bool waitsForStop = false;
    mutable std::atomic<int> prefetches{0};
    mutable std::atomic<bool> sawStop{false};
    mutable std::optional<QList<XcodeSimulatorRuntimeRecord>> givenRuntimes;
};

// Builds the content for the application's executable, which the full scan is expected to list
// under universalBinaries.
QByteArray universalFile()
{
    QByteArray bytes;
    for (const quint32 value : {0xCAFEBABEu, 2u, 0x01000007u, 3u, 100u, 100u, 14u, 0x0100000Cu, 0u, 200u, 100u, 14u}) {
        char buffer[4];
        // Each value is written big-endian whatever the host's byte order. Twelve values of 4
        // bytes give 48 bytes, and zeros then fill the file up to 300.
        qToBigEndian(value, buffer);
        bytes.append(buffer, 4);
    }
    bytes.resize(300, '\0');
    return bytes;
}

class JunkScanTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Taken once, so that the files added through addOld() all carry the same age.
        old = QDateTime::currentDateTimeUtc().addDays(-40);
        // Three files in one folder come back as a single folder group. Together they hold 3 ×
        // 4096 = 12288 bytes, more than the 8192 of the lone file below, which fixes the order the
        // tests expect.
        for (const char* name : {"a", "b", "c"})
            addOld(QStringLiteral("Library/Caches/com.example.app/") + QLatin1String(name), 4096);
        addOld(QStringLiteral("Library/Caches/com.example.other/only"), 8192);
        addOld(QStringLiteral("Library/Logs/Tool/old.log"), 4096);
        addOld(QStringLiteral(".Trash/trashed.bin"), 4096);
        // One application serves two phases: its French strings give the language item and its
        // executable the binary item.
        const QString notes =
            fixture.home.addApplication({QStringLiteral("Notes"), QStringLiteral("com.example.notes")});
        fixture.home.addFile(notes + QStringLiteral("/Contents/Resources/fr.lproj/Localizable.strings"), "bonjour");
        fixture.home.addFile(notes + QStringLiteral("/Contents/MacOS/Notes"), universalFile());
        fixture.configuration.clock = &clock;
    }

    // Sets the time last, because writing the content would make the file new again. Absolute
    // paths from fixture.root() are passed in as well.
    QString addOld(const QString& relative, qint64 size)
    {
        const QString path = fixture.home.addFile(relative, size, test::HomeFixture::Allocation::Real);
        fixture.home.setModificationTime(path, old);
        return path;
    }

    // Scans with a callback that collects every report. The list is not cleared in between, so a
    // second call in the same test adds to the reports of the first.
    JunkCleanupScanResult scan(const std::optional<QString>& onlyOwner = std::nullopt, std::stop_token stop = {})
    {
        return fixture.service().scan(
            onlyOwner,
            [this](const JunkCleanupScanProgress& report) {
                // Reports may arrive on another thread, so each access to the list takes this
                // lock.
                std::lock_guard lock(progressMutex);
                progress.append(report);
            },
            std::move(stop));
    }

    // Returns a copy, so the checks run without the lock. It must not be called while
    // progressMutex is held, as the mutex isn't recursive.
    QList<double> fractions()
    {
        std::lock_guard lock(progressMutex);
        QList<double> values;
        for (const JunkCleanupScanProgress& report : progress)
            values.append(report.fraction);
        return values;
    }

    static QStringList categoryNames(const JunkCleanupScanResult& result)
    {
        QStringList names;
        for (const JunkCleanupCategoryResult& category : result.categories)
            names.append(toString(category.category));
        return names;
    }

    JunkServiceFixture fixture;
    ManualClock clock; // the progress loop reports once, then waits for the scan to end
    QDateTime old;
    std::mutex progressMutex;
    QList<JunkCleanupScanProgress> progress;
};

TEST_F(JunkScanTest, FullScanReportsEveryPhaseAndOrdersTheResult)
{
    // Has to exist before the scan starts, or its lines would not be captured.
    LogCapture log;
    const JunkCleanupScanResult result = scan();

    EXPECT_EQ(
        categoryNames(result),
        (QStringList{QStringLiteral("applicationCaches"), QStringLiteral("oldLogs"), QStringLiteral("languageFiles"),
                     QStringLiteral("universalBinaries"), QStringLiteral("trash")}));
    const JunkCleanupCategoryResult& caches = result.categories.constFirst();
    ASSERT_EQ(caches.items.size(), 2);
    // Largest first: the folder group of three, then the single file.
    EXPECT_TRUE(caches.items[0].isFolderGroup);
    // The group stands for its three files and shows the folder's path, with the home shortened to
    // "~".
    EXPECT_EQ(caches.items[0].fileCount, 3);
    EXPECT_EQ(caches.items[0].displayPath, QStringLiteral("~/Library/Caches/com.example.app"));
    EXPECT_EQ(caches.items[1].displayName, QStringLiteral("only"));
    EXPECT_EQ(result.excludedRunningApplicationCount, 0);

    // Without an Xcode scanner the walk reaches 1.0, then the binaries 0.94, then 1.0.
    const QList<double> reported = fractions();
    // Keeps the start index given to mid() from going negative.
    ASSERT_GE(reported.size(), 3);
    EXPECT_EQ(reported.mid(reported.size() - 3), (QList<double>{1.0, 0.94, 1.0}));
    // Checks the walk's own reports only, since the drop from 1.0 to 0.94 after them is expected.
    // With five reports, index runs over 1 and 2 and leaves out the last two.
    for (qsizetype index = 1; index + 2 < reported.size(); ++index)
        EXPECT_LE(reported[index - 1], reported[index]);
    {
        std::lock_guard lock(progressMutex);
        EXPECT_EQ(progress.constLast().currentLocation, QStringLiteral("Preparing grouped cleanup review"));
        EXPECT_EQ(progress[progress.size() - 2].currentLocation, QStringLiteral("Universal application binaries"));
        // The running totals by category belong to the walk: its last report has them, the closing
        // report has none.
        EXPECT_TRUE(progress.constLast().cleanableBytesByCategory.isEmpty());
        EXPECT_FALSE(progress[progress.size() - 3].cleanableBytesByCategory.isEmpty());
        EXPECT_EQ(progress.constLast().inspectedItemCount, result.inspectedItemCount);
    }

    const QStringList summary = LogCapture::matching(QStringLiteral("scan complete inspected="));
    ASSERT_EQ(summary.size(), 1);
    // Six candidates: the folder group counts as one, then come the single cache file, the log,
    // the language file, the binary and the Trash item.
    EXPECT_TRUE(summary.constFirst().startsWith(
        QStringLiteral("scan complete inspected=%1 candidates=6 ").arg(result.inspectedItemCount)))
        << summary.constFirst().toStdString();
    EXPECT_TRUE(summary.constFirst().endsWith(QStringLiteral(" duplicateIdentities=0")));
    EXPECT_EQ(LogCapture::matching(QStringLiteral("Junk Cleanup Scan ended after")).size(), 1);
    // Each phase must close its interval exactly once. No Xcode phase is listed because this scan
    // has no Xcode scanner.
    for (const char* phase : {"Target Planning", "Later Target Planning", "Target Walk", "Language Scan",
                              "Universal Binary Scan", "Result Build"})
        EXPECT_EQ(LogCapture::matching(QStringLiteral("Junk Cleanup %1 ended after").arg(QLatin1String(phase))).size(),
                  1)
            << phase;
    EXPECT_TRUE(LogCapture::matching(QStringLiteral("[Error]")).isEmpty());
}

// Follows the prefetched runtimes into the Xcode phase, then repeats the scan with system runtimes
// switched off.
TEST_F(JunkScanTest, XcodePhaseGetsThePrefetchedRuntimesAndKeepsEachIdOnce)
{
    auto xcode = std::make_shared<FakeXcodeScanner>();
    fixture.roots.includesXcodeJunk = true;
    fixture.configuration.xcodeJunkScannerFactory = [xcode](const XcodeJunkScannerSetup&) { return xcode; };

    const JunkCleanupScanResult result = scan();
    const QList<double> reported = fractions();
    ASSERT_GE(reported.size(), 4);
    // With an Xcode phase to come, the walk ends at 0.9 instead of 1.0, and 0.97 is added after
    // the binaries, so the fractions no longer step back.
    EXPECT_EQ(reported.mid(reported.size() - 4), (QList<double>{0.9, 0.94, 0.97, 1.0}));
    EXPECT_EQ(xcode->prefetches.load(), 1);
    ASSERT_TRUE(xcode->givenRuntimes.has_value());
    EXPECT_EQ(xcode->givenRuntimes->size(), 1);
    ASSERT_EQ(categoryNames(result).constLast(), QStringLiteral("xcodeDerivedData"));
    // The fake returned two items with one id; one is left.
    EXPECT_EQ(result.categories.constLast().items.size(), 1);

    // Without system runtimes nothing is prefetched, and the phase gets an empty list.
    JunkServiceFixture other;
    auto second = std::make_shared<FakeXcodeScanner>();
    other.roots.includesXcodeJunk = true;
    other.roots.includesSystemSimulatorRuntimes = false;
    other.configuration.clock = &clock;
    other.configuration.xcodeJunkScannerFactory = [second](const XcodeJunkScannerSetup&) { return second; };
    other.service().scan(std::nullopt, {});
    EXPECT_EQ(second->prefetches.load(), 0);
    // Passes only if a list was handed over and is empty; an unset value would fail.
    EXPECT_EQ(second->givenRuntimes, QList<XcodeSimulatorRuntimeRecord>{});
}

// Limits the scan to one owner and shows that the other targets are not even opened.
TEST_F(JunkScanTest, OwnerScanPlansOnlyTargetsThatCanHoldTheOwner)
{
    auto xcode = std::make_shared<FakeXcodeScanner>();
    // Makes the prefetch block, so the scan can only finish properly by stopping it.
    xcode->waitsForStop = true;
    fixture.roots.includesXcodeJunk = true;
    fixture.configuration.xcodeJunkScannerFactory = [xcode](const XcodeJunkScannerSetup&) { return xcode; };

    const JunkCleanupScanResult result = scan(QStringLiteral("com.example.app"));
    EXPECT_EQ(categoryNames(result), QStringList{QStringLiteral("applicationCaches")});
    // The folder group of com.example.app; the file of com.example.other is gone although it lies
    // in the same shared cache.
    ASSERT_EQ(result.categories.constFirst().items.size(), 1);
    EXPECT_EQ(result.categories.constFirst().items.constFirst().ownerBundleIdentifier,
              QStringLiteral("com.example.app"));
    // An empty result could also come from filtering afterwards. A listing count of zero proves
    // the folder was never read.
    EXPECT_EQ(fixture.reader->listingCount(fixture.home.libraryPath(QStringLiteral("Logs"))), 0);
    EXPECT_EQ(fixture.reader->listingCount(fixture.home.path(QStringLiteral(".Trash"))), 0);
    EXPECT_EQ(fixture.reader->listingCount(fixture.home.applicationsPath()), 0); // no language or binary phase
    for (const double fraction : fractions()) {
        EXPECT_NE(fraction, 0.94);
        EXPECT_NE(fraction, 0.97);
    }
    // The runtime listing started for nothing is stopped before the scan returns.
    EXPECT_TRUE(xcode->sawStop.load());
    // The prefetch had begun, but the Xcode phase itself did not run.
    EXPECT_FALSE(xcode->givenRuntimes.has_value());
}

// Compares scans under three limits with one that isn't held to them. The Trash takes its share
// first, and the other phases get the room that is left.
TEST_F(JunkScanTest, LimitDropsLaterItemsButCountersStillAdd)
{
    for (const char* name : {"second.log", "third.log"})
        addOld(QStringLiteral("Library/Logs/Tool/") + QLatin1String(name), 4096);
    addOld(fixture.root(QStringLiteral("Library/Logs/System/system.log")), 4096);
    addOld(QStringLiteral(".Trash/bigger.bin"), 16384);
    // The yardstick for the limited scans: dropping candidates must not lower the number of
    // inspected items while the walks still run to the end.
    const qint64 inspectedWithoutLimit = scan().inspectedItemCount;

    struct Case {
        qint64 limit;
        QStringList categories;
        // Runs parallel to categories: with {2, 1, 2} there are two caches, one log and two Trash
        // items.
        QList<qsizetype> counts;
        bool walksExamineEverything; // a walk stops examining at the limit
    };
    const Case cases[] = {
        // The Trash while planning (2 items), then the walks' caches (2) and the first log of its output.
        {5, {QStringLiteral("applicationCaches"), QStringLiteral("oldLogs"), QStringLiteral("trash")}, {2, 1, 2}, true},
        // The Trash takes the room first; the first output fills what is left.
        {3, {QStringLiteral("applicationCaches"), QStringLiteral("trash")}, {1, 2}, true},
        // The Trash only has room for its largest item.
        {1, {QStringLiteral("trash")}, {1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit);
        // A new service for each limit, pointed at the first fixture's folders, so all of them
        // scan the same files without sharing any state.
        JunkServiceFixture limited;
        limited.configuration.clock = &clock;
        limited.configuration.maximumCandidateCount = c.limit;
        limited.roots.libraryURL = fixture.home.libraryPath();
        limited.roots.systemLogURLs = fixture.roots.systemLogURLs;
        limited.roots.applicationDirectoryURLs = fixture.roots.applicationDirectoryURLs;
        limited.configuration.homePath = fixture.home.homePath();
        const JunkCleanupScanResult result = limited.service().scan(std::nullopt, {});
        EXPECT_EQ(categoryNames(result), c.categories);
        QList<qsizetype> counts;
        for (const JunkCleanupCategoryResult& category : result.categories)
            counts.append(category.items.size());
        EXPECT_EQ(counts, c.counts);
        // At limit 1 the Trash item alone uses up the room, so the walks may stop early and the
        // count isn't comparable.
        if (c.walksExamineEverything) {
            EXPECT_EQ(result.inspectedItemCount, inspectedWithoutLimit);
        }
        // The Trash stays the last category in each case. Its 16384-byte file comes before the
        // 4096-byte one, so a tight limit drops the smaller item.
        EXPECT_EQ(result.categories.constLast().items.constFirst().displayName, QStringLiteral("bigger.bin"));
    }
}

// A hard link gives one file two names in two owners' folders. Counting both would promise its
// space twice.
TEST_F(JunkScanTest, SameFileReachedTwiceIsKeptOnce)
{
    LogCapture log;
    fixture.home.addHardLink(QStringLiteral("Library/Caches/com.example.zz/again"),
                             fixture.home.libraryPath(QStringLiteral("Caches/com.example.other/only")));
    const JunkCleanupScanResult result = scan();
    ASSERT_FALSE(result.categories.isEmpty());
    // The folder group and one entry for the linked file; without the check for identity there
    // would be three items.
    EXPECT_EQ(result.categories.constFirst().items.size(), 2);
    const QStringList summary = LogCapture::matching(QStringLiteral("scan complete"));
    ASSERT_EQ(summary.size(), 1);
    EXPECT_TRUE(summary.constFirst().endsWith(QStringLiteral(" duplicateIdentities=1")));
}

// Stops the scan from inside the walk and checks that it leaves through the exception with its log
// still in order.
TEST_F(JunkScanTest, CancelledScanThrowsAndEndsItsIntervalOnce)
{
    LogCapture log;
    std::stop_source stop;
    // The hook gets paths as encoded bytes, so the path to compare with is encoded the same way.
    const QByteArray cancelAt = QFile::encodeName(fixture.home.libraryPath(QStringLiteral("Caches/com.example.other")));
    // Fires just before this folder is listed, so the stop always comes at the same point in the
    // walk and needs no timing. The hook holds references to locals, which live until the scan is
    // over.
    fixture.reader->beforeListing = [&](const QByteArray& path) {
        if (path == cancelAt)
            stop.request_stop();
    };
    EXPECT_THROW(scan(std::nullopt, stop.get_token()), CancellationError);
    EXPECT_EQ(LogCapture::matching(QStringLiteral("Junk Cleanup Scan ended")).size(), 1);
    // A cancelled scan is not a failure: it logs no error, and no summary that would make it look
    // finished.
    EXPECT_TRUE(LogCapture::matching(QStringLiteral("[Error]")).isEmpty());
    EXPECT_TRUE(LogCapture::matching(QStringLiteral("scan complete")).isEmpty());
}

} // namespace
} // namespace corvane
