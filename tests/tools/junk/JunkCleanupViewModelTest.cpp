/*
 * Runs a JunkCleanupViewModel through scans, ticks, cleans and app quits against a scripted engine
 * and checks what it reports after each step. The fixture builds an Environment whose callbacks
 * read the fixture's own members, so a test changes the engine's findings, the running apps or the
 * clock by assigning to them. Scans and cleans run off the test thread: a test scripts the engine
 * first, starts the work, waits for a state with waitUntil and then reads the results. When the
 * middle of a run matters, a Gate holds the worker inside the engine until the test opens it.
 */
#include "tools/junk/JunkCleanupViewModel.h"

#include "JunkResultBuilders.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/UserDefaults.h"
#include "support/ItemModelCheck.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/junk/JunkCategoryListModel.h"
#include "tools/junk/JunkGroupListModel.h"
#include "ui/remove/FakeRunningApplication.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>

namespace corvane {
namespace {

using namespace test;
using State = JunkCleanupViewModel::State;
using Selection = JunkCleanupViewModel::SelectionState;
using Policy = ApplicationActivationPolicy;

using corvane::test::waitMs;

using corvane::test::waitUntil;

// A scan or clean the test lets finish when it says so.
struct Gate {
    // A promise can be set once, so each Gate opens a single time; a second open() would throw
    // std::future_error. A test that holds twice makes two gates.
    std::promise<void> opened;
    // Declared after the promise because its initializer takes the future from it. It is shared so
    // that several held scans can wait on copies of the same passage, and a wait that starts after
    // the opening returns at once.
    std::shared_future<void> passage = opened.get_future().share();
    void open() { opened.set_value(); }
};

// The junk engine as the test sets it up: what a full scan and each owner's scan find, and a
// clean that deletes what it is given unless stopped, leaving the remainders the test names.
class FakeEngine {
public:
    // The scripted findings are plain members that the worker reads without a lock, so a test sets
    // them before it starts the work that uses them.
    JunkCleanupScanResult full;
    // An owner without an entry here gets a default-constructed result from its scan, not an
    // error.
    QHash<QString, JunkCleanupScanResult> byOwner;
    // Sent once by a full scan when set; owner scans return before they reach it.
    std::optional<JunkCleanupScanProgress> report;
    // Keyed by the id of the deleted item. An entry is used only when that item was really deleted
    // in the clean.
    QHash<QString, QList<JunkCleanupItem>> remainders;
    // A default-constructed future is not valid, which the callbacks read as "do not hold".
    std::shared_future<void> scanGate; // held scans of every kind
    std::shared_future<void> cleanGate;
    // Atomic because the worker counts while the test thread polls the number.
    std::atomic<int> scanCount = 0;
    std::atomic<int> ownerScanCount = 0;

    // Returns a copy taken under the lock, so a test can look at it while a clean is still running
    // on another thread.
    QList<QList<JunkCleanupItem>> cleaned() const
    {
        std::lock_guard lock(mutex_);
        return cleaned_;
    }

    // The callback keeps a pointer to this engine, so the engine has to outlive each scan started
    // with it. The fixture's destructor sees to that by draining the pool.
    JunkCleanupViewModel::RunScan scanner()
    {
        return [this](const std::optional<QString>& owner, const JunkCleanupService::ScanProgressHandler& progress,
                      std::stop_token stop) {
            // Counted before the gate, so a count of 1 tells the test that the scan is inside the
            // engine and about to be held, not merely asked for.
            ++(owner ? ownerScanCount : scanCount);
            if (scanGate.valid())
                scanGate.wait();
            // The stop is looked at after the gate. A test can therefore cancel a held scan, open
            // the gate and be sure that this scan ends in CancellationError instead of a result.
            if (stop.stop_requested())
                throw CancellationError();
            if (owner)
                return byOwner.value(*owner);
            if (report)
                progress(*report);
            return full;
        };
    }

