/*
 * Drives TuneUpModel through ticking, running, stopping, running a fix again and turning on the
 * helper, with fakes for all it depends on. The executor hands out futures that stay open until a
 * test finishes them, so a test can look at the model in the middle of a run. Time comes from a
 * manual clock, which makes durations exact, and the last tune-up is kept in a defaults file
 * inside a temporary folder. A test starts a run, advances the clock, finishes the pending fix and
 * then waits for the run's future through the event loop.
 */
#include "tools/tuneup/TuneUpModel.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "support/FakeMaintenanceHelperManager.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/tuneup/TuneUpExecuting.h"

#include <QPromise>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <memory>

namespace corvane {
namespace {

using Fixes = QList<TuneUpFix>;
using Kind = TuneUpOutcome::Kind;
using Phase = TuneUpModel::Phase;
using TickState = TuneUpModel::TickState;
using test::FakeMaintenanceHelperManager;

// Hands each fix's run to the test, which finishes it when it likes.
class PendingTuneUpExecutor final : public TuneUpExecuting {
public:
    // The future is returned started but without a result, so the model sees a fix in progress for
    // as long as the test likes. The interface makes run() const, hence the mutable lists it
    // records into.
    QFuture<TuneUpRun> run(TuneUpFix fix) const override
    {
        asked.append(fix);
        auto promise = std::make_shared<QPromise<TuneUpRun>>();
        promise->start();
        pending.push_back(promise);
        return promise->future();
    }

    // Finishes the oldest open run. One must be pending, since front() on an empty deque is
    // undefined.
    void finishNext(Kind kind, TuneUpMeasure measure = {})
    {
        // A copy of the shared pointer, which keeps the promise alive after pop_front() drops the
        // one in the deque.
        std::shared_ptr<QPromise<TuneUpRun>> promise = pending.front();
        pending.pop_front();
        // The result has to be added before finish(), as a finished promise takes no more results.
        promise->addResult(TuneUpRun{TuneUpOutcome{kind, QStringLiteral("ended")}, measure});
        promise->finish();
    }

    mutable std::deque<std::shared_ptr<QPromise<TuneUpRun>>> pending;
    mutable Fixes asked;
};

// The second value is the same for all readings, so two of them differ only by their level.
TuneUpMemoryReading memoryAt(MemoryPressureLevel level)
{
    return TuneUpMemoryReading{level, 0.5};
}

class TuneUpModelTest : public ::testing::Test {
protected:
    std::unique_ptr<TuneUpModel> makeModel(MaintenanceHelperStatus helper,
                                           MemoryPressureLevel pressure = MemoryPressureLevel::normal)
    {
        // Set before the model is made, because tests rely on the status without calling
        // refreshHelperStatus(). The manager is shared by all models of a test, so a later
        // makeModel() changes the status for the earlier ones as well.
        manager->setStatus(helper);
        TuneUpModel::Environment environment;
        environment.executor = executor;
        environment.helperManager = manager;
        // The defaults and the clock are passed as plain pointers to fixture members. The models
        // are locals of the test bodies, so they are gone before the fixture is.
        environment.defaults = &defaults;
        environment.readMemory = [pressure] { return memoryAt(pressure); };
        environment.clock = &clock;
        return std::make_unique<TuneUpModel>(std::move(environment));
    }

    // Lets the run move on to the next fix, or to its end.
    void finishNext(Kind kind, TuneUpMeasure measure = {})
    {
        const size_t before = executor->asked.size();
        executor->finishNext(kind, measure);
        // Waiting for asked to grow is not enough, as the last fix of a run is followed by no
        // other; an empty pending list covers that case.
        ASSERT_TRUE(
            test::waitUntil([&] { return size_t(executor->asked.size()) > before || executor->pending.empty(); }));
        // Delivers what is still posted to this thread's event loop, so that the caller sees the
        // model after its update.
        QCoreApplication::processEvents();
    }

