/*
 * Drives the view model of the leftovers page through scans and removals whose engine side is
 * scripted, so a test decides when a scan ends and what a removal answers. A test queues a script
 * or an outcome, starts the work, then spins the event loop until the state it expects shows. Scan
 * scripts are picked by call number and removal outcomes from the front of a queue. The scripted
 * work runs off the test's thread, which is why both fakes lock. The disk turn comes from a real
 * coordinator, shared with the test so that it can hold scans back.
 */
#include "tools/leftovers/AppLeftoversViewModel.h"

#include "cleanup/removal/RemovalProgress.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/AppError.h"
#include "support/Gate.h"
#include "support/TestConstants.h"
#include "tools/leftovers/AppLeftoverScanError.h"
#include "tools/leftovers/AppLeftoverSemanticValidationError.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <vector>

using namespace corvane;

namespace {

using corvane::test::waitMs;
using Kind = AppLeftoversState::Kind;

// No file stands behind the path; it is plain text that only has to match what a test searches for
// or compares. The size goes into allocatedSize, the figure behind the byte sums checked below.
OwnedApplicationItem item(const QString& id, const QString& path, qint64 bytes)
{
    OwnedApplicationItem made;
    made.candidate.id = id;
    made.candidate.url = path;
    made.candidate.allocatedSize = bytes;
    return made;
}

// The two verdicts differ in evidence strength alone, so whether a finding can be ticked in these
// tests hangs on strong against weak evidence. The route, the lifecycle and the other grades stay
// the same.
LeftoverFindingAssessment leftoverVerdict(bool selectable)
{
    LeftoverFindingAssessment made;
    made.route = LeftoverFindingRoute::appLeftovers;
    made.lifecycle = LeftoverOwnerLifecycleState::removed;
    made.evidenceStrength = selectable ? LeftoverEvidenceStrength::strong : LeftoverEvidenceStrength::weak;
    made.exclusivity = LeftoverOwnershipExclusivity::exclusive;
    made.removalRisk = LeftoverRemovalRisk::low;
    return made;
}

// Findings may be ticked unless the last argument is false. The items are taken by value and moved
// in, so callers can pass a braced list.
AppLeftoverFinding finding(const QString& bundleIdentifier, const QString& name, QList<OwnedApplicationItem> items,
                           bool selectable = true)
{
    return AppLeftoverFinding{bundleIdentifier, name, std::move(items), leftoverVerdict(selectable), true};
}

AppLeftoverScanProgress progress(AppLeftoverScanStage stage)
{
    return AppLeftoverScanProgress{std::move(stage)};
}

// The engine's scan, one script per call: it reports, waits until the test lets it end (or the
// run is stopped), reports again, then returns its result or throws.
class ScriptedScan {
public:
    // An error is thrown in place of the result, and a stop request comes before both, because the
    // function checks them in that order. With waits left false the call runs straight through and
    // needs no release.
    struct Script {
        std::vector<AppLeftoverScanProgress> reports;
        std::vector<AppLeftoverScanProgress> reportsAfterRelease;
        AppLeftoverScanResult result;
        std::exception_ptr error;
        bool waits = false;
    };

    // Scripts serve calls in the order they were added, so one must be here before its scan
    // starts: the lookup by call number throws when there is none.
    void add(Script script)
    {
        std::lock_guard lock(mutex_);
        scripts_.push_back(std::move(script));
    }

    // Lets the oldest waiting call end.
    void release(int call)
    {
        // The call is named by its number, counted from 0 in the order the scans began. Numbers
        // stay in the list, so a release that arrives before the call starts to wait still lets it
        // through.
        std::lock_guard lock(mutex_);
        released_.push_back(call);
        // Several calls may wait on the one condition, so all are woken and each looks for its own
        // number.
        changed_.notify_all();
    }

    // Counts scans that have begun, not those that ended. Tests wait on it to be sure that a scan
    // has taken its script before they stop or release it.
    int calls() const
    {
        std::lock_guard lock(mutex_);
        return calls_;
    }