    // Unlike a scan, a stopped clean does not throw: it still returns a receipt with one outcome
    // for each item it was given, because a clean may have deleted something before the stop.
    JunkCleanupViewModel::RunClean cleaner()
    {
        return [this](const QList<JunkCleanupItem>& items, const JunkCleanupService::CleanProgressHandler& progress,
                      std::stop_token stop) {
            {
                // The lock covers the append alone. Held across the gate below, it would block
                // cleaned() for as long as the test keeps the clean waiting.
                std::lock_guard lock(mutex_);
                cleaned_.append(items);
            }
            // Sent before the gate, so a test can wait for the name "first" and know that the
            // clean has begun and is being held.
            progress(JunkCleanupProgress{0, items.size(), QStringLiteral("first"), 0});
            if (cleanGate.valid())
                cleanGate.wait();
            JunkCleanupReceipt receipt;
            for (const JunkCleanupItem& item : items) {
                // Read anew for each item, so a stop that arrives partway skips the rest and
                // leaves the earlier deletions in the receipt. A stop made while the gate is shut
                // skips everything.
                const bool deletes = !stop.stop_requested();
                receipt.outcomes.append(
                    {item.id, deletes ? JunkCleanupOutcomeDisposition::deleted : JunkCleanupOutcomeDisposition::skipped,
                     deletes ? item.reclaimableBytes() : 0, QString()});
                // A skipped item has no remainder: it is still there whole.
                if (deletes && remainders.contains(item.id))
                    receipt.remainingAfterCleanup.insert(item.id, remainders.value(item.id));
            }
            receipt.availableBytesBefore = 1000;
            receipt.availableBytesAfter = 2000;
            return receipt;
        };
    }

private:
    mutable std::mutex mutex_;
    QList<QList<JunkCleanupItem>> cleaned_;
};

// Sets both the reason and the running-app flag. The flag is what separates this from lookOnly(),
// whose items stay blocked whichever app quits.
JunkCleanupItem held(JunkCleanupItem item)
{
    item.cleanupBlockReason = QStringLiteral("The app is open.");
    item.isBlockedByRunningApplication = true;
    return item;
}

JunkCleanupItem lookOnly(JunkCleanupItem item)
{
    item.cleanupBlockReason = QStringLiteral("Reported only.");
    return item;
}

// Undoes held() and leaves id, owner and size alone, so an owner's rescan returns the same finding
// with the block lifted.
JunkCleanupItem freed(JunkCleanupItem item)
{
    item.cleanupBlockReason.reset();
    item.isBlockedByRunningApplication = false;
    return item;
}

const QString editorApp = QStringLiteral("com.example.Editor");
const QString photoApp = QStringLiteral("com.example.Photos");
const QString terminalApp = QStringLiteral("com.apple.Terminal");

// Two plain caches, one old log, a system log, a Trash item and what two open apps hold.
const JunkCleanupItem cacheA = makeItem(QStringLiteral("cacheA"), C::applicationCaches, 100, QStringLiteral("/c/a"));
// Shares "/c/a" with cacheA; the tests rely on the two landing in one group.
const JunkCleanupItem cacheB = makeItem(QStringLiteral("cacheB"), C::applicationCaches, 200, QStringLiteral("/c/a"));
const JunkCleanupItem oldLog = makeItem(QStringLiteral("oldLog"), C::oldLogs, 300);
const JunkCleanupItem systemLog = makeItem(QStringLiteral("systemLog"), C::systemLogs, 400);
const JunkCleanupItem trashed = makeItem(QStringLiteral("trashed"), C::trash, 500);
// At 30 MB this stays under the 50,000,000 bytes at which an app's held findings start out ticked
// for quitting, so tests tick it themselves.
const JunkCleanupItem editorCache =
    held(owned(makeItem(QStringLiteral("editorCache"), C::browserCaches, 30'000'000), editorApp));
// At 60 MB this is over the 50,000,000 mark, so with its app running it starts out ticked for
// quitting.
const JunkCleanupItem photoCache =
    held(owned(makeItem(QStringLiteral("photoCache"), C::applicationCaches, 60'000'000), photoApp));
const JunkCleanupItem language = lookOnly(makeItem(QStringLiteral("language"), C::languageFiles, 7000));

// For comparisons in which the order of the findings does not matter. Duplicate ids collapse, so
// it cannot show that an item is listed twice.
QSet<QString> idSet(const QList<JunkCleanupItem>& items)
{
    const QStringList ids = idsOf(items);
    return QSet<QString>(ids.cbegin(), ids.cend());
}

// Looks the group id up in a real result, so the tests do not depend on how ids are formed. An
// item that is in no group gives a null string.
QString groupOf(const JunkCleanupItem& item, const JunkCleanupScanResult& result)
{
    for (const JunkCleanupCategoryResult& category : result.categories) {
        for (const JunkCleanupGroup& group : category.groups) {
            for (const JunkCleanupItem& member : group.items) {
                if (member.id == item.id)
                    return group.id;
            }
        }
    }
    return {};
}

class JunkCleanupViewModelTest : public ::testing::Test {
protected:
    // The defaults file lies in the temporary folder, so folder has to be declared, and thus
    // built, before defaults. Each test starts with its own empty store.
    JunkCleanupViewModelTest()
        : defaults(folder.filePath(QStringLiteral("defaults.plist")))
    {
    }

    ~JunkCleanupViewModelTest() override
    {
        // Nothing of a test's scans or cleans may outlive what they use.
        corvane::backgroundPool().waitForDone();
        // Waiting for the pool ends the workers, but what they queued for this thread is still
        // pending. It is delivered here, while the members that the callbacks use still exist.
        QCoreApplication::processEvents();
    }

    // The callbacks capture the fixture and read its members at each call. A test that moves now
    // or changes running after the view model was built is therefore noticed by it.
    JunkCleanupViewModel::Environment environment()
    {
        JunkCleanupViewModel::Environment environment;
        environment.defaults = &defaults;
        environment.diskWork = &diskWork;
        environment.scan = engine.scanner();
        environment.clean = engine.cleaner();
        environment.runningApplications = [this] {
            RunningApplicationInstances list;
            for (const FakeApp& app : running)
                list.append(app);
            return list;
        };
        // Records the URLs instead of opening anything, so a test can check both which apps would
        // reopen and in which order.
        environment.reopenApplications = [this](const QList<QUrl>& urls) { reopened.append(urls); };
        environment.now = [this] { return now; };
        environment.ownBundleIdentifier = QStringLiteral("app.corvane.Corvane");
        return environment;
    }

    // A view model whose first scan has found `items`.
    std::unique_ptr<JunkCleanupViewModel> scanned(const QList<JunkCleanupItem>& items)
    {
        // The result stays in place for later full scans too, until a test assigns another one.
        engine.full = resultOf(items);
        auto viewModel = std::make_unique<JunkCleanupViewModel>(environment());
        viewModel->startScan();
        // EXPECT and not ASSERT, because GoogleTest's fatal assertions return without a value and
        // so cannot be used in a function that returns one.
        EXPECT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::ready; }));
        return viewModel;
    }

    // The returned handle and the one in running refer to the same fake app, so a name set on the
    // return value is seen by the view model later.
    FakeApp runApp(const QString& identifier, Policy policy = Policy::regular)
    {
        FakeApp app = fakeInstance(identifier, true, policy);
        running.append(app);
        return app;
    }

    // Removes every instance with this identifier, but tells nobody. A test that wants the view
    // model to react calls handleApplicationTermination() itself.
    void quitApp(const QString& identifier)
    {
        running.removeIf([&](const FakeApp& app) { return app->bundleIdentifier() == identifier; });
    }

    TemporaryDirectory folder;
    UserDefaults defaults;
    DiskWorkCoordinator diskWork;
    FakeEngine engine;
    QList<FakeApp> running;
    QList<QUrl> reopened;
    // A fixed time, so that saved dates can be compared exactly and "just now" does not depend on
    // the real clock.
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
};