    test::TemporaryDirectory folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("defaults.plist"))};
    ManualClock clock{test::fixedNow};
    std::shared_ptr<PendingTuneUpExecutor> executor = std::make_shared<PendingTuneUpExecutor>();
    std::shared_ptr<FakeMaintenanceHelperManager> manager = std::make_shared<FakeMaintenanceHelperManager>();
};

// Password fixes need the helper to be enabled. Freeing memory needs that and raised pressure too:
// critical pressure with a helper awaiting approval still leaves it out. Smart Scan offers neither
// the glitches nor the memory fix, though both may be ticked.
TEST_F(TuneUpModelTest, RunnableFixesFollowTheHelperAndMemoryPressure)
{
    struct Case {
        const char* name;
        MaintenanceHelperStatus helper;
        MemoryPressureLevel pressure;
        Fixes runnable; // after ticking every group that lets itself be ticked
        Fixes smartScan;
    };
    const Fixes glitches = fixes(TuneUpGroup::glitches);
    const Fixes opening = {TuneUpFix::openWithList, TuneUpFix::quickLook};
    const Fixes password = {TuneUpFix::spotlight, TuneUpFix::dns, TuneUpFix::snapshots};
    const Case cases[] = {
        {"helper awaiting approval", MaintenanceHelperStatus::requiresApproval, MemoryPressureLevel::critical,
         glitches + opening, opening},
        {"helper on, memory calm", MaintenanceHelperStatus::enabled, MemoryPressureLevel::normal,
         glitches + opening + password, opening + password},
        {"helper on, memory tight", MaintenanceHelperStatus::enabled, MemoryPressureLevel::warning,
         glitches + opening + password + Fixes{TuneUpFix::memory}, opening + password},
    };
    for (const Case& c : cases) {
        auto model = makeModel(c.helper, c.pressure);
        // Checked before any toggle: the glitches and opening groups start ticked, whatever the
        // helper and the pressure.
        EXPECT_EQ(model->runnableTicked(), glitches + opening) << c.name << ": the default ticks";
        // Toggling a group that cannot run must change nothing, so the same two calls serve all
        // three cases.
        for (const TuneUpGroup group : {TuneUpGroup::password, TuneUpGroup::memory})
            model->toggleGroup(group);
        EXPECT_EQ(model->runnableTicked(), c.runnable) << c.name;
        EXPECT_EQ(model->smartScanFixes(), c.smartScan) << c.name;
    }
}

// Keeps apart the stored ticks, read with ticked(), and the effective ones, read with isTicked()
// and runnableTicked(), which also ask whether the fix can run now.
TEST_F(TuneUpModelTest, TicksOnlyChangeForFixesThatCanRun)
{
    auto model = makeModel(MaintenanceHelperStatus::enabled);
    QSignalSpy ticks(model.get(), &TuneUpModel::tickedChanged);

    // Freeing memory is not offered while the pressure is normal.
    model->toggle(TuneUpFix::memory);
    EXPECT_FALSE(model->ticked().contains(TuneUpFix::memory));
    EXPECT_EQ(ticks.count(), 0);
    model->toggleGroup(TuneUpGroup::memory);
    EXPECT_FALSE(model->ticked().contains(TuneUpFix::memory));

    QSignalSpy memory(model.get(), &TuneUpModel::memoryChanged);
    model->setMemory(memoryAt(MemoryPressureLevel::warning));
    model->setMemory(memoryAt(MemoryPressureLevel::warning));
    // The second reading equals the first, so it is not published.
    EXPECT_EQ(memory.count(), 1);
    model->toggle(TuneUpFix::memory);
    EXPECT_TRUE(model->isTicked(TuneUpFix::memory));

    // A ticked helper fix stays ticked while the helper is off, but reads as unticked.
    model->toggle(TuneUpFix::dns);
    // The seven ticked by default come first and mid(7) skips them. DNS stands before memory
    // although memory was ticked first: the list follows the order of the fixes, not that of the
    // ticks.
    EXPECT_EQ(model->runnableTicked().mid(7), (Fixes{TuneUpFix::dns, TuneUpFix::memory}));
    manager->setStatus(MaintenanceHelperStatus::requiresApproval);
    // Created after setStatus(), so the one signal counted below comes from the two refreshes: the
    // first finds a new status, the second finds the same one.
    QSignalSpy helper(model.get(), &TuneUpModel::helperStatusChanged);
    model->refreshHelperStatus();
    model->refreshHelperStatus();
    EXPECT_EQ(helper.count(), 1);
    EXPECT_TRUE(model->ticked().contains(TuneUpFix::dns));
    EXPECT_FALSE(model->isTicked(TuneUpFix::dns));
    EXPECT_EQ(model->tickState(TuneUpGroup::password), TickState::off);
    // The fix cannot run, so the toggle is ignored. Were it obeyed, it would remove the stored
    // tick, and the fix would come back unticked once the helper is on again.
    model->toggle(TuneUpFix::dns);
    EXPECT_TRUE(model->ticked().contains(TuneUpFix::dns));
}