    // The returned function keeps a pointer to this object, so the object must outlive each scan
    // started through it.
    AppLeftoversViewModel::Scan function()
    {
        return [this](const ApplicationLeftoverScanService&, const AppLeftoverScanProgressHandler& report,
                      std::stop_token stop) {
            Script script;
            int call = 0;
            {
                // The number and a copy of the script are taken under the lock, which is then
                // dropped. The progress handler therefore runs unlocked, and the test can add or
                // release meanwhile.
                std::lock_guard lock(mutex_);
                call = calls_++;
                script = scripts_.at(call);
            }
            for (const AppLeftoverScanProgress& value : script.reports)
                report(value);
            if (script.waits) {
                std::unique_lock lock(mutex_);
                // The condition looks at the release list and not at the stop token, so a stopped
                // run stays here until the test releases it. That lets a test hold a run past its
                // stop and then see what its late reports do.
                changed_.wait(lock,
                              [&] { return std::find(released_.begin(), released_.end(), call) != released_.end(); });
            }
            for (const AppLeftoverScanProgress& value : script.reportsAfterRelease)
                report(value);
            // Checked after the late reports, so a stopped run still sends them before it ends
            // with the cancellation.
            if (stop.stop_requested())
                throw CancellationError();
            if (script.error)
                std::rethrow_exception(script.error);
            return script.result;
        };
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Script> scripts_;
    std::vector<int> released_;
    int calls_ = 0;
};

// The leftover removal: records each call and answers with the next outcome.
struct ScriptedRemoval {
    // Holds copies of the lists, so a test can read what was handed over even after the view model
    // has changed its own findings.
    struct Call {
        QList<OwnedApplicationItem> items;
        QList<AppLeftoverFinding> findings;
        RemovalMode mode;
        QString libraryRoot;
    };
    // Filled under the mutex while a removal runs. The tests read it without the lock, which holds
    // up because they do so only when no removal is running.
    std::vector<Call> calls;
    std::deque<std::function<AppLeftoverRemoval()>> outcomes;
    std::mutex mutex;

    AppLeftoverRemover function()
    {
        return [this](const QList<OwnedApplicationItem>& items, const QList<AppLeftoverFinding>& findings,
                      RemovalMode mode, const ApplicationLeftoverScanService&, const QString& libraryRoot,
                      std::stop_token) {
            std::function<AppLeftoverRemoval()> outcome;
            {
                std::lock_guard lock(mutex);
                calls.push_back({items, findings, mode, libraryRoot});
                // An outcome must be queued before a removal starts, since taking the front of an
                // empty queue is undefined. One outcome answers one call.
                outcome = outcomes.front();
                outcomes.pop_front();
            }
            // Called outside the lock because an outcome may block until the test lets it go, and
            // may throw to play a refusal.
            return outcome();
        };
    }
};

class AppLeftoversViewModelTest : public ::testing::Test {
protected:
    // Background work may still be using the fakes, which are members of this fixture, so the pool
    // is drained before they are destroyed.
    void TearDown() override { corvane::backgroundPool().waitForDone(); }

    // The library root is passed with a trailing slash, while the tests expect it without one both
    // from the view model and in the removal call.
    std::unique_ptr<AppLeftoversViewModel> makeViewModel()
    {
        AppLeftoversViewModel::Environment environment;
        environment.scan = scan.function();
        environment.remove = removal.function();
        // The view model gets the fixture's own coordinator, so a turn that a test takes from it
        // makes the scan queue.
        environment.diskWork = &diskWork;
        return std::make_unique<AppLeftoversViewModel>(DistributionEdition::direct, nullptr,
                                                       ApplicationLeftoverScanService{},
                                                       QStringLiteral("/home/ada/Library/"), environment);
    }

    // A view model showing the findings of a finished scan.
    std::unique_ptr<AppLeftoversViewModel> showing(const QList<AppLeftoverFinding>& findings)
    {
        // The script goes to the next call number, so a test that uses this helper adds the
        // scripts of its later scans afterwards, and may call the helper again.
        ScriptedScan::Script script;
        script.result.findings = findings;
        scan.add(script);
        auto viewModel = makeViewModel();
        viewModel->startScan();
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one.
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewModel->stateKind() == Kind::ready; }, waitMs));
        return viewModel;
    }

    // The outcome arrives through the event loop, which must run meanwhile.
    static bool finishes(QFuture<void> future)
    {
        return QTest::qWaitFor([&] { return future.isFinished(); }, waitMs);
    }

    static bool waitFor(AppLeftoversViewModel& viewModel, Kind kind)
    {
        // A state that already has the kind passes at once, so this belongs after the action that
        // should bring the change. It gives false when the time runs out.
        return QTest::qWaitFor([&] { return viewModel.stateKind() == kind; }, waitMs);
    }

    DiskWorkCoordinator diskWork;
    ScriptedScan scan;
    ScriptedRemoval removal;
};

// A gone app with two places, a look-only one, and a smaller gone app.
QList<AppLeftoverFinding> threeFindings()
{
    // The sizes are 300 + 100 + 50 + 10 = 460, of which 410 can be ticked because the look-only 50
    // cannot. Tests pick findings out by position, so the order matters too.
    return {
        finding(QStringLiteral("com.example.gone"), QStringLiteral("Gone"),
                {item(QStringLiteral("g1"), QStringLiteral("/L/Caches/com.example.gone"), 300),
                 item(QStringLiteral("g2"), QStringLiteral("/L/Preferences/com.example.gone.plist"), 100)}),
        finding(QStringLiteral("org.look.only"), QStringLiteral("Look"),
                {item(QStringLiteral("l1"), QStringLiteral("/L/Application Support/Look"), 50)}, false),
        finding(QStringLiteral("net.small"), QStringLiteral("Small"),
                {item(QStringLiteral("s1"), QStringLiteral("/L/Caches/net.small"), 10)}),
    };
}

