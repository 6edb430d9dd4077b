/*
 * Drives the view model through scans, loads, ticks and removals against a scripted store, trash
 * and scanner, so that each test decides what they answer and when. A test typically fills the
 * store, ends a scan with a chosen event and then reads what the model lists; that scan is needed
 * because a new model does not read the store, even on reload. Results come back from worker
 * threads through the event loop, so tests either poll with waitUntil or drain the pool and then
 * process events. Gates hold a load or a removal halfway while the test changes the model.
 */
#include "tools/largefiles/LargeOldFilesViewModel.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "storage/FileInventoryStore.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/largefiles/InventoryFileKind.h"
#include "tools/largefiles/LargeOldFileTrashServicing.h"
#include "tools/largefiles/LargeOldRecords.h"
#include "tools/largefiles/LargeOldScriptedStore.h"
#include "tools/largefiles/PersonalScanRecord.h"
#include "tools/scanning/FakeScanService.h"
#include "tools/scanning/ScanIssue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace corvane {
namespace {

using State = LargeOldFilesViewModel::State;
using test::curated;
using test::ScriptedInventoryStore;
using test::ScriptedTrashService;
using test::sessionOf;

// The names give the part each session plays in OffersOnlyFinishedSessionsHoldingTheToolsRecords.
// Another test uses limitedSessionID again with the default status.
const QUuid scanningSessionID{0xa0000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
const QUuid otherCategorySessionID{0xa0000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
const QUuid limitedSessionID{0xa0000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
const QUuid completedSessionID{0xa0000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4};

// Begins with one session that holds the single record "a". Store, trash and scanner are shared
// with the model, so a test can change their answers after the model is built.
class LargeOldFilesViewModelTest : public testing::Test {
protected:
    LargeOldFilesViewModelTest()
    {
        store->setSessions({sessionOf(completedSessionID)});
        store->setRecords(completedSessionID, {curated(QStringLiteral("a"), completedSessionID)});
        LargeOldFilesEnvironment environment;
        // The root is noted when the service is made, so scannedRoots counts the scans the model
        // accepted, including one that is still waiting for its turn.
        environment.makeScanService = [this](const AuthorizedScanRoot& root, const QList<AuthorizedScanRoot>&,
                                             const std::shared_ptr<FileInventoryStore>&) {
            scannedRoots.append(root);
            return scanner;
        };
        environment.diskWork = &diskWork;
        model = std::make_unique<LargeOldFilesViewModel>(
            store, [] { return test::fixedNow; }, trash, std::move(environment));
    }

    ~LargeOldFilesViewModelTest() override
    {
        // The model goes first; whatever turn its scan held comes back afterwards.
        model.reset();
        // Checks waiters as well as the holder: a scan dropped while in line must not leave its
        // place behind. The coordinator is a member and has to be idle before it is destroyed.
        EXPECT_TRUE(test::waitUntil([&] { return !diskWork.isOccupied() && diskWork.waiterCount() == 0; }));
    }

    // Passes its own root and no extra ones, which is why the fixture's environment can leave
    // paths and system unset.
    void startScan()
    {
        model->startPersonalScan(
            AuthorizedScanRoot{personalFilesRootID, personalFilesRootDisplayName(), {}, false, test::fixedNow}, {});
    }

    // Starts a scan, waits until it reads its stream, and ends it with `closing`.
    void scanEndingWith(ScanEvent closing)
    {
        // Read before the start, so the wait below ends with this scan and not with an earlier one
        // in the same test.
        const int before = scanner->scans;
        startScan();
        ASSERT_TRUE(test::waitUntil([&] { return scanner->scans == before + 1; }));
        ASSERT_TRUE(scanner->send(std::move(closing)));
        scanner->close();
        // The turn is awaited along with the flag. A next scan started while the turn was still
        // held would begin by waiting in line.
        ASSERT_TRUE(test::waitUntil([&] { return !model->isScanningPersonalFiles() && !diskWork.isOccupied(); }));
    }

    // The usual way to fill the page, since the end of a completed scan makes the model load
    // sessions and records from the store.
    void scanCompleted() { scanEndingWith(ScanEvent::completed(ScanResult{{}, test::fixedNow})); }

    QStringList recordIDs() const { return test::idsOf(model->records()); }

    std::shared_ptr<ScriptedInventoryStore> store = std::make_shared<ScriptedInventoryStore>();
    std::shared_ptr<ScriptedTrashService> trash = std::make_shared<ScriptedTrashService>();
    std::shared_ptr<test::FakeScanService> scanner = std::make_shared<test::FakeScanService>();
    QList<AuthorizedScanRoot> scannedRoots;
    DiskWorkCoordinator diskWork;
    // Declared after the coordinator and the fakes it uses.
    std::unique_ptr<LargeOldFilesViewModel> model;
};

TEST_F(LargeOldFilesViewModelTest, ANewModelShowsTheIdlePageAndAsksTheStoreNothing)
{
    model->reload();
    // That nothing happened can be checked only once anything queued has run: first the pool's
    // work, then the results it posted to this thread.
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(model->state(), State::emptyInventory);
    EXPECT_EQ(store->reads(), 0);
    EXPECT_TRUE(model->records().isEmpty());
}

TEST_F(LargeOldFilesViewModelTest, OffersOnlyFinishedSessionsHoldingTheToolsRecords)
{
    // Records with another tool's category. "x" is the sole record of its session, while "y"
    // shares a session with "c", so the first tests which sessions are offered and the second
    // which records are shown.
    FileInventoryRecord xcode = curated(QStringLiteral("x"), otherCategorySessionID);
    xcode.category = QStringLiteral("Xcode");
    FileInventoryRecord otherInCompleted = curated(QStringLiteral("y"), completedSessionID);
    otherInCompleted.category = QStringLiteral("Package Managers");
    store->setSessions({sessionOf(scanningSessionID, InventoryScanStatus::scanning), sessionOf(otherCategorySessionID),
                        sessionOf(limitedSessionID, InventoryScanStatus::limited), sessionOf(completedSessionID)});
    store->setRecords(scanningSessionID, {curated(QStringLiteral("s"), scanningSessionID)});
    store->setRecords(otherCategorySessionID, {xcode});
    store->setRecords(limitedSessionID,
                      {curated(QStringLiteral("b"), limitedSessionID), curated(QStringLiteral("a"), limitedSessionID)});
    store->setRecords(completedSessionID, {otherInCompleted, curated(QStringLiteral("c"), completedSessionID)});

    scanCompleted();

    QList<QUuid> offered;
    for (const InventoryScanSession& session : model->sessions())
        offered.append(session.id);
    // Of four sessions two remain: the first is still scanning and the second has no record of
    // this tool. A limited scan counts as finished. The order is the store's, and the first one
    // offered is selected.
    EXPECT_EQ(offered, (QList<QUuid>{limitedSessionID, completedSessionID}));
    EXPECT_EQ(model->selectedSessionID(), limitedSessionID);
    EXPECT_EQ(recordIDs(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
    EXPECT_EQ(model->state(), State::loaded);

    // A chosen session still offered stays chosen, and only the tool's records are shown.
    model->setSelectedSessionID(completedSessionID);
    model->reload();
    // "y" is in the same session but belongs to Package Managers, so "c" stands alone.
    ASSERT_TRUE(test::waitUntil([&] { return recordIDs() == QStringList{QStringLiteral("c")}; }));

    // One no longer offered gives way to the first.
    model->setSelectedSessionID(otherCategorySessionID);
    model->reload();
    ASSERT_TRUE(test::waitUntil([&] { return model->selectedSessionID() == limitedSessionID; }));
    EXPECT_EQ(recordIDs(), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));

    // A session holding only other categories is loaded, empty.
    ASSERT_TRUE(test::finishesThroughEventLoop(model->loadRecords(otherCategorySessionID)));
    EXPECT_EQ(model->state(), State::loaded);
    EXPECT_EQ(model->selectedSessionID(), otherCategorySessionID);
    EXPECT_TRUE(model->records().isEmpty());
}

TEST_F(LargeOldFilesViewModelTest, EachClosingEventEndsTheScanWithItsSentence)
{
    struct Case {
        const char* name;
        // Builds the event when its case runs, so that it can be moved into the scan.
        std::function<ScanEvent()> closing;
        QString message;
        State state; // loaded when the store was read
    };
    const QList<Case> cases = {
        {"completed",
         [] {
             return ScanEvent::completed(ScanResult{{}, test::fixedNow});
         },
         QStringLiteral("Personal folders scanned."), State::loaded},
        {"limited",
         [] {
             // Of the two sentences given, the model is expected to show the first.
             return ScanEvent::completedLimited(ScanResult{{}, test::fixedNow},
                                                {QStringLiteral("Some protected or unavailable files could not be "
                                                                "inspected"),
                                                 QStringLiteral("second")});
         },
         QStringLiteral("Some protected or unavailable files could not be inspected"), State::loaded},
        {"limited without places",
         [] {
             // With no sentence to quote, the model falls back to a general one.
             return ScanEvent::completedLimited(ScanResult{{}, test::fixedNow}, {});
         },
         QStringLiteral("The scan completed with limited access."), State::loaded},
        {"cancelled", [] { return ScanEvent::cancelled(std::nullopt); }, QStringLiteral("Scan cancelled."),
         State::loaded},
        {"failed", [] { return ScanEvent::failed(ScanIssue(QStringLiteral("The folder is gone.")), std::nullopt); },
         QStringLiteral("The folder is gone."), State::emptyInventory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, so that the state begins at emptyInventory. Only then does
        // the failed case show that the page was left as it was. The previous scan has given its
        // turn back by now, as scanEndingWith waits for that.
        model = std::make_unique<LargeOldFilesViewModel>(
            store, [] { return test::fixedNow; }, trash,
            LargeOldFilesEnvironment{[this](auto&&...) { return scanner; }, &diskWork, std::nullopt, std::nullopt});
        const int readsBefore = store->reads();
        // Whoever sees the scan end finds its sentence already there.
        std::optional<QString> messageAtEnd;
        // Catches the message at the moment of the signal. Reading it after the scan would not
        // show whether it was set before or after the flag changed.
        QObject::connect(model.get(), &LargeOldFilesViewModel::isScanningPersonalFilesChanged, [&] {
            // Starting a scan changes the flag too, and that change is passed over.
            if (!model->isScanningPersonalFiles())
                messageAtEnd = model->personalScanMessage();
        });

        scanEndingWith(c.closing());

        EXPECT_EQ(messageAtEnd, c.message);
        EXPECT_EQ(model->personalScanMessage(), c.message);
        EXPECT_FALSE(model->personalScanProgress().has_value());
        ASSERT_TRUE(test::waitUntil([&] { return model->state() == c.state; }));
        // A failed scan must not read the store, while a cancelled one does, as it may have left
        // earlier sessions to show.
        EXPECT_EQ(store->reads() > readsBefore, c.state == State::loaded);
        // Only a failure is told over the page the scan started from, until it is read.
        const bool failed = QLatin1String(c.name) == QLatin1String("failed");
        EXPECT_EQ(model->personalScanFailure(), failed ? c.message : QString());
        // Dismissing clears the failure alone; the scan's message stays.
        model->dismissPersonalScanFailure();
        EXPECT_TRUE(model->personalScanFailure().isEmpty());
        EXPECT_EQ(model->personalScanMessage(), c.message);
    }
}

TEST_F(LargeOldFilesViewModelTest, ACloudOnlyRecordIsNeverTickedAndATickWhoseRecordWentToTheCloudIsDropped)
{
    const QString cloud = QStringLiteral("cloud");
    // "a" and "d" are on the disk and "c" is in the cloud. The steps below try each way of
    // ticking, and "c" must be refused by all of them.
    store->setRecords(completedSessionID,
                      {curated(QStringLiteral("a"), completedSessionID),
                       curated(QStringLiteral("c"), completedSessionID, 60'000'000, 60'000'000, cloud),
                       curated(QStringLiteral("d"), completedSessionID)});
    scanCompleted();
    const QSet<QString> none;

    model->toggleSelection(QStringLiteral("c"));
    EXPECT_EQ(model->selectedRecordIDs(), none);
    model->setSelection(model->records(), true);
    EXPECT_EQ(model->selectedRecordIDs(), (QSet<QString>{QStringLiteral("a"), QStringLiteral("d")}));
    model->setSelectedRecordIDs({QStringLiteral("c"), QStringLiteral("d")});
    EXPECT_EQ(model->selectedRecordIDs(), QSet<QString>{QStringLiteral("d")});
    // Cleared first, so that the two ticks found next come from selectAll and not from the step
    // before.
    model->setSelectedRecordIDs({});
    model->selectAll();
    EXPECT_EQ(model->selectedRecordIDs(), (QSet<QString>{QStringLiteral("a"), QStringLiteral("d")}));
    EXPECT_EQ(test::idsOf(model->selectedRecords()), (QStringList{QStringLiteral("a"), QStringLiteral("d")}));
    EXPECT_EQ(model->derivedRecords().cloudOnlyCount, 1);

    // The same three records, but "d" has moved to the cloud since it was ticked. The reload must
    // drop its tick, keep that of "a", and count two cloud-only records.
    store->setRecords(completedSessionID,
                      {curated(QStringLiteral("a"), completedSessionID),
                       curated(QStringLiteral("c"), completedSessionID, 60'000'000, 60'000'000, cloud),
                       curated(QStringLiteral("d"), completedSessionID, 60'000'000, 60'000'000, cloud)});
    model->reload();
    ASSERT_TRUE(test::waitUntil([&] { return model->selectedRecordIDs() == QSet<QString>{QStringLiteral("a")}; }));
    EXPECT_EQ(model->derivedRecords().cloudOnlyCount, 2);
}

// A tick moves the list only when it shows the ticked records; otherwise the thousands of
// records shown are not sorted and sectioned again for every tick.
TEST_F(LargeOldFilesViewModelTest, TicksDeriveTheListAgainOnlyWhenItShowsTheTickedRecords)
{
    // "a" has 90 MB and "b" the default 60 MB, so every sum below tells which of them are ticked.
    store->setRecords(completedSessionID,
                      {curated(QStringLiteral("a"), completedSessionID, 90'000'000, 90'000'000),
                       curated(QStringLiteral("b"), completedSessionID)});
    scanCompleted();
    // Select all ticks what the list shows: only the one ticked file under the ticked files' filter.
    struct Case {
        LargeOldFilesFilter filter;
        int derivations;
        qint64 bytesOfAll;
        qint64 bytesWithoutA;
    };
    // Under all(), four changes of the ticks derive nothing: 150 MB with both ticked, 60 MB once
    // "a" is unticked. Under selected(), each change derives the list once, and as it shows just
    // "a", selecting all gives 90 MB and unticking "a" leaves 0.
    const std::array<Case, 2> cases{{
        {LargeOldFilesFilter::all(), 0, 150'000'000, 60'000'000},
        {LargeOldFilesFilter::selected(), 1, 90'000'000, 0},
    }};
    for (const auto& [filter, derivations, bytesOfAll, bytesWithoutA] : cases) {
        SCOPED_TRACE(filter.id().toStdString());
        model->setActiveFilter(filter);
        model->setSelectedRecordIDs({});
        EXPECT_EQ(model->selectedBytes(), 0);
        // Created after the filter and the ticks are reset, as those steps may derive the list
        // themselves and must not be counted.
        const QSignalSpy derived(model.get(), &LargeOldFilesViewModel::derivedRecordsChanged);
        model->toggleSelection(QStringLiteral("a"));
        EXPECT_EQ(derived.count(), derivations);
        EXPECT_EQ(model->selectedBytes(), 90'000'000);
        model->selectAll();
        EXPECT_EQ(derived.count(), 2 * derivations);
        EXPECT_EQ(model->selectedBytes(), bytesOfAll);
        // The first record is "a", in the order the store was given.
        model->setSelection({model->records().constFirst()}, false);
        EXPECT_EQ(derived.count(), 3 * derivations);
        EXPECT_EQ(model->selectedBytes(), bytesWithoutA);
        model->setSelectedRecordIDs({QStringLiteral("b")});
        // Swapping the whole set of ticks counts as one change, so the fourth step adds a single
        // derivation.
        EXPECT_EQ(derived.count(), 4 * derivations);
        EXPECT_EQ(test::idsOf(model->derivedRecords().records),
                  filter == LargeOldFilesFilter::all() ? (QStringList{QStringLiteral("a"), QStringLiteral("b")})
                                                       : QStringList{QStringLiteral("b")});
    }
}

// The list is worked out with the records on the loading worker; a query changed meanwhile is
// the one the loaded page shows.
TEST_F(LargeOldFilesViewModelTest, TheLoadedListFollowsTheQueryAsItIsWhenTheRecordsArrive)
{
    store->setRecords(completedSessionID,
                      {curated(QStringLiteral("a"), completedSessionID, 90'000'000, 90'000'000),
                       curated(QStringLiteral("b"), completedSessionID)});
    scanCompleted();
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    const LargeOldFilesFilter all = LargeOldFilesFilter::all();
    const LargeOldFilesFilter ticked = LargeOldFilesFilter::selected();
    struct Case {
        const char* meanwhile;
        LargeOldFilesFilter filter; // before the load, "a" ticked
        std::function<void()> change;
        QStringList listed;
        qint64 bytes;
    };
    // "a" is ticked before each load. A search for "b" leaves 60 MB, and switching to the ticked
    // files leaves "a" with 90 MB. Ticking "b" instead does not alter the full list, but ticking
    // both under the ticked filter brings it to 150 MB.
    const std::array<Case, 5> cases{{
        {"nothing", all, [] {}, {a, b}, 150'000'000},
        {"the search", all, [&] { model->setSearchText(b); }, {b}, 60'000'000},
        {"the filter", all, [&] { model->setActiveFilter(ticked); }, {a}, 90'000'000},
        {"the ticks of another filter", all, [&] { model->setSelectedRecordIDs({b}); }, {a, b}, 150'000'000},
        {"the ticks listed",
         ticked,
         [&] {
             model->setSelectedRecordIDs({a, b});
         },
         {a, b},
         150'000'000},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        // The model is kept from case to case, so search, filter and ticks are set back before
        // each load.
        model->setSearchText({});
        model->setActiveFilter(c.filter);
        model->setSelectedRecordIDs({a});
        test::Gate gate;
        store->holdsRecords = &gate;
        // The count grows over the cases, so the wait compares it with its value before this load
        // and not with zero.
        const int held = store->recordsHeld;
        model->reload();
        // Once a read is held, the load has begun with the old query. The change that follows
        // therefore falls between its start and the arrival of its result.
        ASSERT_TRUE(test::waitUntil([&] { return store->recordsHeld > held; }));
        c.change();
        gate.open();
        // Opening the gate only lets the worker go on. The pool must finish and the event loop
        // must deliver before the list can be read.
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
        // The gate lives for one pass of the loop, so the store must not keep its address.
        store->holdsRecords = nullptr;
        EXPECT_EQ(test::idsOf(model->derivedRecords().records), c.listed);
        EXPECT_EQ(model->derivedRecords().allocatedBytes, c.bytes);
    }
}

TEST_F(LargeOldFilesViewModelTest, KindTotalsAndTicksOutliveWhatTheQueryHides)
{
    // Logical and allocated sizes differ in each record, and not in the same direction, so each
    // total below shows which size it was added up from.
    FileInventoryRecord big = curated(QStringLiteral("big"), completedSessionID, 3'000'000'000, 2'000'000'000);
    big.contentType = QStringLiteral("org.matroska.mkv");
    FileInventoryRecord small = curated(QStringLiteral("small"), completedSessionID, 100'000'000, 150'000'000);
    small.contentType = QStringLiteral("org.matroska.mkv");
    FileInventoryRecord song = curated(QStringLiteral("song"), completedSessionID, 70'000'000, 60'000'000);
    song.contentType = QStringLiteral("public.mp3");
    store->setRecords(completedSessionID, {big, small, song});
    scanCompleted();
    model->toggleSelection(QStringLiteral("small"));

    model->setMinimumSize(LargeFileMinimum::oneGB);
    EXPECT_EQ(test::idsOf(model->derivedRecords().records), QStringList{QStringLiteral("big")});
    // No record matches "z", so the list and its byte counts become empty. The totals that follow
    // must not shrink with it.
    model->setSearchText(QStringLiteral("z"));
    EXPECT_TRUE(model->derivedRecords().records.isEmpty());
    EXPECT_EQ(model->derivedRecords().logicalBytes, 0);

    // Kind totals take the larger size of each record: 3,000,000,000 for "big" and 150,000,000 for
    // "small", where the allocated size is the larger. Neither search nor minimum size affects
    // them.
    EXPECT_EQ(model->kindTotals(InventoryFileKind::imagesAndVideo),
              (LargeOldFilesViewModel::KindTotals{2, qint64(3'000'000'000) + 150'000'000}));
    EXPECT_EQ(model->kindTotals(InventoryFileKind::audio), (LargeOldFilesViewModel::KindTotals{1, 70'000'000}));
    EXPECT_EQ(test::idsOf(model->selectedRecords()), QStringList{QStringLiteral("small")});
    // The tick on "small" survives although the list hides the file, and it still counts with its
    // allocated size.
    EXPECT_EQ(model->selectedBytes(), 150'000'000);

    model->setSearchText(QString());
    model->setMinimumSize(LargeFileMinimum::any);
    // The list adds up allocated sizes, so "big" counts with 2,000,000,000 here and not with the
    // 3,000,000,000 of its kind total.
    EXPECT_EQ(model->derivedRecords().allocatedBytes, qint64(2'000'000'000) + 150'000'000 + 60'000'000);
}

TEST_F(LargeOldFilesViewModelTest, ARemovalCountsTheLargerSizesAndTellsTheBytesBeforeTheCount)
{
    // The sizes are logical, then allocated. Allocated they add up to 300 + 200 + 50 = 550; by the
    // larger of each pair they are 300, 500 and 50.
    store->setRecords(completedSessionID,
                      {curated(QStringLiteral("a"), completedSessionID, 100, 300),
                       curated(QStringLiteral("b"), completedSessionID, 500, 200),
                       curated(QStringLiteral("c"), completedSessionID, 50, 50)});
    scanCompleted();
    model->setSelection(model->records(), true);
    EXPECT_EQ(model->selectedBytes(), 550);
    // The trash reports 500 bytes of its own. The model is expected to tell 300 + 500 = 800
    // instead, from the larger sizes of the two records removed.
    trash->outcome = {{QStringLiteral("a"), QStringLiteral("b")},
                      500,
                      {QStringLiteral("c: file changed after the scan; rescan first")}};
    QStringList announced;
    qint64 bytesWhenCounted = -1;
    QObject::connect(model.get(), &LargeOldFilesViewModel::lastRemovedBytesChanged,
                     [&] { announced.append(QStringLiteral("bytes")); });
    // Whoever reacts to the count reads the bytes at that moment, so the bytes have to be set
    // first. Announced the other way round, the count would appear with the bytes of the previous
    // removal.
    QObject::connect(model.get(), &LargeOldFilesViewModel::lastRemovedCountChanged, [&] {
        announced.append(QStringLiteral("count"));
        bytesWhenCounted = model->lastRemovedBytes();
    });

    ASSERT_TRUE(test::finishesThroughEventLoop(model->moveSelectedToTrash({}, false)));

    EXPECT_EQ(announced, (QStringList{QStringLiteral("bytes"), QStringLiteral("count")}));
    EXPECT_EQ(bytesWhenCounted, 800);
    EXPECT_EQ(model->lastRemovedCount(), 2);
    EXPECT_EQ(model->lastRemovalFailureCount(), 1);
    EXPECT_FALSE(model->lastRemovalWasPermanent());
    EXPECT_FALSE(model->isMovingToTrash());
    EXPECT_EQ(model->trashMessage(),
              QStringLiteral("Moved 2 files to the Trash. 1 couldn’t be removed:\n"
                             "c: file changed after the scan; rescan first"));
    // The file that could not be removed stays in the list and stays ticked.
    EXPECT_EQ(recordIDs(), QStringList{QStringLiteral("c")});
    EXPECT_EQ(model->selectedRecordIDs(), QSet<QString>{QStringLiteral("c")});
    // The kind control counts what is left.
    EXPECT_EQ(model->kindTotals(InventoryFileKind::other), (LargeOldFilesViewModel::KindTotals{1, 50}));
    EXPECT_EQ(model->removalSerial(), 1u);
    // All three records went to the trash in one call, in the order of the list.
    ASSERT_EQ(trash->handed.size(), 1);
    EXPECT_EQ(test::idsOf(trash->handed[0]),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));

    // Puts message, bytes, count and failures back to their starting values together.
    model->dismissRemovalResult();
    EXPECT_FALSE(model->trashMessage().has_value());
    EXPECT_EQ(model->lastRemovedBytes(), 0);
    EXPECT_EQ(model->lastRemovedCount(), 0);
    EXPECT_EQ(model->lastRemovalFailureCount(), 0);

    // Nothing ticked: nothing is asked.
    model->setSelectedRecordIDs({});
    // The future is finished even though there is nothing to do, and the trash is not called a
    // second time.
    ASSERT_TRUE(test::finishesThroughEventLoop(model->moveSelectedToTrash({}, true)));
    EXPECT_EQ(trash->handed.size(), 1);
}

TEST_F(LargeOldFilesViewModelTest, ASecondRemovalWhileOneRunsIsIgnored)
{
    scanCompleted();
    model->toggleSelection(QStringLiteral("a"));
    test::Gate gate;
    // Holds the first removal inside the trash service, so that the second call surely comes while
    // it is running.
    trash->holds = &gate;
    trash->outcome.removedIDs = {QStringLiteral("a")};

    const QFuture<void> first = model->moveSelectedToTrash({}, true);
    EXPECT_TRUE(model->isMovingToTrash());
    // The ignored call returns a future that is already finished and not the running one, so a
    // caller does not wait for the first removal.
    EXPECT_TRUE(model->moveSelectedToTrash({}, true).isFinished());
    gate.open();

    ASSERT_TRUE(test::finishesThroughEventLoop(first));
    EXPECT_EQ(trash->handed.size(), 1);
    // The permanent removal is worded "Deleted" where the other says "Moved to the Trash".
    EXPECT_EQ(model->trashMessage(), QStringLiteral("Deleted 1 file."));
    EXPECT_TRUE(model->lastRemovalWasPermanent());
}

// What stays after a removal is worked out on its worker from the records and query of its
// start; whatever changed meanwhile is what the list shows at its end.
TEST_F(LargeOldFilesViewModelTest, TheListAfterARemovalFollowsWhatChangedWhileItRan)
{
    const QString a = QStringLiteral("a");
    const QString b = QStringLiteral("b");
    const QString c = QStringLiteral("c");
    const LargeOldFilesFilter all = LargeOldFilesFilter::all();
    const LargeOldFilesFilter ticked = LargeOldFilesFilter::selected();
    struct Case {
        const char* meanwhile;
        LargeOldFilesFilter filter;
        std::function<void()> change;
        QStringList listed;
        qint64 bytes;
        // What the removal says it freed, of the records loaded: after the first case, "a" is
        // gone from its session, whose later loads leave it out.
        qint64 removedBytes;
    };
    // Removing "a" leaves "b" and "c" with 60 MB each, 120 MB in all. Under the ticked filter only
    // "b" is left, unless "c" is ticked while the removal runs. A search for "c", or a reload that
    // finds "c" alone, leaves 60 MB.
    const std::array<Case, 5> cases{{
        {"nothing", all, [] {}, {b, c}, 120'000'000, 90'000'000},
        {"nothing, the ticked files listed", ticked, [] {}, {b}, 60'000'000, 0},
        {"the search", all, [&] { model->setSearchText(c); }, {c}, 60'000'000, 0},
        {"a tick of a listed file", ticked, [&] { model->toggleSelection(c); }, {b, c}, 120'000'000, 0},
        {"the records",
         all,
         [&] {
             // Replaces the records the removal started from. Its result must not bring "b" back
             // into the list.
             store->setRecords(completedSessionID, {curated(c, completedSessionID)});
             model->reload();
             ASSERT_TRUE(test::waitUntil([&] { return model->records().size() == 1; }));
         },
         {c},
         60'000'000,
         0},
    }};
    for (const Case& one : cases) {
        SCOPED_TRACE(one.meanwhile);
        // Every case puts "a" back into the store, but from the second case on the model leaves it
        // out, as it was removed from this session in the first.
        store->setRecords(completedSessionID,
                          {curated(a, completedSessionID, 90'000'000, 90'000'000), curated(b, completedSessionID),
                           curated(c, completedSessionID)});
        scanCompleted();
        model->setSearchText({});
        model->setActiveFilter(one.filter);
        // "b" is ticked too, so that the later cases still have something to hand over when "a" is
        // no longer loaded. With no tick at all, the removal would not run.
        model->setSelectedRecordIDs({a, b});
        test::Gate gate;
        trash->holds = &gate;
        trash->outcome.removedIDs = {a};
        const QFuture<void> removal = model->moveSelectedToTrash({}, false);
        // Runs on the test's thread while the gate keeps the removal from finishing.
        one.change();
        gate.open();
        ASSERT_TRUE(test::finishesThroughEventLoop(removal));
        // The gate ends with this pass of the loop, and the trash must not hold on to it.
        trash->holds = nullptr;
        EXPECT_EQ(test::idsOf(model->derivedRecords().records), one.listed);
        EXPECT_EQ(model->derivedRecords().allocatedBytes, one.bytes);
        EXPECT_EQ(model->lastRemovedBytes(), one.removedBytes);
        // The tick goes with its file, even where the ticks or the records were changed during the
        // removal.
        EXPECT_FALSE(model->selectedRecordIDs().contains(a));
        model->dismissRemovalResult();
    }
}

// The store keeps the records of removed files; the session's later loads must not offer them.
TEST_F(LargeOldFilesViewModelTest, RemovedRecordsStayOutOfTheirSessionButNotOutOfANewScan)
{
    // Not one of the sessions the model has seen, so no removal is tied to it.
    const QUuid newerSessionID{0xb0000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    store->setRecords(completedSessionID,
                      {curated(QStringLiteral("a"), completedSessionID, 90'000'000, 90'000'000),
                       curated(QStringLiteral("b"), completedSessionID)});
    scanCompleted();
    model->toggleSelection(QStringLiteral("a"));
    trash->outcome.removedIDs = {QStringLiteral("a")};
    ASSERT_TRUE(test::finishesThroughEventLoop(model->moveSelectedToTrash({}, false)));
    ASSERT_EQ(recordIDs(), QStringList{QStringLiteral("b")});
    EXPECT_EQ(model->lastRemovedBytes(), 90'000'000);

    // The store still returns "a" for this session. The load is run to its end before the check,
    // because the list was already right and polling would stop at once.
    model->reload();
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(recordIDs(), QStringList{QStringLiteral("b")});

    // The file, put back, is found again by a newer scan, whose session lists it.
    store->setSessions({sessionOf(newerSessionID), sessionOf(completedSessionID)});
    store->setRecords(newerSessionID,
                      {curated(QStringLiteral("a"), newerSessionID), curated(QStringLiteral("b"), newerSessionID)});
    scanCompleted();
    EXPECT_EQ(model->selectedSessionID(), newerSessionID);
    // "a" has the same id in both sessions. It is listed here because a removal counts for the
    // session it was made in, not for the id everywhere.
    EXPECT_EQ(recordIDs(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    // A session whose every record of the tool was removed is no longer offered.
    store->setRecords(completedSessionID, {curated(QStringLiteral("a"), completedSessionID)});
    model->reload();
    ASSERT_TRUE(test::waitUntil([&] { return model->sessions().size() == 1; }));
    EXPECT_EQ(model->sessions().first().id, newerSessionID);
}

TEST_F(LargeOldFilesViewModelTest, StoppingShowsTheIdlePageAndGivesTheTurnBack)
{
    startScan();
    // Wait until the stream is being read. Before that, the scan might still be getting its turn.
    ASSERT_TRUE(test::waitUntil([&] { return scanner->scans == 1; }));
    ASSERT_TRUE(diskWork.isOccupied());
    // Shows that the scan is under way and its events reach the model, so there is progress for
    // the stop to clear.
    ASSERT_TRUE(scanner->send(ScanEvent::progress(ScanProgress{0.5, QStringLiteral("Scanning Movies"), {}, 3})));
    ASSERT_TRUE(test::waitUntil([&] {
        return model->personalScanProgress()
            && model->personalScanProgress()->currentCategory == QStringLiteral("Scanning Movies");
    }));

    // Stopped while the next event is awaited.
    model->stopPersonalScan();

    // Checked without waiting: the page must be idle as soon as stopPersonalScan returns. Stopping
    // leaves no message, unlike a scan that ends with a cancelled event.
    EXPECT_FALSE(model->isScanningPersonalFiles());
    EXPECT_FALSE(model->personalScanProgress().has_value());
    EXPECT_FALSE(model->personalScanMessage().has_value());
    EXPECT_EQ(model->state(), State::emptyInventory);
    // The turn comes back a little later, once the scan has let go of it, and the scanner must
    // have been told to cancel exactly once.
    ASSERT_TRUE(test::waitUntil([&] { return !diskWork.isOccupied() && scanner->cancels == 1; }));
    // What the stopped scan still says changes nothing.
    scanner->send(ScanEvent::completed(ScanResult{{}, test::fixedNow}));
    // Gives a late event the chance to arrive before its absence is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(model->personalScanMessage().has_value());
    EXPECT_EQ(model->state(), State::emptyInventory);
}

TEST_F(LargeOldFilesViewModelTest, StoppingWhileWaitingForTheTurnLeavesTheLine)
{
    // The test takes the only turn itself, so the scan has to queue behind it.
    std::optional<DiskWorkTurn> held = diskWork.tryAcquire();
    ASSERT_TRUE(held.has_value());
    startScan();
    // Read right after the start, before the event loop runs: progress is there from the first
    // moment, with the preparing line before the waiting one.
    EXPECT_EQ(model->personalScanProgress()->currentCategory, QStringLiteral("Preparing personal folders"));
    // Waits for the place in line as well as the text, so that the stop hits a scan that is really
    // queued.
    ASSERT_TRUE(test::waitUntil([&] {
        return model->personalScanProgress()->currentCategory
            == QStringLiteral("Waiting for the current disk scan to finish…")
            && diskWork.waiterCount() == 1;
    }));

    model->stopPersonalScan();

    // The place must be gone before the turn is released. A waiter left behind would be handed the
    // turn, and the scanner would then be read.
    ASSERT_TRUE(test::waitUntil([&] { return diskWork.waiterCount() == 0; }));
    held->release();
    QCoreApplication::processEvents();
    EXPECT_FALSE(diskWork.isOccupied());
    EXPECT_EQ(scanner->scans, 0);
}

TEST_F(LargeOldFilesViewModelTest, ASecondScanOrAStartOverDuringAScanChangesNothing)
{
    scanCompleted();
    const QStringList shown = recordIDs();
    startScan();
    // The first scan was made by scanCompleted, so this one is the second.
    ASSERT_TRUE(test::waitUntil([&] { return scanner->scans == 2; }));

    startScan();
    model->startOver();

    // One root for each of the two accepted scans. The third call made no service, and the start
    // over left the page and its records as they were.
    EXPECT_EQ(scannedRoots.size(), 2);
    EXPECT_TRUE(model->isScanningPersonalFiles());
    EXPECT_EQ(model->state(), State::loaded);
    EXPECT_EQ(recordIDs(), shown);
    // The running scan still ends normally, which shows that the ignored calls did not disturb it.
    scanner->send(ScanEvent::completed(ScanResult{{}, test::fixedNow}));
    scanner->close();
    ASSERT_TRUE(test::waitUntil([&] { return !model->isScanningPersonalFiles() && !diskWork.isOccupied(); }));
    EXPECT_EQ(scanner->scans, 2);
}

TEST_F(LargeOldFilesViewModelTest, AStoreErrorShowsItsSentenceAndARetryLoadsAgain)
{
    scanCompleted();
    store->failWith(QStringLiteral("The local inventory could not be opened."));
    model->reload();
    ASSERT_TRUE(test::waitUntil([&] { return model->state() == State::failed; }));
    EXPECT_EQ(model->failureMessage(), QStringLiteral("The local inventory could not be opened."));

    // The store answers again from here on.
    store->failWith(std::nullopt);
    QList<State> states;
    // Connected after the failure, so that the list holds the steps of the retry alone: loading
    // first, then loaded, without the failed state in between.
    QObject::connect(model.get(), &LargeOldFilesViewModel::stateChanged, [&] { states.append(model->state()); });
    model->reload();
    ASSERT_TRUE(test::waitUntil([&] { return model->state() == State::loaded; }));
    EXPECT_EQ(states, (QList<State>{State::loading, State::loaded}));
}

TEST_F(LargeOldFilesViewModelTest, ALoadOvertakenByAStartOverChangesNothing)
{
    scanCompleted();
    const QList<InventoryScanSession> offered = model->sessions();
    // The store would now offer another session first, with a record of its own. If the overtaken
    // load were still taken over, sessions, selection and records would all change.
    store->setSessions({sessionOf(limitedSessionID), sessionOf(completedSessionID)});
    store->setRecords(limitedSessionID, {curated(QStringLiteral("later"), limitedSessionID)});
    test::Gate gate;
    // Keeps the load from completing before the start over.
    store->holdsSessions = &gate;
    model->reload();
    model->startOver();
    gate.open();
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();

    EXPECT_EQ(model->state(), State::emptyInventory);
    EXPECT_TRUE(model->records().isEmpty());
    // A start over clears the page but not what was offered before: the sessions and the selected
    // one stay.
    EXPECT_EQ(model->sessions(), offered);
    EXPECT_EQ(model->selectedSessionID(), completedSessionID);
    // The store outlives this local gate and must not keep its address.
    store->holdsSessions = nullptr;
}

TEST_F(LargeOldFilesViewModelTest, ThePersonalScanCoversTheHomeAndTheSharedFolderWhenItIsThere)
{
    test::TemporaryDirectory fixture;
    const QString home = fixture.makeDirectory(QStringLiteral("Users/tester"));
    LargeOldFilesEnvironment environment;
    // Keeps the extra roots too, after the main one, so that the ids below can be compared in
    // order.
    environment.makeScanService = [this](const AuthorizedScanRoot& root, const QList<AuthorizedScanRoot>& extras,
                                         const std::shared_ptr<FileInventoryStore>&) {
        scannedRoots.append(root);
        scannedRoots.append(extras);
        return scanner;
    };
    environment.diskWork = &diskWork;
    environment.paths = AppPaths(AppPaths::Locations{home, home, home, {}, home});
    environment.system = SystemLocations::underRoot(fixture.path());
    // The folder stays once it is made, so the pass without it has to come first.
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared);
        if (shared)
            fixture.makeDirectory(QStringLiteral("Users/Shared"));
        // Both passes append to the same list.
        scannedRoots.clear();
        // A new model each time, as this test looks at how a model's first scan finds its folders.
        model = std::make_unique<LargeOldFilesViewModel>(
            store, [] { return test::fixedNow; }, trash, environment);
        // Called without roots, so the model works them out from the environment's paths. The scan
        // service is made within the call, which is why scannedRoots can be read right away.
        model->startPersonalScan();
        QList<QUuid> ids;
        for (const AuthorizedScanRoot& root : std::as_const(scannedRoots))
            ids.append(root.id);
        const QList<QUuid> expected =
            shared ? QList<QUuid>{personalFilesRootID, sharedFolderRootID} : QList<QUuid>{personalFilesRootID};
        EXPECT_EQ(ids, expected);
        EXPECT_EQ(scannedRoots.first().displayName, QStringLiteral("My Mac — Personal Files"));
        // No closing event is sent here, so the scan has to be stopped before the next pass
        // replaces the model.
        model->stopPersonalScan();
    }
}

} // namespace
} // namespace corvane