TEST_F(TuneUpModelTest, GroupTicksCountOnlyRunnableFixes)
{
    auto model = makeModel(MaintenanceHelperStatus::notRegistered);
    EXPECT_EQ(model->tickState(TuneUpGroup::glitches), TickState::on);
    EXPECT_EQ(model->tickState(TuneUpGroup::password), TickState::off);

    // A group with a fix that cannot run does not change.
    model->toggleGroup(TuneUpGroup::password);
    EXPECT_FALSE(model->ticked().contains(TuneUpFix::dns));

    // With three of the group's fixes unticked the state is mixed. Toggling a mixed group ticks
    // all of it, and only a group that is fully on is turned off.
    model->toggle(TuneUpFix::dock);
    model->toggle(TuneUpFix::finder);
    model->toggle(TuneUpFix::menuBar);
    EXPECT_EQ(model->tickState(TuneUpGroup::glitches), TickState::mixed);
    model->toggleGroup(TuneUpGroup::glitches);
    EXPECT_EQ(model->tickState(TuneUpGroup::glitches), TickState::on);
    model->toggleGroup(TuneUpGroup::glitches);
    EXPECT_EQ(model->tickState(TuneUpGroup::glitches), TickState::off);
}

// Follows one run from start to end. The first fix starts inside run(), before any event is
// processed, so the phase and the current fix can be checked straight away.
TEST_F(TuneUpModelTest, ARunGoesFixAfterFixKeepsItsResultsAndRemembersTheDay)
{
    auto model = makeModel(MaintenanceHelperStatus::notRegistered);
    QFuture<void> ended = model->run(model->smartScanFixes());
    EXPECT_EQ(model->phase(), Phase::running);
    EXPECT_EQ(model->queue(), (Fixes{TuneUpFix::openWithList, TuneUpFix::quickLook}));
    EXPECT_EQ(model->current(), TuneUpFix::openWithList);
    EXPECT_EQ(model->currentStartedAt(), test::fixedNow);

    // Ticks and a second run are left alone while one goes on.
    model->toggleGroup(TuneUpGroup::glitches);
    model->toggle(TuneUpFix::dock);
    EXPECT_EQ(model->tickState(TuneUpGroup::glitches), TickState::on);
    // A refused run answers with a finished future, so callers that wait for it are not held up.
    // The queue keeps its two fixes.
    EXPECT_TRUE(model->run().isFinished());
    EXPECT_EQ(model->queue().size(), 2);

    clock.advance(std::chrono::seconds(3));
    finishNext(Kind::skipped);
    EXPECT_EQ(model->current(), TuneUpFix::quickLook);
    EXPECT_EQ(model->lastFinished(), TuneUpFix::openWithList);
    EXPECT_EQ(model->finishedCount(), 1);
    EXPECT_EQ(model->skippedCount(), 1);
    // A fix's time is the clock's movement between its start and its end, here the 3 seconds
    // advanced above. A skipped fix has a time too, and counts as finished.
    EXPECT_DOUBLE_EQ(model->results().value(TuneUpFix::openWithList).seconds, 3.0);

    clock.advance(std::chrono::seconds(2));
    TuneUpMeasure cache;
    cache.cacheBefore = 4096;
    cache.cacheAfter = 0;
    finishNext(Kind::done, cache);
    ASSERT_TRUE(test::finishesThroughEventLoop(ended));
    EXPECT_EQ(model->phase(), Phase::done);
    EXPECT_EQ(model->current(), std::nullopt);
    EXPECT_EQ(model->currentStartedAt(), std::nullopt);
    EXPECT_EQ(model->results().value(TuneUpFix::quickLook).measure, cache);
    EXPECT_EQ(model->doneCount(), 1);
    EXPECT_EQ(model->failedCount(), 0);
    // The 3 seconds of the first fix and the 2 of the second.
    EXPECT_DOUBLE_EQ(model->runSeconds(), 5.0);
    // The clock has not moved since the last fix ended, so now() is still the moment the run
    // ended. One done fix is enough to record it, though the other was skipped.
    EXPECT_EQ(model->lastTunedAt(), clock.now());
    EXPECT_EQ(defaults.dateValue(TuneUpModel::lastTuneUpKey()), clock.now());
    EXPECT_EQ(executor->asked, (Fixes{TuneUpFix::openWithList, TuneUpFix::quickLook}));

    // Back at the start the ticks are kept and the results go.
    model->backToStart();
    EXPECT_EQ(model->phase(), Phase::start);
    EXPECT_TRUE(model->queue().isEmpty());
    EXPECT_TRUE(model->results().isEmpty());
    EXPECT_EQ(model->tickState(TuneUpGroup::glitches), TickState::on);
}