TEST_F(JunkCleanupViewModelTest, AScanTicksWhatRebuildsItselfAndRemembersItsSize)
{
    engine.report = JunkCleanupScanProgress{0.5, QStringLiteral("~/Library/Caches"), 12, 300, {}};
    const QList<JunkCleanupItem> items{cacheA, cacheB, oldLog, systemLog, trashed, language};
    engine.full = resultOf(items);
    // Set far from the items' own sum of 8500, so the remembered size can be seen to come from
    // this field and not from adding up the items.
    engine.full.reclaimableBytes = 2'500'000'000;
    Gate gate;
    engine.scanGate = gate.passage;
    JunkCleanupViewModel viewModel(environment());
    EXPECT_EQ(JunkCleanupViewModel::lastScanSummary(now, defaults), QStringLiteral("never checked"));

    viewModel.startScan();
    EXPECT_EQ(viewModel.stateCase(), State::scanning);
    // The engine sends its report only after the gate, so the starting text is still in place here
    // and "~/Library/Caches" has not replaced it.
    EXPECT_EQ(viewModel.currentLocation(), QStringLiteral("Preparing safe locations\u2026"));
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return viewModel.stateCase() == State::ready; }));

    // The system log and the Trash item can be cleaned but do not start ticked. The language files
    // cannot be ticked at all, and their 7000 bytes are counted apart.
    EXPECT_EQ(viewModel.selectedItemIdentifiers(), (QSet<QString>{cacheA.id, cacheB.id, oldLog.id}));
    // 100 + 200 + 300.
    EXPECT_EQ(viewModel.selectedBytes(), 600);
    EXPECT_EQ(viewModel.lookOnlyBytes(), 7000);
    EXPECT_FALSE(viewModel.selectionWasEdited());
    EXPECT_EQ(defaults.doubleValue(JunkCleanupViewModel::lastScanBytesKey()), 2.5e9);
    EXPECT_EQ(defaults.dateValue(JunkCleanupViewModel::lastScanDateKey()), now);
    EXPECT_EQ(viewModel.lastScanSummary(), QStringLiteral("2.5 GB \u00B7 just now"));

    // A clean lowers the remembered size to what the scan found that is left, at the scan's date.
    const QDateTime scannedAt = now;
    // Five minutes on, so the date of the scan and the time of the clean differ and the check
    // below can tell which one was saved.
    now = now.addSecs(5 * 60);
    viewModel.clean(viewModel.selectionSnapshot().items);
    ASSERT_TRUE(waitUntil([&] { return viewModel.stateCase() == State::completed; }));
    // The items come to 8500 and the clean takes 600, which leaves 400 + 500 + 7000 = 7900. The
    // look-only bytes count as left, and the 2.5 GB written by the scan is not the base of the
    // subtraction.
    EXPECT_EQ(defaults.doubleValue(JunkCleanupViewModel::lastScanBytesKey()), 7900);
    EXPECT_EQ(defaults.dateValue(JunkCleanupViewModel::lastScanDateKey()), scannedAt);
}

TEST_F(JunkCleanupViewModelTest, AnEmptyScanIsReadyAndAFocusAfterCleaningItAllScansAgain)
{
    // Finding nothing is a success: the state is ready and there is a result, only without
    // categories.
    auto viewModel = scanned({});
    ASSERT_TRUE(viewModel->result().has_value());
    EXPECT_TRUE(viewModel->result()->categories.isEmpty());

    // A clean of everything leaves a result without categories; a folder handed over then
    // needs a new scan.
    engine.full = resultOf({cacheA});
    viewModel->startScan();
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::ready; }));
    viewModel->clean({cacheA});
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::completed; }));
    EXPECT_TRUE(viewModel->result()->categories.isEmpty());
    // The path goes through ".." on purpose; the pending focus must come out as the plain path, or
    // it would not match a folder found by a scan.
    viewModel->focusOn(QUrl::fromLocalFile(QStringLiteral("/Users/me/Library/../Library/Caches")));
    EXPECT_EQ(viewModel->pendingFocus(), QUrl::fromLocalFile(QStringLiteral("/Users/me/Library/Caches")));
    // Read without waiting: the new scan is under way by the time focusOn() returns.
    EXPECT_EQ(viewModel->stateCase(), State::scanning);
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::ready; }));
    // The empty scan, the one that found cacheA, and the one started by the focus.
    EXPECT_EQ(engine.scanCount, 3);
}

TEST_F(JunkCleanupViewModelTest, StopWhileWaitingForTheTurnScansNothing)
{
    // The test takes the disk turn itself, so the scan has to queue. Declared before the view
    // model, it is released after it and the scan never gets a turn.
    DiskWorkTurn other(diskWork, {});
    JunkCleanupViewModel viewModel(environment());
    viewModel.startScan();
    // Without this wait the cancel could come before the scan has queued, and leaving the queue
    // would go untested.
    ASSERT_TRUE(waitUntil([&] { return diskWork.waiterCount() == 1; }));
    viewModel.cancel();
    EXPECT_EQ(viewModel.stateCase(), State::idle);
    // The turn is still taken here, so the waiter must have left because of the cancel and not
    // because it was served.
    ASSERT_TRUE(waitUntil([&] { return diskWork.waiterCount() == 0; }));
    // Lets the worker and its queued callbacks finish, so a scan that slipped through would be
    // counted before the checks below.
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(engine.scanCount, 0);
    EXPECT_EQ(viewModel.stateCase(), State::idle);
}

TEST_F(JunkCleanupViewModelTest, AFailedScanShowsItsSentence)
{
    JunkCleanupViewModel::Environment failing = environment();
    // Replaces the scan callback alone; the rest of the environment stays as the fixture made it.
    failing.scan = [](const std::optional<QString>&, const JunkCleanupService::ScanProgressHandler&,
                      std::stop_token) -> JunkCleanupScanResult { throw std::runtime_error("The disk went away."); };
    JunkCleanupViewModel viewModel(failing);
    viewModel.startScan();
    ASSERT_TRUE(waitUntil([&] { return viewModel.stateCase() == State::failed; }));
    EXPECT_EQ(viewModel.failureMessage(), QStringLiteral("The disk went away."));
    // A failed scan leaves no date, so the summary does not present it as a check that took place.
    EXPECT_FALSE(defaults.contains(JunkCleanupViewModel::lastScanDateKey()));
}