TEST_F(AppLeftoversViewModelTest, AFreeTurnScansAtOnceAndIsFreeAgainBeforeTheResultsArrive)
{
    ScriptedScan::Script script;
    // Both reports are sent without a pause, yet each must show as a state of its own, in this
    // order.
    script.reports = {progress(AppLeftoverScanStage::discoveringSoftware(0, 0, std::nullopt)),
                      progress(AppLeftoverScanStage::measuring(1, 2, QStringLiteral("Caches")))};
    script.result.findings = threeFindings();
    script.result.coverage.measuredCandidateCount = 4;
    scan.add(script);
    auto viewModel = makeViewModel();
    EXPECT_EQ(viewModel->libraryRoot(), QStringLiteral("/home/ada/Library"));

    std::vector<AppLeftoversState> seen;
    // Read inside the signal handler, since a check after the wait could not tell whether the turn
    // was given back before or after the state became ready.
    bool turnFreeWhenReady = false;
    QObject::connect(viewModel.get(), &AppLeftoversViewModel::stateChanged, [&] {
        seen.push_back(viewModel->state());
        if (viewModel->stateKind() == Kind::ready)
            turnFreeWhenReady = !diskWork.isOccupied();
    });
    viewModel->startScan();
    ASSERT_TRUE(waitFor(*viewModel, Kind::ready));

    // The whole sequence is compared, so an extra state would fail too, such as a waiting stage
    // shown although the turn was free.
    EXPECT_EQ(
        seen,
        (std::vector<AppLeftoversState>{
            AppLeftoversState::scanning(progress(AppLeftoverScanStage::discoveringSoftware(0, 0, {}))),
            AppLeftoversState::scanning(progress(AppLeftoverScanStage::measuring(1, 2, QStringLiteral("Caches")))),
            AppLeftoversState::ready()}));
    EXPECT_TRUE(turnFreeWhenReady);
    EXPECT_EQ(viewModel->leftovers(), threeFindings());
    EXPECT_EQ(viewModel->coverage().measuredCandidateCount, 4);
    // Even the findings that may be removed start unticked.
    EXPECT_TRUE(viewModel->selectedItemIdentifiers().isEmpty());
    // The total includes the look-only 50: 300 + 100 + 50 + 10.
    EXPECT_EQ(viewModel->totalBytes(), 460);
    EXPECT_EQ(viewModel->selectedBytes(), 0);
}

TEST_F(AppLeftoversViewModelTest, AScanWaitsWhileAnotherJobHoldsTheTurn)
{
    ScriptedScan::Script script;
    script.result.findings = threeFindings();
    scan.add(script);
    auto viewModel = makeViewModel();
    // The test plays the other job by holding the turn itself; the result is empty if the turn
    // cannot be had at once.
    std::optional<DiskWorkTurn> other = diskWork.tryAcquire();
    ASSERT_TRUE(other);

    viewModel->startScan();
    // Checked before the event loop has run, so the waiting stage must be set within startScan
    // itself.
    EXPECT_EQ(viewModel->state(), AppLeftoversState::scanning(progress(AppLeftoverScanStage::waitingForDiskAccess())));
    EXPECT_EQ(viewModel->stage(), AppLeftoversViewModel::ScanStage::waitingForDiskAccess);
    EXPECT_EQ(viewModel->stageDetail(),
              QStringLiteral("Another Corvane disk task is finishing. This scan will start automatically."));
    EXPECT_FALSE(viewModel->hasStageFraction());
    // Gives a scan that started too early the chance to show before the calls are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(scan.calls(), 0);
    EXPECT_EQ(diskWork.waiterCount(), 1);

    // Nothing calls startScan again: the release alone must pass the turn to the queued scan.
    other->release();
    ASSERT_TRUE(waitFor(*viewModel, Kind::ready));
    EXPECT_EQ(scan.calls(), 1);
    EXPECT_EQ(viewModel->leftovers(), threeFindings());
    // The scan that got the turn from the queue has to give it back as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !diskWork.isOccupied(); }, waitMs));
}

TEST_F(AppLeftoversViewModelTest, StoppingAQueuedScanLeavesTheQueueAndTheOtherJobsTurnAlone)
{
    // No script is queued, because this scan must never reach the engine.
    auto viewModel = makeViewModel();
    std::optional<DiskWorkTurn> other = diskWork.tryAcquire();
    ASSERT_TRUE(other);
    viewModel->startScan();
    ASSERT_EQ(diskWork.waiterCount(), 1);

    viewModel->stopScan();
    // The state and the queue are both checked before events run, so the stop has to take effect
    // within the call.
    EXPECT_EQ(viewModel->state(), AppLeftoversState::idle());
    EXPECT_EQ(diskWork.waiterCount(), 0);
    // Made after the stop, so it counts late changes only. The second round of events catches work
    // that was posted during the first.
    QSignalSpy states(viewModel.get(), &AppLeftoversViewModel::stateChanged);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(states.count(), 0);
    EXPECT_TRUE(diskWork.isOccupied());
    // Had the stopped scan stayed in the queue, this release would pass the turn to it and the
    // coordinator would still be occupied.
    other->release();
    EXPECT_FALSE(diskWork.isOccupied());
    EXPECT_EQ(scan.calls(), 0);
}