// Skipped and failed fixes change nothing on the machine that should count as a tune-up, so the
// earlier date must survive both in the model and in the defaults.
TEST_F(TuneUpModelTest, ARunThatDidNothingLeavesTheLastTuneUpAlone)
{
    defaults.setValue(TuneUpModel::lastTuneUpKey(), test::fixedNow.addDays(-3));
    auto model = makeModel(MaintenanceHelperStatus::notRegistered);
    EXPECT_EQ(model->lastTunedAt(), test::fixedNow.addDays(-3));
    QFuture<void> ended = model->run(Fixes{TuneUpFix::dock, TuneUpFix::finder});
    finishNext(Kind::skipped);
    finishNext(Kind::failed);
    ASSERT_TRUE(test::finishesThroughEventLoop(ended));
    EXPECT_EQ(model->phase(), Phase::done);
    EXPECT_EQ(model->failedCount(), 1);
    EXPECT_EQ(model->lastTunedAt(), test::fixedNow.addDays(-3));
    EXPECT_EQ(defaults.dateValue(TuneUpModel::lastTuneUpKey()), test::fixedNow.addDays(-3));
}

// The stored text looks like a date but is not of the date type. It is not parsed, and
// lastTunedAt() is then an invalid date.
TEST_F(TuneUpModelTest, ATextUnderTheLastTuneUpKeyReadsAsNeverTuned)
{
    defaults.setValue(TuneUpModel::lastTuneUpKey(), QStringLiteral("2025-05-01"));
    auto model = makeModel(MaintenanceHelperStatus::notRegistered);
    EXPECT_FALSE(model->lastTunedAt().isValid());
}

TEST_F(TuneUpModelTest, NothingRunsForAnEmptyList)
{
    auto model = makeModel(MaintenanceHelperStatus::notRegistered);
    model->toggleGroup(TuneUpGroup::opening); // off: no Smart Scan fix left
    // A precondition of the test: with a fix left in the list, the call below would start a real
    // run that nobody finishes.
    ASSERT_TRUE(model->smartScanFixes().isEmpty());
    QSignalSpy phases(model.get(), &TuneUpModel::phaseChanged);
    EXPECT_TRUE(model->run(model->smartScanFixes()).isFinished());
    EXPECT_EQ(model->phase(), Phase::start);
    EXPECT_EQ(phases.count(), 0);
    EXPECT_TRUE(executor->asked.isEmpty());
}

