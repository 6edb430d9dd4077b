/*
 * Checks the life of a tool's background run from start to end. A run takes an activity token at
 * once, waits for its turn at the disk if a coordinator is given, works on a pool thread, and
 * sends reports and its end back to the GUI thread. The tests stop, abandon, replace or orphan
 * runs at each of these stages, then check which reports and ends are still heard and that token
 * and turn are given back. Gates hold the work at a known point, and the event loop must run for
 * results to arrive.
 */
#include "tools/lifecycle/ToolRunLifecycle.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/AppError.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <type_traits>

namespace corvane {
namespace {

using test::finishesThroughEventLoop;
using test::waitUntil;
using LifecycleRun = ToolRunLifecycle::Run;

class ToolRunLifecycleTest : public ::testing::Test {
protected:
    // The order matters. Opening the gate frees workers still held there, waiting for the pool
    // lets them finish, and processing events delivers what they queued while the members their
    // callbacks use still exist.
    ~ToolRunLifecycleTest() override
    {
        gate.open();
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
    }

    ToolRunLifecycle::Settings settings(DiskWorkCoordinator& coordinator)
    {
        return {&coordinator, &center, PerformanceCacheFeature::similarPhotos, WorkPriority::userInitiated};
    }

    // A run that reports its name, waits at the gate when asked, and gives its name back.
    QFuture<void> startNamed(ToolRunLifecycle& lifecycle, const QString& name, bool waitsAtGate)
    {
        // The first function is the work and runs on a pool thread; the second receives the run's
        // end.
        return lifecycle.start<QString>(
            [this, name, waitsAtGate](const LifecycleRun& run) {
                // Counted before the gate, so a test can wait until the work has truly begun and
                // is held there.
                ++workStarted;
                // The wait ends when the gate opens or the run is asked to stop, whichever comes
                // first.
                if (waitsAtGate)
                    gate.wait(run.stopToken());
                // The list is appended to on the GUI thread, not by the worker, so it needs no
                // lock.
                run.report([this, name] { reports.append(name); });
                return name;
            },
            [this](ToolRunEnd<QString> end) { record(std::move(end)); });
    }

    // Each end lands in one of three lists.
    template <typename Value>
    void record(ToolRunEnd<Value> end)
    {
        // The choice is made at compile time because only a QString value can be appended as it
        // is; other values are noted as "finished".
        if constexpr (std::is_same_v<Value, QString>) {
            if (end.hasValue())
                outcomes.append(end.value());
        } else if (end.hasValue()) {
            outcomes.append(QStringLiteral("finished"));
        }
        if (end.wasStopped())
            ++stops;
        if (end.hasFailed())
            failures.append(end.failure());
    }