TEST_F(AppLeftoversViewModelTest, AQueuedScanWhoseTurnsOwnerGoesAwayEndsAsAStop)
{
    // A coordinator of the test's own, since it has to be destroyed while the view model that
    // queued on it lives on.
    auto owner = std::make_unique<DiskWorkCoordinator>();
    // Takes the turn, so the scan started below has to queue.
    owner->acquire();
    AppLeftoversViewModel::Environment environment;
    environment.scan = scan.function();
    environment.diskWork = owner.get();
    AppLeftoversViewModel viewModel(DistributionEdition::direct, nullptr, ApplicationLeftoverScanService{},
                                    QStringLiteral("/home/ada/Library/"), environment);
    viewModel.startScan();
    ASSERT_EQ(owner->waiterCount(), 1);

    owner.reset(); // its queued waiters are let go without the turn
    // The page was scanning until now, so idle is a real change. Idle rather than failed means
    // that losing the turn's owner shows no error.
    ASSERT_TRUE(waitFor(viewModel, Kind::idle));
    EXPECT_EQ(scan.calls(), 0);
}

TEST_F(AppLeftoversViewModelTest, StartingWhileAScanOrARemovalRunsChangesNothing)
{
    ScriptedScan::Script waiting;
    waiting.waits = true;
    waiting.result.findings = threeFindings();
    scan.add(waiting);
    auto viewModel = makeViewModel();
    viewModel->startScan();
    // The scan is now past taking its script and is held at its wait, which pins down the state
    // for the checks that follow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.calls() == 1; }, waitMs));
    // The script sends no reports, so the state cannot move on its own before the release. A
    // change counted below could come only from the second start.
    const AppLeftoversState scanning = viewModel->state();
    QSignalSpy changes(viewModel.get(), &AppLeftoversViewModel::stateChanged);
    viewModel->startScan();
    EXPECT_EQ(viewModel->state(), scanning);
    EXPECT_EQ(changes.count(), 0);
    scan.release(0);
    ASSERT_TRUE(waitFor(*viewModel, Kind::ready));
    EXPECT_EQ(scan.calls(), 1);

    // While cleaning.
    viewModel->toggleItem(QStringLiteral("s1"));
    // The removal is held on this promise, so the calls below surely land while it runs. A shared
    // future is needed because the outcome is stored in a std::function, whose target must be
    // copyable.
    std::promise<void> letRemovalEnd;
    std::shared_future<void> removalMayEnd = letRemovalEnd.get_future().share();
    removal.outcomes.push_back([removalMayEnd] {
        removalMayEnd.wait();
        // The answer holds the identifiers that went, their bytes and the number of items that
        // stayed in the Trash.
        return AppLeftoverRemoval{{QStringLiteral("s1")}, 10, 0};
    });
    QFuture<void> removed = viewModel->removeSelectedItems(false);
    // The state must already be cleaning when removeSelectedItems returns, or the calls that
    // follow could slip through.
    EXPECT_EQ(viewModel->stateKind(), Kind::cleaning);
    viewModel->startScan();
    viewModel->startOver();
    (void)viewModel->removeSelectedItems(true);
    EXPECT_EQ(viewModel->stateKind(), Kind::cleaning);
    // startOver would have emptied the list, so three findings show that it was ignored.
    EXPECT_EQ(viewModel->leftoverCount(), 3);
    letRemovalEnd.set_value();
    ASSERT_TRUE(waitFor(*viewModel, Kind::completed));
    EXPECT_EQ(scan.calls(), 1);
    // The one outcome served the one accepted removal; the second request never reached the
    // remover.
    EXPECT_EQ(removal.calls.size(), 1u);
}

TEST_F(AppLeftoversViewModelTest, OnlyTheCurrentRunWritesToThePage)
{
    ScriptedScan::Script first;
    first.waits = true;
    // Sent only after the release, and so after the stop, which makes it a report from a run that
    // no longer counts.
    first.reportsAfterRelease = {progress(AppLeftoverScanStage::finishing())};
    first.result.findings = {threeFindings().at(0)};
    ScriptedScan::Script second;
    second.waits = true;
    // The two runs return different findings, so the last check can tell whose result is on the
    // page.
    second.result.findings = {threeFindings().at(2)};
    scan.add(first);
    scan.add(second);
    auto viewModel = makeViewModel();

    viewModel->startScan();
    // Waiting for the call to begin makes sure that script 0 is used up. A stop that came earlier
    // could leave it for the second scan.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.calls() == 1; }, waitMs));
    viewModel->stopScan();
    EXPECT_EQ(viewModel->state(), AppLeftoversState::idle());
    // The stopped run's late progress and result are dropped; its turn still goes back.
    scan.release(0);
    // The page is idle from the moment of the stop, but the turn stays taken until the held run
    // really ends. Only then can the next scan have it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !diskWork.isOccupied(); }, waitMs));
    // Delivers what the stopped run may have posted, so the checks after it would see a late
    // write.
    QCoreApplication::processEvents();
    EXPECT_EQ(viewModel->state(), AppLeftoversState::idle());
    EXPECT_TRUE(viewModel->leftovers().isEmpty());

    viewModel->startScan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.calls() == 2; }, waitMs));
    scan.release(1);
    ASSERT_TRUE(waitFor(*viewModel, Kind::ready));
    EXPECT_EQ(viewModel->leftovers(), QList<AppLeftoverFinding>{threeFindings().at(2)});
}