// The request is made while the Dock is running. That fix is still completed and its result kept,
// and Finder is never asked for.
TEST_F(TuneUpModelTest, StoppingAfterTheCurrentFixEndsTheRunThere)
{
    auto model = makeModel(MaintenanceHelperStatus::notRegistered);
    QFuture<void> ended = model->run(Fixes{TuneUpFix::dock, TuneUpFix::finder, TuneUpFix::menuBar});
    model->setStopsAfterCurrent(true);
    // Calls the executor directly, as the run ends here and its future is what the test waits for.
    executor->finishNext(Kind::done);
    ASSERT_TRUE(test::finishesThroughEventLoop(ended));
    EXPECT_EQ(model->phase(), Phase::done);
    // The queue keeps the fixes that did not run, so that they can be told apart from the one that
    // finished.
    EXPECT_EQ(model->queue().size(), 3);
    EXPECT_EQ(model->finishedCount(), 1);
    EXPECT_EQ(executor->asked, (Fixes{TuneUpFix::dock}));
}

// Running a fix again replaces its result but stays in the done phase, so no phase change is
// published.
TEST_F(TuneUpModelTest, RunningAFixAgainStaysDoneAndAddsItsTime)
{
    auto model = makeModel(MaintenanceHelperStatus::notRegistered);
    QFuture<void> ended = model->run(Fixes{TuneUpFix::dock, TuneUpFix::quickLook});
    // Only once the run has ended.
    EXPECT_TRUE(model->runAgain(TuneUpFix::dock).isFinished());
    clock.advance(std::chrono::seconds(1));
    finishNext(Kind::failed);
    clock.advance(std::chrono::seconds(1));
    finishNext(Kind::done);
    ASSERT_TRUE(test::finishesThroughEventLoop(ended));
    ASSERT_EQ(executor->asked.size(), 2);

    // A fix outside the queue is not run again.
    EXPECT_TRUE(model->runAgain(TuneUpFix::finder).isFinished());
    EXPECT_EQ(executor->asked.size(), 2);

    QSignalSpy phases(model.get(), &TuneUpModel::phaseChanged);
    QFuture<void> again = model->runAgain(TuneUpFix::dock);
    EXPECT_EQ(model->current(), TuneUpFix::dock);
    // Nothing else starts while it runs: neither another fix nor a new tune-up.
    EXPECT_TRUE(model->runAgain(TuneUpFix::quickLook).isFinished());
    EXPECT_TRUE(model->run().isFinished());
    // Ignored as well while the fix runs: the phase is still done at the end, and the results are
    // still there.
    model->backToStart();
    EXPECT_EQ(executor->asked.size(), 3);
    clock.advance(std::chrono::seconds(4));
    executor->finishNext(Kind::done);
    ASSERT_TRUE(test::finishesThroughEventLoop(again));
    EXPECT_EQ(phases.count(), 0);
    EXPECT_EQ(model->phase(), Phase::done);
    EXPECT_EQ(model->results().value(TuneUpFix::dock).outcome.kind, Kind::done);
    EXPECT_EQ(model->doneCount(), 2);
    // 1 + 1 for the run and 4 for the second go. The time of the failed attempt is kept and not
    // replaced, which would give 5.
    EXPECT_DOUBLE_EQ(model->runSeconds(), 6.0);
}