    test::Gate gate; // outlives the workers
    DiskWorkCoordinator diskWork;
    PerformanceCacheActivityCenter center;
    // Each run's token goes in once and out once, whichever way the run ends.
    QSignalSpy tokenChanges{&center, &PerformanceCacheActivityCenter::activeTokensChanged};
    // Atomic because workers raise it while the test thread reads it.
    std::atomic<int> workStarted{0};
    QStringList reports;
    QStringList outcomes;
    QStringList failures;
    int stops = 0;
};

TEST_F(ToolRunLifecycleTest, TheCurrentRunReportsAndFinishesInOrderAndGivesEverythingBack)
{
    ToolRunLifecycle lifecycle(settings(diskWork));
    const QFuture<void> done = startNamed(lifecycle, QStringLiteral("one"), false);
    // Both hold as soon as start returns, before any event is processed.
    EXPECT_TRUE(lifecycle.isRunning());
    EXPECT_EQ(center.activeTokens().values(), QList<PerformanceCacheFeature>{PerformanceCacheFeature::similarPhotos});

    ASSERT_TRUE(finishesThroughEventLoop(done));
    EXPECT_EQ(reports, QStringList{QStringLiteral("one")});
    EXPECT_EQ(outcomes, QStringList{QStringLiteral("one")});
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_FALSE(lifecycle.isRunning());
    EXPECT_TRUE(lifecycle.future().isFinished());
    EXPECT_EQ(center.activeTokenCount(), 0);
    // One change when the token went in and one when it came out.
    EXPECT_EQ(tokenChanges.count(), 2);
    // The turn may come back a little after the future finishes, so this waits instead of checking
    // once.
    ASSERT_TRUE(waitUntil([&] { return !diskWork.isOccupied(); }));
}

TEST_F(ToolRunLifecycleTest, ARunSupersededByANewRunDropsItsReportsAndOutcome)
{
    // Without a coordinator no run waits for a turn. With one, the first run would keep the turn
    // at its gate and the second could not finish before it.
    ToolRunLifecycle lifecycle(ToolRunLifecycle::Settings{nullptr, &center});
    const QFuture<void> first = lifecycle.start<QString>(
        [this](const LifecycleRun& run) {
            ++workStarted;
            // Ignores its stop, as slow work may: what it still gives must change nothing.
            gate.wait();
            run.report([this] { reports.append(QStringLiteral("late")); });
            return QStringLiteral("late");
        },
        [this](ToolRunEnd<QString> end) { record(std::move(end)); });
    // Makes sure the first run is past its start and held at the gate before it is replaced.
    ASSERT_TRUE(waitUntil([&] { return workStarted.load() == 1; }));

    const QFuture<void> second = startNamed(lifecycle, QStringLiteral("new"), false);
    ASSERT_TRUE(finishesThroughEventLoop(second));
    gate.open();
    ASSERT_TRUE(finishesThroughEventLoop(first));
    // Gives any late report or end still queued a chance to arrive, so that its absence below
    // means something.
    QCoreApplication::processEvents();

    EXPECT_EQ(reports, QStringList{QStringLiteral("new")});
    EXPECT_EQ(outcomes, QStringList{QStringLiteral("new")});
    EXPECT_EQ(center.activeTokenCount(), 0);
    // Two runs, each with one change in and one out.
    EXPECT_EQ(tokenChanges.count(), 4);
}

TEST_F(ToolRunLifecycleTest, AnAbandonedRunsLastWordArrivesOnlyUntilAnotherRunStarts)
{
    // Default settings: these runs take neither a turn nor a token.
    ToolRunLifecycle lifecycle;
    // Each run reports in the usual way and until it is replaced; both are weighed on the GUI
    // thread, so after what the test does next.
    const auto start = [&](const QString& name) {
        return lifecycle.start<int>(
            [this, name](const LifecycleRun& run) {
                run.report([this, name] { reports.append(name); });
                run.reportUntilReplaced([this, name] { reports.append(name + QStringLiteral(" last")); });
                return 0;
            },
            [this, name](ToolRunEnd<int> end) {
                if (end.hasValue())
                    outcomes.append(name);
            });
    };

    const QFuture<void> abandoned = start(QStringLiteral("abandoned"));
    // No events have been processed since start, so neither report can have been applied yet.
    // Abandoning drops the usual one and lets the other through.
    lifecycle.abandon();
    ASSERT_TRUE(finishesThroughEventLoop(abandoned));
    EXPECT_EQ(reports, QStringList{QStringLiteral("abandoned last")});

    const QFuture<void> replaced = start(QStringLiteral("replaced"));
    lifecycle.abandon();
    // Starting another run before events are processed drops both of the replaced run's reports,
    // even the one that outlived abandoning.
    const QFuture<void> current = start(QStringLiteral("current"));
    ASSERT_TRUE(finishesThroughEventLoop(replaced));
    ASSERT_TRUE(finishesThroughEventLoop(current));
    EXPECT_EQ(
        reports,
        (QStringList{QStringLiteral("abandoned last"), QStringLiteral("current"), QStringLiteral("current last")}));
    EXPECT_EQ(outcomes, QStringList{QStringLiteral("current")});
}

TEST_F(ToolRunLifecycleTest, AStopBeforeTheTurnRemovesTheTokenAndReportsNothing)
{
    diskWork.acquire(); // another job holds the turn
    ToolRunLifecycle lifecycle(settings(diskWork));
    const QFuture<void> done = startNamed(lifecycle, QStringLiteral("stopped"), false);
    // The token is taken before the turn, so the run already counts as active while it waits.
    EXPECT_EQ(center.activeTokenCount(), 1);
    // The stop must meet a run that is really queued, not one still on its way there.
    ASSERT_TRUE(waitUntil([&] { return diskWork.waiterCount() == 1; }));

    lifecycle.abandon();
    EXPECT_FALSE(lifecycle.isRunning()); // at once
    ASSERT_TRUE(finishesThroughEventLoop(done));
    EXPECT_EQ(center.activeTokenCount(), 0);
    EXPECT_EQ(tokenChanges.count(), 2);
    EXPECT_EQ(diskWork.waiterCount(), 0);
    diskWork.release();
    // A release with a waiter left in the queue would pass the turn on; here it leaves the
    // coordinator free.
    EXPECT_FALSE(diskWork.isOccupied()); // the stopped run never took it
    QCoreApplication::processEvents();
    EXPECT_EQ(workStarted.load(), 0);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(outcomes.isEmpty());
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_EQ(stops, 0); // abandoned: forgotten, so not even its stop is heard
}

TEST_F(ToolRunLifecycleTest, AStopThatKeepsTheRunWhileItWaitsForTheTurnEndsItAsStopped)
{
    diskWork.acquire(); // another job holds the turn
    ToolRunLifecycle lifecycle(settings(diskWork));
    const QFuture<void> done = startNamed(lifecycle, QStringLiteral("waiting"), false);
    ASSERT_TRUE(waitUntil([&] { return diskWork.waiterCount() == 1; }));

    // stop() keeps the run current, so its end is still heard and stops becomes 1, where abandon()
    // in the test before leaves it at 0.
    lifecycle.stop();
    ASSERT_TRUE(finishesThroughEventLoop(done));
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(outcomes.isEmpty());
    EXPECT_TRUE(failures.isEmpty());
    EXPECT_FALSE(lifecycle.isRunning());
    EXPECT_EQ(workStarted.load(), 0);
    EXPECT_EQ(center.activeTokenCount(), 0);
    diskWork.release();
    EXPECT_FALSE(diskWork.isOccupied());
}

TEST_F(ToolRunLifecycleTest, TheTurnsOwnerGoingAwayFailsTheRunWithTheCancellationSentence)
{
    // Held by pointer so that the test can destroy it while a run is still queued on it.
    auto owner = std::make_unique<DiskWorkCoordinator>();
    owner->acquire();
    ToolRunLifecycle lifecycle(settings(*owner));
    const QFuture<void> done = startNamed(lifecycle, QStringLiteral("orphan"), false);
    ASSERT_TRUE(waitUntil([&] { return owner->waiterCount() == 1; }));

    owner.reset(); // its queued waiters are let go without the turn
    ASSERT_TRUE(finishesThroughEventLoop(done));
    // Nobody asked this run to stop, so losing the turn counts as a failure with a sentence, not
    // as a stop.
    EXPECT_EQ(failures, QStringList{CancellationError().description()});
    EXPECT_FALSE(lifecycle.isRunning());
    EXPECT_EQ(workStarted.load(), 0);
    EXPECT_TRUE(outcomes.isEmpty());
    EXPECT_EQ(center.activeTokenCount(), 0);
    EXPECT_EQ(tokenChanges.count(), 2);
}

TEST_F(ToolRunLifecycleTest, AStoppedRunThatStaysCurrentStillGivesItsOutcome)
{
    ToolRunLifecycle lifecycle(settings(diskWork));
    const QFuture<void> done = startNamed(lifecycle, QStringLiteral("receipt"), true);
    ASSERT_TRUE(waitUntil([&] { return workStarted.load() == 1; }));

    lifecycle.stop(); // the gate gives way to the stop
    // Asking for a stop does not end the run: it stays current until its end has been delivered.
    EXPECT_TRUE(lifecycle.isRunning());
    ASSERT_TRUE(finishesThroughEventLoop(done));
    // The work returned a value after the stop, and a value given by a current run is kept.
    EXPECT_EQ(outcomes, QStringList{QStringLiteral("receipt")});
    EXPECT_EQ(center.activeTokenCount(), 0);
    EXPECT_EQ(tokenChanges.count(), 2);
    ASSERT_TRUE(waitUntil([&] { return !diskWork.isOccupied(); }));
}

TEST_F(ToolRunLifecycleTest, WorkThatThrowsFailsWithItsSentenceUnlessItWasStoppedOrGaveUpAsAStopDoes)
{
    ToolRunLifecycle lifecycle(settings(diskWork));
    const auto throwing = [this](const LifecycleRun& run) -> int {
        ++workStarted;
        gate.wait(run.stopToken());
        throw std::runtime_error("The disk went away.");
    };
    const auto end = [this](ToolRunEnd<int> ended) { record(std::move(ended)); };

    // Opened beforehand, so the first run throws without waiting and without any stop.
    gate.open();
    ASSERT_TRUE(finishesThroughEventLoop(lifecycle.start<int>(throwing, end)));
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures.front().contains(QStringLiteral("The disk went away.")));