TEST_F(AppLeftoversViewModelTest, AFailedScanEmptiesTheListsAndShowsTheEnginesSentence)
{
    // Starts from a page with findings, so the emptied lists below are a change and not just their
    // first state.
    auto viewModel = showing(threeFindings());
    ScriptedScan::Script failing;
    failing.error = std::make_exception_ptr(AppLeftoverScanError::candidateBecameSymbolicLink(QStringLiteral("/L/x")));
    // The script throws before it returns its result, so this count must not turn up in the
    // coverage checked below.
    failing.result.coverage.inspectedLibraryRootCount = 12;
    scan.add(failing);
    viewModel->startScan();
    ASSERT_TRUE(waitFor(*viewModel, Kind::failed));
    EXPECT_EQ(viewModel->failureMessage(),
              QStringLiteral("A candidate changed into a symbolic link while it was being measured: /L/x. Run "
                             "the scan again."));
    EXPECT_TRUE(viewModel->leftovers().isEmpty());
    EXPECT_TRUE(viewModel->routedFindings().isEmpty());
    EXPECT_EQ(viewModel->coverage(), AppLeftoverScanCoverage{});
    // Scans and removals keep their messages apart: a failed scan fills failureMessage and leaves
    // the removal's message unset.
    EXPECT_FALSE(viewModel->cleanupErrorMessage());
    // The turn has to come back after an error as it does after a result.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !diskWork.isOccupied(); }, waitMs));
}

TEST_F(AppLeftoversViewModelTest, TheVisibleListFiltersByNameIdentifierOrPathAndSorts)
{
    // The sums are 500 for app 10, 300 for Zed, 500 for App 2 and 400 for Beta. The two equal sums
    // stand in the reverse of their name order, so keeping the input order would not pass for
    // sorting by name.
    const QList<AppLeftoverFinding> findings = {
        finding(QStringLiteral("org.other"), QStringLiteral("app 10"), {item("a", "/L/Caches/org.other", 500)}),
        finding(QStringLiteral("com.example.gone"), QStringLiteral("Zed"),
                {item("b", "/L/Caches/com.example.gone", 100), item("c", "/L/Logs/gone", 100),
                 item("d", "/L/Cookies/gone", 100)}),
        finding(QStringLiteral("net.path"), QStringLiteral("App 2"),
                {item("e", "/L/Application Support/Example Files", 500)}),
        finding(QStringLiteral("net.more"), QStringLiteral("Beta"),
                {item("f", "/L/Caches/net.more", 200), item("g", "/L/Logs/net.more", 200)}),
    };
    const auto names = [](const QList<AppLeftoverFinding>& list) {
        QStringList shown;
        for (const AppLeftoverFinding& each : list)
            shown.append(each.displayName);
        return shown;
    };
    // Expected orders follow from the findings above. EXAMPLE, with its spaces trimmed, meets Zed
    // through its identifier and App 2 through its path. By places Zed has 3 and Beta 2, and the
    // two with 1 fall back to their names, where 2 comes before 10 by value.
    struct Case {
        const char* name;
        QString search;
        AppLeftoversSort sort;
        QStringList expected;
    } cases[] = {
        {"no search, largest first, equal sums by name",
         {},
         AppLeftoversSort::size,
         {"App 2", "app 10", "Beta", "Zed"}},
        {"only spaces", QStringLiteral(" \n "), AppLeftoversSort::size, {"App 2", "app 10", "Beta", "Zed"}},
        {"identifier or path, any case", QStringLiteral("  EXAMPLE "), AppLeftoversSort::size, {"App 2", "Zed"}},
        {"by name, numbers by value", {}, AppLeftoversSort::name, {"App 2", "app 10", "Beta", "Zed"}},
        {"most places first", {}, AppLeftoversSort::locationCount, {"Zed", "Beta", "App 2", "app 10"}},
        {"nothing matches", QStringLiteral("absent"), AppLeftoversSort::size, {}},
    };
    auto viewModel = showing(findings);
    // All cases share one view model, so each sets both the search and the sort and inherits
    // nothing from the case before.
    for (const Case& test : cases) {
        viewModel->setSearchText(test.search);
        viewModel->setSort(test.sort);
        EXPECT_EQ(names(viewModel->visibleLeftovers()), test.expected) << test.name;
    }
    // Searching and sorting shape the visible list only; the stored findings keep their content
    // and order.
    EXPECT_EQ(viewModel->leftovers(), findings);
}