TEST_F(TuneUpModelTest, TurningTheHelperOnShowsAFailureAndAsksForApproval)
{
    auto model = makeModel(MaintenanceHelperStatus::notRegistered);
    // The first argument is the error the next registration ends with, std::nullopt for none; the
    // second is the status a successful one leads to.
    manager->setRegistration(QStringLiteral("Request dismissed"), MaintenanceHelperStatus::requiresApproval);
    QSignalSpy helper(model.get(), &TuneUpModel::helperStatusChanged);
    ASSERT_TRUE(test::finishesThroughEventLoop(model->turnOnHelper()));
    EXPECT_TRUE(model->hasHelperMessage());
    EXPECT_EQ(model->helperMessage(), QStringLiteral("Request dismissed"));
    // Read again and published, though it did not change.
    EXPECT_EQ(model->helperStatus(), MaintenanceHelperStatus::notRegistered);
    // The signal is sent even though the status is the same, unlike in refreshHelperStatus(),
    // which stays silent then.
    EXPECT_EQ(helper.count(), 1);
    // A failed registration must not send the user to the approval settings. They are opened only
    // when it succeeds and the status says that approval is needed.
    EXPECT_EQ(manager->approvalsOpened(), 0);

    manager->setRegistration(std::nullopt, MaintenanceHelperStatus::requiresApproval);
    QFuture<void> turnedOn = model->turnOnHelper();
    EXPECT_FALSE(model->hasHelperMessage()) << "cleared as the attempt starts";
    ASSERT_TRUE(test::finishesThroughEventLoop(turnedOn));
    EXPECT_FALSE(model->hasHelperMessage());
    EXPECT_EQ(model->helperStatus(), MaintenanceHelperStatus::requiresApproval);
    EXPECT_EQ(manager->registrations(), 2);
    EXPECT_EQ(manager->approvalsOpened(), 1);
}

// Registers only once the test opens the gate, as pkexec waits for the administrator.
class WaitingHelperManager final : public PrivilegedMaintenanceHelperManaging {
public:
    MaintenanceHelperStatus currentStatus() const override
    {
        return registered ? MaintenanceHelperStatus::enabled : MaintenanceHelperStatus::notRegistered;
    }
    // Blocks the calling thread until the gate opens, so it can only be used where registration
    // runs away from the test's own thread; otherwise the test could never reach open().
    void registerHelper() const override
    {
        ++registrations;
        answered.wait();
        registered = true;
    }
    void openApprovalSettings() const override {}

    mutable test::Gate answered;
    // Atomic because the registering thread writes these two while the test's thread reads them.
    mutable std::atomic<int> registrations = 0;
    mutable std::atomic<bool> registered = false;
};

TEST_F(TuneUpModelTest, ASecondTurnOnWhileTheAdministratorAnswersDoesNothing)
{
    auto waiting = std::make_shared<WaitingHelperManager>();
    TuneUpModel::Environment environment;
    environment.executor = executor;
    environment.helperManager = waiting;
    environment.readMemory = [] { return memoryAt(MemoryPressureLevel::normal); };
    environment.clock = &clock;
    TuneUpModel model(std::move(environment));

    QFuture<void> first = model.turnOnHelper();
    // Makes sure that the first attempt has got as far as the gate, so the second call really
    // comes while one is under way.
    ASSERT_TRUE(test::waitUntil([&] { return waiting->registrations == 1; }));
    QFuture<void> second = model.turnOnHelper();
    // The second call is not turned away with a finished future: it stays open until the answer
    // comes, yet it registers nothing itself, as the count of 1 below shows.
    EXPECT_FALSE(second.isFinished());
    waiting->answered.open();
    ASSERT_TRUE(test::finishesThroughEventLoop(first));
    ASSERT_TRUE(test::finishesThroughEventLoop(second));
    EXPECT_EQ(waiting->registrations, 1);
    EXPECT_EQ(model.helperStatus(), MaintenanceHelperStatus::enabled);

    // Once answered, the button works again.
    ASSERT_TRUE(test::finishesThroughEventLoop(model.turnOnHelper()));
    EXPECT_EQ(waiting->registrations, 2);
}

} // namespace
} // namespace corvane