TEST_F(JunkCleanupViewModelTest, ANewScanForgetsEveryTickAndAStaleScanChangesNothing)
{
    runApp(photoApp);
    auto viewModel = scanned({cacheA, cacheB, photoCache});
    const QString photoGroup = groupOf(photoCache, *viewModel->result());
    ASSERT_TRUE(viewModel->isQuitTicked(photoGroup)); // 60 MB held: ticked for quitting
    viewModel->toggleItem(cacheA.id);
    EXPECT_TRUE(viewModel->selectionWasEdited());

    Gate gate;
    // Holds the next scan, so the cleared state can be read before a new result fills it again.
    engine.scanGate = gate.passage;
    engine.full = resultOf({cacheB});
    viewModel->startScan();
    // Everything that belonged to the old result goes when the scan starts, not when it ends. Old
    // ticks or quit groups would otherwise point at ids that the new result may not have.
    EXPECT_FALSE(viewModel->hasResult());
    EXPECT_TRUE(viewModel->selectedItemIdentifiers().isEmpty());
    EXPECT_TRUE(viewModel->quitGroupIDs().isEmpty());
    EXPECT_TRUE(viewModel->runningBlockers().isEmpty());
    EXPECT_FALSE(viewModel->selectionWasEdited());
    EXPECT_EQ(viewModel->selectionSnapshot(), JunkCleanupSelectionSnapshot::empty());

    // Stopped, then scanned again: only the newest scan's result lands.
    viewModel->cancel();
    EXPECT_EQ(viewModel->stateCase(), State::idle);
    // Both scans share one gate. When it opens, the first has its stop requested and throws if it
    // got as far as the engine, while the second returns cacheB.
    viewModel->startScan();
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::ready; }));
    // Ready may be reached while the stopped scan is still winding down. Draining the pool gives
    // its ending the chance to arrive, so the next checks prove that it changed nothing.
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(viewModel->stateCase(), State::ready);
    EXPECT_EQ(idsOf(viewModel->result()->items), QStringList{cacheB.id});
}

TEST_F(JunkCleanupViewModelTest, ReleasingResultsWaitsForIdleWorkAndKeepsTheEditedMark)
{
    JunkCleanupViewModel idle(environment());
    QSignalSpy idleChanges(&idle, &JunkCleanupViewModel::stateChanged);
    // Nothing is held, so no change is announced.
    idle.releaseResults();
    EXPECT_EQ(idleChanges.count(), 0);

    auto viewModel = scanned({cacheA, cacheB});
    Gate cleanGate;
    engine.cleanGate = cleanGate.passage;
    viewModel->clean({cacheA});
    // While a clean runs the call has no effect and is not remembered for later: the result is
    // still there and the clean goes on to completed.
    viewModel->releaseResults();
    EXPECT_EQ(viewModel->stateCase(), State::cleaning);
    EXPECT_TRUE(viewModel->hasResult());
    cleanGate.open();
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::completed; }));

    Gate scanGate;
    engine.scanGate = scanGate.passage;
    viewModel->startScan();
    // The same during a scan, which must still be able to deliver its result.
    viewModel->releaseResults();
    EXPECT_EQ(viewModel->stateCase(), State::scanning);
    scanGate.open();
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::ready; }));

    viewModel->toggleItem(cacheA.id);
    // With no work running the result and the ticks go, but the edited mark stays. startOver()
    // below differs in exactly this.
    viewModel->releaseResults();
    EXPECT_EQ(viewModel->stateCase(), State::idle);
    EXPECT_FALSE(viewModel->hasResult());
    EXPECT_TRUE(viewModel->selectedItemIdentifiers().isEmpty());
    EXPECT_EQ(viewModel->selectedBytes(), 0);
    EXPECT_TRUE(viewModel->selectionWasEdited());

    // Start over is the same, and forgets the edit too.
    engine.scanGate = {};
    viewModel->startScan();
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::ready; }));
    viewModel->toggleItem(cacheA.id);
    viewModel->startOver();
    EXPECT_EQ(viewModel->stateCase(), State::idle);
    EXPECT_FALSE(viewModel->selectionWasEdited());
}

TEST_F(JunkCleanupViewModelTest, TicksOfGroupsItemsAndCategories)
{
    // Same "/c/a" as the two caches, so it sits in their group and shows that a blocked member is
    // left out of the group's ticking.
    JunkCleanupItem blocked = lookOnly(makeItem(QStringLiteral("blocked"), C::applicationCaches, 50, "/c/a"));
    auto viewModel = scanned({cacheA, cacheB, blocked, systemLog});
    const JunkCleanupCategoryResult& caches = viewModel->result()->categories[0];
    ASSERT_EQ(caches.groups.size(), 1);
    // A copy, because the steps below keep using the group while the view model changes its ticks.
    const JunkCleanupGroup group = caches.groups[0];

    // A blocked item cannot be ticked and its click is not an edit.
    viewModel->toggleItem(blocked);
    EXPECT_FALSE(viewModel->selectionWasEdited());
    EXPECT_FALSE(viewModel->selectedItemIdentifiers().contains(blocked.id));

    struct Step {
        const char* what;
        std::function<void()> act;
        Selection expected;
    };
    // The steps build on each other and must run in this order, each starting from the ticks the
    // last one left. A group click ticks everything unless all of it is ticked already: from
    // "some" it goes to "all", from "all" to "none".
    const Step steps[] = {
        {"all ticked: the group unticks", [&] { viewModel->toggleGroup(group.id); }, Selection::none},
        {"one ticked", [&] { viewModel->toggleItem(cacheA.id); }, Selection::some},
        {"some ticked: the group ticks all", [&] { viewModel->toggleGroup(group); }, Selection::all},
        {"the category unticked", [&] { viewModel->setCategory(C::applicationCaches, false); }, Selection::none},
        {"the category ticked", [&] { viewModel->setCategory(C::applicationCaches, true); }, Selection::all},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(viewModel->selectionState(group.cleanableItems), step.expected) << step.what;
        // The category reaches "all" although the blocked item is not ticked, so blocked items do
        // not count towards its state.
        EXPECT_EQ(viewModel->selectionState(C::applicationCaches), step.expected) << step.what;
    }
    EXPECT_TRUE(viewModel->selectionWasEdited());
    // None has three causes here: the system log is found but unticked, the Trash category was not
    // found, and an empty list has nothing to tick. The last must not come out as "all".
    EXPECT_EQ(viewModel->selectionState(C::systemLogs), Selection::none);
    EXPECT_EQ(viewModel->selectionState(C::trash), Selection::none);
    EXPECT_EQ(viewModel->selectionState(QList<JunkCleanupItem>{}), Selection::none);
}