TEST_F(AppLeftoversViewModelTest, SortTextsReadBothWays)
{
    for (const AppLeftoversSort sort : allAppLeftoversSorts())
        EXPECT_EQ(appLeftoversSortFromString(toString(sort)), sort);
    EXPECT_EQ(toString(AppLeftoversSort::locationCount), QStringLiteral("locationCount"));
    // Reading takes the exact text: a capital letter in the wrong place gives no sort at all.
    EXPECT_FALSE(appLeftoversSortFromString(QStringLiteral("Size")));
}

TEST_F(AppLeftoversViewModelTest, TicksFollowSelectability)
{
    // "shared" is held first by a look-only finding, then by one that may be removed.
    const QList<AppLeftoverFinding> findings = {
        finding(QStringLiteral("look"), QStringLiteral("Look"), {item("shared", "/L/a", 1), item("l2", "/L/b", 2)},
                false),
        finding(QStringLiteral("gone"), QStringLiteral("Gone"), {item("shared", "/L/a", 1), item("g2", "/L/c", 4)}),
        finding(QStringLiteral("empty"), QStringLiteral("Empty"), {}),
    };
    auto viewModel = showing(findings);
    using Set = QSet<QString>;
    // The ticked bytes count a ticked place under every finding that holds it, read after each
    // step as the page reads them.
    struct Step {
        const char* name;
        std::function<void(AppLeftoversViewModel&)> action;
        Set expected;
        qint64 bytes;
    } steps[] = {
        {"an identifier no finding holds", [](auto& vm) { vm.toggleItem("nowhere"); }, {}, 0},
        {"first holder is look only", [](auto& vm) { vm.toggleItem("shared"); }, {}, 0},
        {"look-only item", [](auto& vm) { vm.toggleItem("l2"); }, {}, 0},
        {"item of a gone app", [](auto& vm) { vm.toggleItem("g2"); }, {"g2"}, 4},
        {"a finding partly ticked ticks all", [&](auto& vm) { vm.toggleFinding(findings.at(1)); }, {"shared", "g2"}, 6},
        {"a ticked identifier is always unticked", [](auto& vm) { vm.toggleItem("shared"); }, {"g2"}, 4},
        {"look-only finding", [&](auto& vm) { vm.toggleFinding(findings.at(0)); }, {"g2"}, 4},
        {"finding without items", [&](auto& vm) { vm.toggleFinding(findings.at(2)); }, {"g2"}, 4},
        {"all ticked again", [&](auto& vm) { vm.toggleFinding(findings.at(1)); }, {"shared", "g2"}, 6},
        {"all ticked unticks all", [&](auto& vm) { vm.toggleFinding(findings.at(1)); }, {}, 0},
    };
    for (const Step& step : steps) {
        step.action(*viewModel);
        EXPECT_EQ(viewModel->selectedItemIdentifiers(), step.expected) << step.name;
        EXPECT_EQ(viewModel->selectedBytes(), step.bytes) << step.name;
        // The total is 1 + 2 + 1 + 4 = 8 throughout, because ticks change only the selected sum.
        EXPECT_EQ(viewModel->totalBytes(), 8) << step.name;
    }
    // The last step left nothing ticked, so one item is ticked again to give the new scan
    // something to clear.
    viewModel->toggleItem("g2");
    EXPECT_EQ(viewModel->selectedBytes(), 4);
    // Nothing ticked after a new scan.
    ScriptedScan::Script again;
    again.result.findings = findings;
    scan.add(again);
    viewModel->startScan();
    // Read before the results arrive: the ticks go when the scan starts, not when it ends.
    EXPECT_TRUE(viewModel->selectedItemIdentifiers().isEmpty());
    EXPECT_EQ(viewModel->selectedBytes(), 0);
    ASSERT_TRUE(waitFor(*viewModel, Kind::ready));
}