    // Stopped, whatever the work throws on its way out.
    struct Case {
        const char* name;
        bool askedToStop;
        std::function<void()> thrower;
    };
    const Case cases[] = {
        {"a cancellation after a stop", true, [] { throw CancellationError(); }},
        {"another error after a stop", true, [] { throw std::runtime_error("The gate broke."); }},
        {"a cancellation nobody asked for", false, [] { throw CancellationError(); }},
    };
    int expectedStops = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This gate is never opened, so only the stop can end the wait. The work therefore throws
        // after the stop was asked for, not before.
        test::Gate never;
        const QFuture<void> stopped = lifecycle.start<int>(
            [&never, &c](const LifecycleRun& run) -> int {
                if (c.askedToStop)
                    never.wait(run.stopToken());
                c.thrower();
                return 0;
            },
            end);
        if (c.askedToStop)
            lifecycle.stop();
        ASSERT_TRUE(finishesThroughEventLoop(stopped));
        // Each case adds one stop, while failures stays at 1 from the first run above.
        EXPECT_EQ(stops, ++expectedStops);
        EXPECT_EQ(failures.size(), 1);
        EXPECT_TRUE(outcomes.isEmpty());
        EXPECT_FALSE(lifecycle.isRunning());
    }
    EXPECT_EQ(center.activeTokenCount(), 0);
    // Four runs in this test, the failed one and three stopped ones, with two changes each.
    EXPECT_EQ(tokenChanges.count(), 8);
    ASSERT_TRUE(waitUntil([&] { return !diskWork.isOccupied(); }));
}