TEST_F(JunkCleanupViewModelTest, CleaningRemovesOnlyWhatIsStillTickedAndUnchanged)
{
    JunkCleanupItem folderGroup = makeItem(QStringLiteral("folder"), C::applicationCaches, 900, "/c/f");
    folderGroup.isFolderGroup = true;
    const JunkCleanupItem leftOver = makeItem(QStringLiteral("folder/left"), C::applicationCaches, 90, "/c/f");
    // Deleting "folder" makes the engine report "folder/left" as what remains of it.
    engine.remainders.insert(folderGroup.id, {leftOver});
    auto viewModel = scanned({cacheA, cacheB, oldLog, folderGroup});
    viewModel->toggleItem(oldLog.id); // no longer ticked

    JunkCleanupItem changed = cacheB;
    // The id still matches the result, but the item does not. Matching by id alone would let a
    // stale copy be cleaned.
    changed.allocatedSize = 1; // not what the result holds
    QSignalSpy states(viewModel.get(), &JunkCleanupViewModel::stateChanged);
    // One item is out of date and the other is unticked, so nothing is left to clean. The call
    // then ends without a state change and without reaching the engine.
    viewModel->clean({changed, oldLog});
    EXPECT_EQ(states.count(), 0);
    EXPECT_TRUE(engine.cleaned().isEmpty());

    // cacheA is given twice and oldLog is unticked, so two items remain. The total is 100 + 900 =
    // 1000; counting the duplicate would make it 1100.
    viewModel->clean({cacheA, cacheA, oldLog, folderGroup});
    EXPECT_EQ(viewModel->stateCase(), State::cleaning);
    EXPECT_EQ(viewModel->cleaningTotalBytes(), 1000);
    EXPECT_EQ(viewModel->totalItemCount(), 2);
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::completed; }));
    ASSERT_EQ(engine.cleaned().size(), 1);
    EXPECT_EQ(idsOf(engine.cleaned()[0]), (QStringList{cacheA.id, folderGroup.id}));
    EXPECT_EQ(viewModel->freedBytes(), 1000);
    EXPECT_TRUE(viewModel->knowsFreeSpace());

    // The deleted cache is gone; the folder group is replaced by what is left of it.
    EXPECT_EQ(idSet(viewModel->result()->items), (QSet<QString>{leftOver.id, cacheB.id, oldLog.id}));
    // cacheB keeps its tick through the clean. The leftover arrives unticked, so the next clean
    // does not take it without the user's choice.
    EXPECT_EQ(viewModel->selectedItemIdentifiers(), QSet<QString>{cacheB.id});
    EXPECT_EQ(idsOf(viewModel->selectionSnapshot().items), QStringList{cacheB.id});

    viewModel->returnToResults();
    EXPECT_EQ(viewModel->stateCase(), State::ready);
}

TEST_F(JunkCleanupViewModelTest, WhileCleaningNoTickChangesAndNoAppIsRescanned)
{
    runApp(editorApp);
    auto viewModel = scanned({cacheA, cacheB, editorCache});
    const QString editorGroup = groupOf(editorCache, *viewModel->result());
    Gate gate;
    engine.cleanGate = gate.passage;
    viewModel->clean({cacheA});
    ASSERT_EQ(viewModel->stateCase(), State::cleaning);
    // Taken once the clean has started, as the state that the calls below must leave untouched.
    const QSet<QString> ticks = viewModel->selectedItemIdentifiers();

    // The app is really gone, so the termination call below would have a reason to rescan if no
    // clean were running.
    quitApp(editorApp);
    QSignalSpy changes(viewModel.get(), &JunkCleanupViewModel::selectionChanged);
    viewModel->toggleItem(cacheB.id);
    viewModel->toggleGroup(groupOf(cacheB, *viewModel->result()));
    viewModel->setCategory(C::applicationCaches, false);
    viewModel->toggleQuit(editorGroup);
    viewModel->handleApplicationTermination();
    viewModel->clean({cacheB});
    viewModel->startOver();
    // Checked before the gate opens, because the end of the clean itself takes cacheA out of the
    // ticks.
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(viewModel->selectedItemIdentifiers(), ticks);
    EXPECT_FALSE(viewModel->selectionWasEdited());
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::completed; }));
    // The quit was ignored, not put off: no owner scan follows when the clean completes. The
    // second clean() call was dropped in the same way.
    EXPECT_EQ(engine.ownerScanCount, 0);
    EXPECT_EQ(engine.cleaned().size(), 1);
}

TEST_F(JunkCleanupViewModelTest, StopDuringACleanEndsInItsReceipt)
{
    auto viewModel = scanned({cacheA, cacheB});
    Gate gate;
    engine.cleanGate = gate.passage;
    viewModel->clean(viewModel->selectionSnapshot().items);
    // Waits until the clean is inside the engine, so the stop reaches a clean that has begun.
    ASSERT_TRUE(waitUntil([&] { return viewModel->currentItemName() == QStringLiteral("first"); }));
    viewModel->cancel();
    // Cancelling a scan goes to idle at once, but a clean stays in cleaning until its receipt is
    // in, since that alone says what was deleted.
    EXPECT_EQ(viewModel->stateCase(), State::cleaning);
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::completed; }));
    EXPECT_EQ(viewModel->skippedCount(), 2);
    EXPECT_EQ(viewModel->deletedCount(), 0);
    // Skipped items stay in the result, so the list still agrees with the disk.
    EXPECT_EQ(viewModel->result()->items.size(), 2);
}