TEST_F(AppLeftoversViewModelTest, ARemovalKeepsWhatTheEngineDidNotRemove)
{
    auto viewModel = showing(threeFindings());
    viewModel->toggleItem(QStringLiteral("g1"));
    viewModel->toggleItem(QStringLiteral("g2"));
    viewModel->toggleItem(QStringLiteral("s1"));
    // 300 + 100 + 10; the look-only finding adds nothing because it holds no tick.
    EXPECT_EQ(viewModel->selectedBytes(), 410);
    // g2 stayed; the Small app's only place went.
    removal.outcomes.push_back([] { return AppLeftoverRemoval{{QStringLiteral("g1"), QStringLiteral("s1")}, 310, 0}; });
    QFuture<void> removed = viewModel->removeSelectedItems(false);
    ASSERT_TRUE(finishes(removed));
    ASSERT_TRUE(waitFor(*viewModel, Kind::completed));

    ASSERT_EQ(removal.calls.size(), 1u);
    const ScriptedRemoval::Call& call = removal.calls.front();
    EXPECT_EQ(call.mode, RemovalMode::moveToTrash);
    EXPECT_EQ(call.libraryRoot, QStringLiteral("/home/ada/Library"));
    EXPECT_EQ(call.items.size(), 3);
    // Only findings with a ticked item are handed over, in page order, so the look-only one
    // between them is left out.
    ASSERT_EQ(call.findings.size(), 2);
    EXPECT_EQ(call.findings.at(0).bundleIdentifier, QStringLiteral("com.example.gone"));
    EXPECT_EQ(call.findings.at(1).bundleIdentifier, QStringLiteral("net.small"));

    // The figures come from the engine's answer, 2 items and 300 + 10 bytes, and not from the 3
    // items that were asked for.
    EXPECT_EQ(viewModel->state(), AppLeftoversState::completed(2, 310));
    EXPECT_EQ(viewModel->completedItemCount(), 2);
    EXPECT_EQ(viewModel->itemsLeftInTrash(), 0);
    EXPECT_FALSE(viewModel->lastRemovalWasPermanent());
    // Small lost its only item and so leaves the list. The gone app stays with g2, and its verdict
    // is carried over unchanged.
    ASSERT_EQ(viewModel->leftovers().size(), 2);
    EXPECT_EQ(viewModel->leftovers().at(0).items.size(), 1);
    EXPECT_EQ(viewModel->leftovers().at(0).items.at(0).id(), QStringLiteral("g2"));
    EXPECT_EQ(viewModel->leftovers().at(0).assessment, threeFindings().at(0).assessment);
    // What the engine left behind keeps its tick, so it can be tried again. The 150 below is g2's
    // 100 plus the look-only 50.
    EXPECT_EQ(viewModel->selectedItemIdentifiers(), QSet<QString>{QStringLiteral("g2")});
    EXPECT_EQ(viewModel->selectedBytes(), 100);
    EXPECT_EQ(viewModel->totalBytes(), 150);

    viewModel->reviewWhatsLeft();
    EXPECT_EQ(viewModel->stateKind(), Kind::ready);
}

// Held at one place, the line that says the removal runs counts the places the remover is
// through; the line goes with the removal.
TEST_F(AppLeftoversViewModelTest, ARemovalHeldAtAPlaceSaysHowManyOfTheTickedWent)
{
    struct Case {
        int heldAt; // the place, counted from 1, whose move waits
        QString line;
    };
    // Progress is told before a place is handled, so being held at place 1 shows 0 done and at
    // place 3 shows 2 done.
    for (const Case& held : {Case{1, QStringLiteral("Removing 0 of 3 places\u2026")},
                             Case{3, QStringLiteral("Removing 2 of 3 places\u2026")}}) {
        SCOPED_TRACE(held.heldAt);
        auto viewModel = showing(threeFindings());
        for (const char* id : {"g1", "g2", "s1"})
            viewModel->toggleItem(QString::fromLatin1(id));
        // The outcome captures the gate and the flag by reference, so the removal has to finish
        // before this pass of the loop ends.
        test::Gate release;
        std::atomic<bool> holding = false;
        // Tells its progress as the uninstall run does, place after place.
        removal.outcomes.push_back([&] {
            for (int index = 0; index < 3; ++index) {
                RemovalProgress::report({index, 3});
                if (index + 1 == held.heldAt) {
                    // Set just before the wait, so the test knows that every report up to the held
                    // place has been made.
                    holding = true;
                    release.wait();
                }
            }
            RemovalProgress::report({3, 3});
            return AppLeftoverRemoval{{QStringLiteral("g1"), QStringLiteral("g2"), QStringLiteral("s1")}, 410, 0};
        });
        QStringList lines;
        QObject::connect(viewModel.get(), &AppLeftoversViewModel::removalProgressLineChanged,
                         [&] { lines.append(viewModel->removalProgressLine()); });

        QFuture<void> removed = viewModel->removeSelectedItems(false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return holding.load(); }, waitMs));
        // The report comes from the removal's thread, so the line may still lag behind the flag
        // and has to be waited for.
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewModel->removalProgressLine() == held.line; }, waitMs))
            << viewModel->removalProgressLine().toStdString();
        EXPECT_EQ(viewModel->stateKind(), Kind::cleaning);
        release.open();
        ASSERT_TRUE(finishes(removed));
        EXPECT_EQ(viewModel->stateKind(), Kind::completed);
        EXPECT_TRUE(viewModel->removalProgressLine().isEmpty());
        // Clearing the line must send the signal too, or a page that listens to it would go on
        // showing the last count.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().isEmpty());
    }
}