// A page waiting on a run must hear of its end even when what the work threw says nothing.
TEST_F(ToolRunLifecycleTest, WorkThatThrowsWithoutWordsFailsWithTheUnexpectedSentence)
{
    ToolRunLifecycle lifecycle(settings(diskWork));
    ASSERT_TRUE(
        finishesThroughEventLoop(lifecycle.start<int>([](const LifecycleRun&) -> int { throw std::runtime_error(""); },
                                                      [this](ToolRunEnd<int> end) { record(std::move(end)); })));
    ASSERT_EQ(failures.size(), 1);
    // The exception's text is empty, so a general sentence takes its place and the failure is
    // never blank.
    EXPECT_EQ(failures.front(), QStringLiteral("The operation failed for an unexpected reason."));
    EXPECT_TRUE(outcomes.isEmpty());
    EXPECT_EQ(center.activeTokenCount(), 0);
}

TEST_F(ToolRunLifecycleTest, TheTokenAndTheTurnGoBackWhenTheHolderIsGoneMidRun)
{
    // Declared outside the block so that the run's end can be awaited after the lifecycle is
    // destroyed.
    QFuture<void> done;
    {
        ToolRunLifecycle lifecycle(settings(diskWork));
        done = startNamed(lifecycle, QStringLiteral("orphaned"), true);
        ASSERT_TRUE(waitUntil([&] { return workStarted.load() == 1; }));
        // The run holds the turn while it works, which gives the last check something to see
        // returned.
        EXPECT_TRUE(diskWork.isOccupied());
    } // stops the run, which ends at its gate
    ASSERT_TRUE(finishesThroughEventLoop(done));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(outcomes.isEmpty());
    EXPECT_EQ(center.activeTokenCount(), 0);
    EXPECT_EQ(tokenChanges.count(), 2);
    ASSERT_TRUE(waitUntil([&] { return !diskWork.isOccupied(); }));
}