TEST_F(JunkCleanupViewModelTest, HeldGroupsAreNamedByTheirRunningRegularApp)
{
    const QString agentApp = QStringLiteral("com.example.Agent");
    const QString namelessApp = QStringLiteral("com.example.Nameless");
    const QString backgroundApp = QStringLiteral("com.example.Background");
    const JunkCleanupItem agentCache =
        held(owned(makeItem(QStringLiteral("agentCache"), C::applicationCaches, 10), agentApp));
    const JunkCleanupItem namelessCache =
        held(owned(makeItem(QStringLiteral("namelessCache"), C::applicationCaches, 10), namelessApp));
    const JunkCleanupItem backgroundCache =
        held(owned(makeItem(QStringLiteral("backgroundCache"), C::applicationCaches, 10), backgroundApp));
    // The accessory instance is added first under another name, so the expected "Agent" shows that
    // the regular instance names the group and not simply the first match.
    runApp(agentApp, Policy::accessory)->name = QStringLiteral("Agent Helper");
    runApp(agentApp)->name = QStringLiteral("Agent");
    // With an empty name there is nothing to show as the holder, so the group gets no entry among
    // the blockers, though its app is regular and running.
    runApp(namelessApp)->name = QString();
    runApp(backgroundApp, Policy::prohibited);
    runApp(editorApp)->name = QStringLiteral("Editor.app");

    auto viewModel = scanned({agentCache, namelessCache, backgroundCache, editorCache, cacheA});
    const JunkCleanupScanResult& result = *viewModel->result();
    const QString agentGroup = groupOf(agentCache, result);
    const QString namelessGroup = groupOf(namelessCache, result);
    const QString editorGroup = groupOf(editorCache, result);
    EXPECT_EQ(
        viewModel->runningBlockers(),
        (QHash<QString, QString>{{agentGroup, QStringLiteral("Agent")}, {editorGroup, QStringLiteral("Editor.app")}}));
    // 10 + 10 + 10 + 30,000,000: held groups count here even when no app is named for them.
    EXPECT_EQ(viewModel->openApplicationBytes(), 30'000'030);

    // Neither a group nobody is named for nor one that is not held can be ticked for quitting.
    QSignalSpy changes(viewModel.get(), &JunkCleanupViewModel::selectionChanged);
    viewModel->toggleQuit(namelessGroup);
    viewModel->toggleQuit(groupOf(cacheA, result));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(viewModel->selectionWasEdited());

    viewModel->toggleQuit(editorGroup);
    viewModel->toggleQuit(agentGroup);
    EXPECT_TRUE(viewModel->isQuitTicked(editorGroup));
    // 30,000,000 for the editor and 10 for the agent. The refused toggles added nothing.
    EXPECT_EQ(viewModel->quitTickedBytes(), 30'000'010);
    EXPECT_EQ(viewModel->quitTickedBytes(C::browserCaches), 30'000'000);
    // The plain cache's category counts once even with a held group of it ticked.
    EXPECT_EQ(viewModel->tickedCategoryCount(), 2);
    const QList<LFHeldApp> apps = viewModel->heldApps();
    ASSERT_EQ(apps.size(), 2);
    EXPECT_EQ(apps[0].id, agentApp);
    EXPECT_EQ(apps[0].name, QStringLiteral("Agent"));
    // The trailing ".app" is dropped in this list, while runningBlockers() above keeps the name as
    // the app gives it.
    EXPECT_EQ(apps[1].name, QStringLiteral("Editor"));
    EXPECT_EQ(apps[1].bytes, 30'000'000);
    EXPECT_TRUE(apps[1].isTicked);
    EXPECT_FALSE(apps[1].note.has_value());
    // The accessory instance is included although it did not name the group: closing the regular
    // one alone would leave the app running.
    EXPECT_EQ(apps[0].runningApplications().size(), 2);
}

TEST_F(JunkCleanupViewModelTest, LargeHeldGroupsOfRebuildingCategoriesStartTickedForQuitting)
{
    const QString exactApp = QStringLiteral("com.example.Exact");
    const QString shortApp = QStringLiteral("com.example.Short");
    const QString logApp = QStringLiteral("com.example.Logger");
    const auto heldBy = [](const QString& id, C category, qint64 bytes, const QString& owner) {
        return held(owned(makeItem(id, category, bytes), owner));
    };
    // 50,000,000 in two categories counts; 49,999,999 does not; system logs never count; a
    // terminal is never pre-ticked however much it holds.
    const QList<JunkCleanupItem> items{
        heldBy(QStringLiteral("exact1"), C::applicationCaches, 20'000'000, exactApp),
        heldBy(QStringLiteral("exact2"), C::crashReports, 30'000'000, exactApp),
        heldBy(QStringLiteral("short"), C::applicationCaches, 49'999'999, shortApp),
        heldBy(QStringLiteral("logs"), C::systemLogs, 90'000'000, logApp),
        heldBy(QStringLiteral("logsCache"), C::applicationCaches, 1, logApp),
        heldBy(QStringLiteral("terminal"), C::applicationCaches, 90'000'000, terminalApp),
    };
    // A group can be ticked for quitting only if a running app is named for it, so all four run
    // before the scan.
    for (const QString& app : {exactApp, shortApp, logApp, terminalApp})
        runApp(app);
    auto viewModel = scanned(items);
    const JunkCleanupScanResult& result = *viewModel->result();
    // Sizes are added up for each app across its categories: 20,000,000 + 30,000,000 reaches the
    // mark exactly, and both of its groups are ticked. The logger counts 1 byte, because its
    // 90,000,000 are in system logs.
    EXPECT_EQ(viewModel->quitGroupIDs(), (QSet<QString>{groupOf(items[0], result), groupOf(items[1], result)}));
    // All six groups have a named holder; only the ticks at the start differ.
    EXPECT_EQ(viewModel->runningBlockers().size(), 6);
}

TEST_F(JunkCleanupViewModelTest, AnAllHeldCategoryIsTickedOnlyWithEveryHeldGroup)
{
    const JunkCleanupItem otherPhoto =
        held(owned(makeItem(QStringLiteral("otherPhoto"), C::browserCaches, 10), photoApp));
    runApp(editorApp);
    runApp(photoApp);
    auto viewModel = scanned({editorCache, otherPhoto});
    const QString editorGroup = groupOf(editorCache, *viewModel->result());
    const QString photoGroup = groupOf(otherPhoto, *viewModel->result());
    // The editor's 30,000,000 and the photo app's 10 are both under the mark, so the category
    // starts with no quit ticks.
    ASSERT_TRUE(viewModel->quitGroupIDs().isEmpty());
    EXPECT_EQ(viewModel->selectionState(C::browserCaches), Selection::none);

    viewModel->toggleQuit(editorGroup);
    // With nothing cleanable in it, the category takes its state from the quit ticks: one of two
    // groups is "some", both are "all".
    EXPECT_EQ(viewModel->selectionState(C::browserCaches), Selection::some);
    viewModel->toggleQuit(photoGroup);
    EXPECT_EQ(viewModel->selectionState(C::browserCaches), Selection::all);
    // For such a category the checkbox sets and clears the quit ticks of all its held groups.
    viewModel->setCategory(C::browserCaches, false);
    EXPECT_TRUE(viewModel->quitGroupIDs().isEmpty());
    viewModel->setCategory(C::browserCaches, true);
    EXPECT_EQ(viewModel->quitGroupIDs(), (QSet<QString>{editorGroup, photoGroup}));

    // A category with something cleanable leaves its held groups alone.
    runApp(QStringLiteral("com.example.Mixed"));
    const JunkCleanupItem mixedHeld =
        held(owned(makeItem(QStringLiteral("mixedHeld"), C::oldLogs, 10), QStringLiteral("com.example.Mixed")));
    engine.full = resultOf({oldLog, mixedHeld});
    viewModel->startScan();
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::ready; }));
    // Off and on again, so the held group would have been ticked by the second call if the
    // category reached it.
    viewModel->setCategory(C::oldLogs, false);
    viewModel->setCategory(C::oldLogs, true);
    EXPECT_TRUE(viewModel->quitGroupIDs().isEmpty());
    // The unticked held group does not hold the state back at "some", since a cleanable item is
    // there to decide it.
    EXPECT_EQ(viewModel->selectionState(C::oldLogs), Selection::all);
}