TEST_F(AppLeftoversViewModelTest, TheTrashCountAndTheRemovalMessageFollowEachRemoval)
{
    auto viewModel = showing(threeFindings());
    struct Step {
        const char* name;
        bool permanently;
        std::function<AppLeftoverRemoval()> outcome;
        Kind kind;
        int leftInTrash;
        std::optional<QString> message;
    } steps[] = {
        {"refused by the engine", true,
         []() -> AppLeftoverRemoval {
             // Thrown where a removal would normally answer, so the page has to go back to ready
             // with a message and no completed figures.
             throw AppLeftoverSemanticValidationError(AppLeftoverSemanticValidationError::Case::ownerBecameActive,
                                                      QStringLiteral("Gone"));
         },
         Kind::ready, 0, QStringLiteral("Gone is active again. Corvane stopped before moving its data.")},
        {"deleted for good, two stayed in the Trash", true,
         [] {
             // The 2 must show as the Trash count after this step and be replaced, not added to,
             // by the 0 of the next one.
             return AppLeftoverRemoval{{QStringLiteral("g1")}, 300, 2};
         },
         Kind::completed, 2, QStringLiteral("Gone is active again. Corvane stopped before moving its data.")},
        {"moved to the Trash", false,
         [] {
             // This removal succeeds, yet the message of the first step is still expected: success
             // does not clear it, only dismissing does.
             return AppLeftoverRemoval{{QStringLiteral("g2")}, 100, 0};
         },
         Kind::completed, 0, QStringLiteral("Gone is active again. Corvane stopped before moving its data.")},
    };
    for (const Step& step : steps) {
        if (viewModel->stateKind() == Kind::completed)
            viewModel->reviewWhatsLeft();
        // The refused step leaves g1 ticked for the second. After that removal nothing is ticked,
        // so the first remaining item, now g2, is taken, which is the one the third outcome names.
        if (viewModel->selectedItemIdentifiers().isEmpty())
            viewModel->toggleItem(viewModel->leftovers().at(0).items.at(0).id());
        const QSet<QString> ticked = viewModel->selectedItemIdentifiers();
        removal.outcomes.push_back(step.outcome);
        ASSERT_TRUE(finishes(viewModel->removeSelectedItems(step.permanently))) << step.name;
        ASSERT_TRUE(waitFor(*viewModel, step.kind)) << step.name;
        EXPECT_EQ(viewModel->itemsLeftInTrash(), step.leftInTrash) << step.name;
        EXPECT_EQ(viewModel->cleanupErrorMessage(), step.message) << step.name;
        EXPECT_EQ(viewModel->lastRemovalWasPermanent(), step.permanently) << step.name;
        // A refusal must leave the ticks as they were, so the same choice can be tried again.
        if (step.kind == Kind::ready) {
            EXPECT_EQ(viewModel->selectedItemIdentifiers(), ticked) << step.name;
        }
    }
    viewModel->dismissCleanupError();
    EXPECT_FALSE(viewModel->cleanupErrorMessage());
}

TEST_F(AppLeftoversViewModelTest, RefusedRemovalsChangeNothing)
{
    auto viewModel = showing(threeFindings());
    QSignalSpy changes(viewModel.get(), &AppLeftoversViewModel::stateChanged);
    QSignalSpy outcomes(viewModel.get(), &AppLeftoversViewModel::removalChanged);
    // Nothing is ticked, so the future must already be finished on return, with no event loop run
    // in between. No outcome is queued either, since the remover must not be reached.
    EXPECT_TRUE(viewModel->removeSelectedItems(true).isFinished());
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(outcomes.count(), 0);
    EXPECT_TRUE(removal.calls.empty());
}

TEST_F(AppLeftoversViewModelTest, StartingOverEmptiesThePageButKeepsTheLastRemovalsFigures)
{
    auto viewModel = showing(threeFindings());
    viewModel->toggleItem(QStringLiteral("s1"));
    removal.outcomes.push_back([] { return AppLeftoverRemoval{{QStringLiteral("s1")}, 10, 1}; });
    ASSERT_TRUE(finishes(viewModel->removeSelectedItems(true)));
    ASSERT_TRUE(waitFor(*viewModel, Kind::completed));
    // Both are changed from their first values so that the reset can be told apart: startOver
    // clears the search but keeps the sort.
    viewModel->setSearchText(QStringLiteral("gone"));
    viewModel->setSort(AppLeftoversSort::name);

    viewModel->startOver();
    EXPECT_EQ(viewModel->state(), AppLeftoversState::idle());
    EXPECT_TRUE(viewModel->leftovers().isEmpty());
    EXPECT_TRUE(viewModel->selectedItemIdentifiers().isEmpty());
    EXPECT_EQ(viewModel->selectedBytes(), 0);
    EXPECT_EQ(viewModel->totalBytes(), 0);
    EXPECT_TRUE(viewModel->searchText().isEmpty());
    EXPECT_EQ(viewModel->sort(), AppLeftoversSort::name);
    // These describe the last removal and not the list, so they outlive the emptied page.
    EXPECT_TRUE(viewModel->lastRemovalWasPermanent());
    EXPECT_EQ(viewModel->itemsLeftInTrash(), 1);
}

} // namespace