TEST_F(ToolRunLifecycleTest, AReportTheWorkWaitsForIsOnTheGuiThreadFirstAndDroppedOnceTheRunIsReplaced)
{
    ToolRunLifecycle lifecycle(ToolRunLifecycle::Settings{nullptr, &center});
    // Begins at -1 so that "not there yet" differs from a list seen empty (0) and from the
    // expected 1.
    std::atomic<qsizetype> seenByWork{-1};
    const QFuture<void> first = lifecycle.start<int>(
        [this, &seenByWork](const LifecycleRun& run) {
            run.reportAndWait([this] { reports.append(QStringLiteral("before")); });
            seenByWork = reports.size(); // applied before the work went on
            gate.wait();
            // Replaced by now: dropped, and the work is not held up by it.
            run.reportAndWait([this] { reports.append(QStringLiteral("late")); });
            return 0;
        },
        [this](ToolRunEnd<int> end) {
            if (end.hasValue())
                outcomes.append(QStringLiteral("first"));
        });
    // The work cannot go on until the GUI thread has applied the report, so this wait also has to
    // let events through.
    ASSERT_TRUE(waitUntil([&] { return seenByWork.load() == 1; }));

    const QFuture<void> second = startNamed(lifecycle, QStringLiteral("new"), false);
    ASSERT_TRUE(finishesThroughEventLoop(second));
    gate.open();
    ASSERT_TRUE(finishesThroughEventLoop(first));
    // "before" was applied while the first run was current; its "late" came after the replacement
    // and is missing.
    EXPECT_EQ(reports, (QStringList{QStringLiteral("before"), QStringLiteral("new")}));
    EXPECT_EQ(outcomes, QStringList{QStringLiteral("new")});
    EXPECT_EQ(center.activeTokenCount(), 0);
}

// The application may be ending: the GUI thread no longer takes events, and the lifecycle goes.
// Work waiting for its report must be let go then, or whoever waits for the workers waits forever.
TEST_F(ToolRunLifecycleTest, AReportTheWorkWaitsForLetsTheWorkGoOnceTheLifecycleIsGone)
{
    std::atomic<bool> waiting{false};
    std::atomic<bool> applied{false};
    QFuture<void> done;
    {
        ToolRunLifecycle lifecycle;
        done = lifecycle.start<int>(
            [&](const LifecycleRun& run) {
                // Set just before the report, so the test destroys the lifecycle when the work is
                // at that call or about to make it.
                waiting = true;
                run.reportAndWait([&] { applied = true; });
                return 0;
            },
            [this](ToolRunEnd<int> end) { record(std::move(end)); });
        while (!waiting.load()) // no events taken meanwhile
            std::this_thread::yield();
    } // the report is queued or about to be, untaken
    // The wait has a limit, so work that was never let go shows as a failed check instead of a
    // hang.
    EXPECT_TRUE(corvane::backgroundPool().waitForDone(test::waitMs));
    QCoreApplication::processEvents();
    EXPECT_FALSE(applied.load());
    // The future finishes although the report was never applied and the end never reached its
    // callback.
    EXPECT_TRUE(done.isFinished());
    EXPECT_TRUE(outcomes.isEmpty());
}

} // namespace
} // namespace corvane