TEST_F(JunkCleanupViewModelTest, WithoutAClosedAppTheCleanAfterQuittingIsAPlainClean)
{
    auto viewModel = scanned({cacheA});
    // The list of closed apps is empty, so the URL is dropped: nothing was closed for this clean,
    // and nothing is to be opened after it.
    viewModel->clean({cacheA}, {}, {QUrl::fromLocalFile(QStringLiteral("/Applications/A.app"))});
    EXPECT_TRUE(viewModel->reopenAfterCleaning().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::completed; }));
    EXPECT_EQ(engine.ownerScanCount, 0);
    EXPECT_TRUE(reopened.isEmpty());
}

TEST_F(JunkCleanupViewModelTest, AfterQuittingWhatTheAppsLeftIsCleanedAndTheyOpenAgain)
{
    runApp(editorApp);
    runApp(photoApp);
    auto viewModel = scanned({cacheA, editorCache, photoCache});
    const QString editorGroup = groupOf(editorCache, *viewModel->result());
    // The photo app is ticked already because of its 60 MB, so after this both apps are.
    viewModel->toggleQuit(editorGroup);
    viewModel->toggleItem(cacheA.id); // the user keeps the plain cache this time
    // Taken while both apps still run. clean() needs it afterwards to know whose findings to look
    // for again.
    const QList<LFHeldApp> apps = viewModel->heldApps();
    ASSERT_EQ(apps.size(), 2);

    quitApp(editorApp);
    quitApp(photoApp);
    // The held copies in the first result are still blocked, so the clean depends on these rescans
    // to supply the same findings unblocked.
    engine.byOwner.insert(editorApp, resultOf({freed(editorCache)}));
    engine.byOwner.insert(photoApp, resultOf({freed(photoCache)}));
    const QList<QUrl> urls{QUrl::fromLocalFile(QStringLiteral("/Applications/Editor.app")),
                           QUrl::fromLocalFile(QStringLiteral("/Applications/Photos.app"))};
    // cacheA is the one finding that no app holds, and it is unticked, so what gets cleaned comes
    // from the rescans alone.
    viewModel->clean(viewModel->selectionSnapshot().items, apps, urls);
    EXPECT_EQ(viewModel->currentItemName(), QStringLiteral("Checking what the closed apps left\u2026"));
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::completed; }));

    EXPECT_EQ(engine.ownerScanCount, 2);
    // Two rescans feed one clean, so the user gets a single receipt for both apps.
    ASSERT_EQ(engine.cleaned().size(), 1);
    // The photo cache comes first because application caches precede browser caches in the result,
    // not because of the order in which the apps closed.
    EXPECT_EQ(idsOf(engine.cleaned()[0]), (QStringList{photoCache.id, editorCache.id}));
    EXPECT_EQ(reopened, urls);
    EXPECT_TRUE(viewModel->reopenAfterCleaning().isEmpty());
    EXPECT_TRUE(viewModel->quitGroupIDs().isEmpty());
    EXPECT_EQ(idsOf(viewModel->result()->items), QStringList{cacheA.id});
}

TEST_F(JunkCleanupViewModelTest, StopDuringTheRescansCleansNothingAndReopensTheApps)
{
    runApp(editorApp);
    runApp(photoApp);
    auto viewModel = scanned({cacheA, editorCache, photoCache});
    viewModel->toggleQuit(groupOf(editorCache, *viewModel->result()));
    const QList<LFHeldApp> apps = viewModel->heldApps();
    ASSERT_EQ(apps.size(), 2);
    quitApp(editorApp);
    quitApp(photoApp);
    engine.byOwner.insert(editorApp, resultOf({freed(editorCache)}));
    engine.byOwner.insert(photoApp, resultOf({freed(photoCache)}));

    Gate gate;
    // Set after the first full scan, which it would have blocked as well.
    engine.scanGate = gate.passage;
    const QList<QUrl> urls{QUrl::fromLocalFile(QStringLiteral("/Applications/Editor.app")),
                           QUrl::fromLocalFile(QStringLiteral("/Applications/Photos.app"))};
    viewModel->clean(viewModel->selectionSnapshot().items, apps, urls);
    // The first rescan is now inside the engine, so the cancel lands between closing the apps and
    // cleaning.
    ASSERT_TRUE(waitUntil([&] { return engine.ownerScanCount == 1; }));
    viewModel->cancel();
    gate.open();
    // The stop goes back to ready and not to idle: the result is still valid and nothing of it was
    // deleted.
    ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::ready; }));
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();

    EXPECT_EQ(viewModel->stateCase(), State::ready);
    EXPECT_TRUE(engine.cleaned().isEmpty());
    // The apps were closed for a clean that did not happen, so they are opened again all the same.
    EXPECT_EQ(reopened, urls);
    EXPECT_TRUE(viewModel->quitGroupIDs().isEmpty());
    EXPECT_EQ(idSet(viewModel->result()->items), (QSet<QString>{photoCache.id, cacheA.id, editorCache.id}));
}

TEST_F(JunkCleanupViewModelTest, AnAppThatQuitsOnItsOwnGivesItsFindingsBack)
{
    const JunkCleanupItem photoLog = held(owned(makeItem(QStringLiteral("photoLog"), C::systemLogs, 10), photoApp));
    runApp(editorApp);
    runApp(photoApp);
    auto viewModel = scanned({cacheA, cacheB, editorCache, photoCache, photoLog});
    // Unticked by hand, to show that rescanning one owner leaves the choices made for other items
    // alone.
    viewModel->toggleItem(cacheB.id); // kept through the rescan
    const QString photoGroup = groupOf(photoCache, *viewModel->result());
    ASSERT_TRUE(viewModel->isQuitTicked(photoGroup));

    // Nothing happens while every holder still runs.
    viewModel->handleApplicationTermination();
    corvane::backgroundPool().waitForDone();
    EXPECT_EQ(engine.ownerScanCount, 0);

    quitApp(photoApp);
    engine.byOwner.insert(photoApp, resultOf({freed(photoCache), freed(photoLog)}));
    viewModel->handleApplicationTermination();
    // Waits for the blocker to go, because the state is ready both before and after the rescan and
    // so cannot show its end.
    ASSERT_TRUE(waitUntil([&] { return !viewModel->runningBlockers().contains(photoGroup); }));
    EXPECT_EQ(engine.ownerScanCount, 1);
    // Its groups were ticked for quitting, so all of what it held comes back ticked.
    EXPECT_EQ(viewModel->selectedItemIdentifiers(), (QSet<QString>{cacheA.id, photoCache.id, photoLog.id}));
    // Only the editor's 30,000,000 are still held; the photo app's 60,000,010 were given back.
    EXPECT_EQ(viewModel->openApplicationBytes(), 30'000'000);
    EXPECT_EQ(viewModel->stateCase(), State::ready);
}

TEST_F(JunkCleanupViewModelTest, AReleasedViewModelGetsNothing)
{
    Gate gate;
    engine.scanGate = gate.passage;
    // Scripted so that, unless the scan is stopped first, both a report and a result head for a
    // view model that no longer exists.
    engine.report = JunkCleanupScanProgress{0.5, QStringLiteral("~/Library"), 1, 1, {}};
    engine.full = resultOf({cacheA});
    auto viewModel = std::make_unique<JunkCleanupViewModel>(environment());
    viewModel->startScan();
    // Makes sure that the worker is inside the engine before the view model goes; otherwise the
    // scan might not have begun.
    ASSERT_TRUE(waitUntil([&] { return engine.scanCount == 1; }));
    viewModel.reset();
    gate.open();
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    // The result of a full scan would have been remembered, so a missing date shows that nothing
    // was handled after the view model was gone.
    EXPECT_FALSE(defaults.contains(JunkCleanupViewModel::lastScanDateKey()));
}

TEST_F(JunkCleanupViewModelTest, TheRowsFollowTheResultAndTheTicks)
{
    runApp(editorApp);
    JunkCleanupViewModel viewModel(environment());
    // Attached before the first scan, so the check follows the models from empty to filled and
    // back to empty. Its findings are read at the very end.
    test::ItemModelCheck categoryCheck(viewModel.categoryModel());
    test::ItemModelCheck groupCheck(viewModel.groupModel());
    engine.full = resultOf({cacheA, cacheB, editorCache, oldLog});
    viewModel.startScan();
    ASSERT_TRUE(waitUntil([&] { return viewModel.stateCase() == State::ready; }));

    JunkCategoryListModel* categories = viewModel.categoryModel();
    JunkGroupListModel* groups = viewModel.groupModel();
    // Application caches, browser caches and old logs, in that order; the row numbers below rely
    // on it.
    ASSERT_EQ(categories->rowCount(), 3);
    const auto categoryRole = [&](int row, JunkCategoryListModel::Role role) {
        return categories->data(categories->index(row), static_cast<int>(role));
    };
    const auto groupRole = [&](int row, JunkGroupListModel::Role role) {
        return groups->data(groups->index(row), static_cast<int>(role));
    };
    EXPECT_EQ(categoryRole(0, JunkCategoryListModel::Role::category).value<JunkCleanupViewModel::Category>(),
              JunkCleanupViewModel::Category::applicationCaches);
    EXPECT_EQ(categoryRole(1, JunkCategoryListModel::Role::title).toString(), QStringLiteral("Browser Caches"));
    EXPECT_EQ(categoryRole(1, JunkCategoryListModel::Role::heldGroupCount).toInt(), 1);
    EXPECT_EQ(categoryRole(0, JunkCategoryListModel::Role::tickedBytes).toLongLong(), 300);
    // Three groups from four items, as cacheA and cacheB share one. Row 1 is the group held by the
    // editor.
    ASSERT_EQ(groups->rowCount(), 3);
    EXPECT_EQ(groupRole(1, JunkGroupListModel::Role::heldByName).toString(), editorApp);
    EXPECT_TRUE(groupRole(1, JunkGroupListModel::Role::isHeld).toBool());
    EXPECT_FALSE(groupRole(1, JunkGroupListModel::Role::isQuitTicked).toBool());
    EXPECT_EQ(groups->roleNames().value(static_cast<int>(JunkGroupListModel::Role::groupId)), "groupId");

    // A tick changes rows in place.
    QSignalSpy resets(groups, &QAbstractItemModel::modelReset);
    QSignalSpy changes(groups, &QAbstractItemModel::dataChanged);
    // One toggle must give exactly one dataChanged, for row 1. A reset would make an attached view
    // rebuild its rows, with the scroll position at risk.
    viewModel.toggleQuit(groupRole(1, JunkGroupListModel::Role::groupId).toString());
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 1);
    EXPECT_TRUE(groupRole(1, JunkGroupListModel::Role::isQuitTicked).toBool());
    // The editor's group is the only one in browser caches, so its quit tick alone brings the
    // category to "all".
    EXPECT_EQ(categoryRole(1, JunkCategoryListModel::Role::selectionState).value<Selection>(), Selection::all);

    viewModel.toggleItem(cacheA.id);
    // cacheB is still ticked in the same group.
    EXPECT_EQ(groupRole(0, JunkGroupListModel::Role::selectionState).value<Selection>(), Selection::some);

    viewModel.startOver();
    EXPECT_EQ(categories->rowCount(), 0);
    EXPECT_EQ(groups->rowCount(), 0);
    EXPECT_TRUE(categoryCheck.failures().isEmpty()) << categoryCheck.text();
    EXPECT_TRUE(groupCheck.failures().isEmpty()) << groupCheck.text();
}

} // namespace
} // namespace corvane
