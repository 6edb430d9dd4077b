/*
 * Drives the performance view model through its observation loop, selection, refresh and boost, on
 * a clock moved by hand and a monitor that answers when told to, so the 2-second pauses cost no
 * real time. A typical test starts an action, answers the measurement it asked for, waits until
 * the model has published it, and then advances the clock to bring on the next request. That order
 * matters, because the pause comes after the pass has been answered. The last test keeps the
 * scripted measurements but sends the quitting to real processes.
 */
#include "tools/performance/PerformanceViewModel.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/ValueRowsModel.h"
#include "support/FakeTool.h"
#include "support/FixtureAppProcess.h"
#include "support/HomeFixture.h"
#include "support/ItemModelCheck.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/performance/LocalPerformanceMonitorService.h"
#include "tools/performance/PerformanceMonitorError.h"
#include "tools/performance/PerformanceMonitoring.h"
#include "tools/performance/ScriptedPerformanceMonitor.h"

#include <QFileInfo>
#include <QPromise>
#include <QSignalSpy>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace corvane {
namespace {

using namespace std::chrono_literals;
using State = PerformanceViewModel::State;
using test::PerformancePoolDrain;
using test::sample;
using test::sampledApp;
using test::ScriptedPerformanceMonitor;

// Keeps the order of the apps, so comparing the result checks their order too.
QList<qint32> processesOf(const QList<PerformanceAppObservation>& apps)
{
    QList<qint32> identifiers;
    for (const PerformanceAppObservation& app : apps)
        identifiers.append(app.processIdentifier);
    return identifiers;
}

class PerformanceViewModelTest : public ::testing::Test {
protected:
    PerformanceViewModelTest() { model = std::make_unique<PerformanceViewModel>(monitor, clock); }

    std::size_t requestCount() const { return monitor->requests.size(); }
    // Needs at least one request. The reference points into a vector that grows with each request,
    // so read it at once or copy what is needed.
    const ScriptedPerformanceMonitor::Request& lastRequest() const { return monitor->requests.back(); }

    // Answers the pending measurement and lets the model publish it.
    [[nodiscard]] bool answerPass(const PerformanceSnapshot& snapshot)
    {
        // The wait is for a snapshot that differs from the present one, so the answer must change
        // the merged evidence. A pass that left it equal would never satisfy the wait.
        const std::optional<PerformanceSnapshot> before = model->snapshot();
        monitor->answer(snapshot);
        return test::waitUntil([&] { return model->snapshot() != before; });
    }

    // Ends the pause on the clock and waits for the next measurement to be asked for.
    [[nodiscard]] bool nextPass()
    {
        // Counted before the clock moves, so the new request cannot be missed. Exactly one more is
        // expected; when the loop and a boost wait side by side, two arrive and this helper does
        // not fit.
        const std::size_t asked = requestCount();
        clock.advance(PerformanceViewModel::pause);
        return test::waitUntil([&] { return requestCount() == asked + 1; });
    }

    // A page shown, one pass published, with apps 1, 2 and 3 running.
    [[nodiscard]] bool observeThreeApps()
    {
        model->startMonitoring();
        return answerPass(sample(2, 40, {sampledApp(1, 2, 30), sampledApp(2, 2, 20), sampledApp(3, 2, 10)}));
    }

    // Ends the boost's settle and waits for its measurement to be asked for.
    [[nodiscard]] bool settle()
    {
        // Works like the loop's pause and has the same length. The boost has stopped the loop by
        // then, so the one new request is the boost's own.
        const std::size_t asked = requestCount();
        clock.advance(PerformanceViewModel::pause);
        return test::waitUntil([&] { return requestCount() == asked + 1; });
    }

    // Members are destroyed from the bottom up: the model, then the drain, which waits for the
    // pool, and only then the monitor and the clock. Reordering these lines would break that.
    ManualClock clock;
    std::shared_ptr<ScriptedPerformanceMonitor> monitor = std::make_shared<ScriptedPerformanceMonitor>();
    PerformancePoolDrain drain;
    std::unique_ptr<PerformanceViewModel> model;
};

TEST_F(PerformanceViewModelTest, LoopMeasuresTwoThenThreeSecondsWithPausesAndMergesEachPass)
{
    // Attached before the first pass, so that it is already watching when the rows change.
    test::ItemModelCheck check(model->opportunitiesModel());
    EXPECT_EQ(model->stateCase(), State::Idle);
    EXPECT_EQ(model->health(), PerformanceHealth::excellent);
    EXPECT_TRUE(monitor->requests.empty()) << "nothing is measured before a page is shown";

    model->startMonitoring();
    EXPECT_EQ(model->stateCase(), State::Observing);
    // Checked without waiting: the first request is made inside startMonitoring itself.
    ASSERT_EQ(requestCount(), 1u);
    EXPECT_EQ(lastRequest().window, 2);

    // The app works hard throughout: a finding once it has been watched 8 seconds.
    ASSERT_TRUE(answerPass(sample(2, 90, {sampledApp(7, 2, 95)})));
    EXPECT_EQ(model->stateCase(), State::Ready);
    // 90 percent is over the limit of 82, so even the first pass grades as limited, while 2
    // seconds of watching are too few for a finding.
    EXPECT_EQ(model->health(), PerformanceHealth::limited);
    EXPECT_EQ(model->opportunityRows()->rowCount(), 0);

    // The pause is 2 seconds: one second in, the loop still waits.
    clock.advance(1s);
    // The loop is seen asleep before the requests are counted, so a count of 1 means it is waiting
    // and not merely late.
    ASSERT_TRUE(clock.waitForSleepers(1));
    EXPECT_EQ(requestCount(), 1u);
    clock.advance(1s);
    ASSERT_TRUE(test::waitUntil([&] { return requestCount() == 2u; }));
    EXPECT_EQ(lastRequest().window, 3);
    ASSERT_TRUE(answerPass(sample(3, 40, {sampledApp(7, 3, 95)})));
    // Passes are weighted by their length: 2 s at 90 and 3 s at 40 give (180 + 120) / 5 = 60. That
    // lies between the limits 55 and 82, hence good, while the last sample alone would be
    // excellent.
    EXPECT_DOUBLE_EQ(model->snapshot()->observedDuration, 5);
    EXPECT_DOUBLE_EQ(model->snapshot()->averageCPUPercent, 60);
    EXPECT_EQ(model->health(), PerformanceHealth::good) << "graded on the evidence, not the last sample";

    ASSERT_TRUE(nextPass());
    EXPECT_EQ(lastRequest().window, 3);
    ASSERT_TRUE(answerPass(sample(3, 60, {sampledApp(7, 3, 95)})));
    // App 7 has now been watched for 2 + 3 + 3 = 8 seconds, just enough for the finding. After the
    // second pass it stood at 5.
    ASSERT_EQ(model->opportunities().size(), 1);
    EXPECT_EQ(model->opportunities()[0].kind, PerformanceOpportunityKind::sustainedCPU);
    ASSERT_EQ(model->opportunityRows()->rowCount(), 1);
    const QModelIndex row = model->opportunityRows()->index(0);
    EXPECT_EQ(row.data(int(PerformanceViewModel::OpportunityRole::processIdentifier)).toInt(), 7);
    EXPECT_EQ(row.data(int(PerformanceViewModel::OpportunityRole::id)).toString(), QStringLiteral("sustainedCPU-7"));
    EXPECT_EQ(row.data(int(PerformanceViewModel::OpportunityRole::title)).toString(), model->opportunities()[0].title);
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();

    // A second page while the loop runs changes nothing, not even the state.
    QSignalSpy stateChanges(model.get(), &PerformanceViewModel::stateChanged);
    model->startMonitoring();
    EXPECT_EQ(requestCount(), 3u);
    EXPECT_TRUE(stateChanges.isEmpty());
}

TEST_F(PerformanceViewModelTest, SelectionTogglesAndFollowsTheApps)
{
    ASSERT_TRUE(observeThreeApps());
    QSignalSpy selectionChanges(model.get(), &PerformanceViewModel::selectionChanged);

    model->toggleSelection(1);
    model->toggleSelection(2);
    model->toggleSelection(2);
    // App 1 is ticked, app 2 ticked and unticked again. With 99 below that makes the four signals
    // counted.
    EXPECT_EQ(model->selectedProcessIdentifiers(), QSet<qint32>{1}) << "a second toggle undoes the first";
    model->toggleSelection(99); // between two passes any identifier may be ticked
    // The list form has an order that can be relied on, which a QSet does not give.
    EXPECT_EQ(model->selectedProcessIdentifierList(), (QList<int>{1, 99}));
    EXPECT_EQ(selectionChanges.size(), 4);

    // App 1 has quit: it leaves the evidence and the selection; 99 was never there.
    model->toggleSelection(3);
    ASSERT_TRUE(nextPass());
    ASSERT_TRUE(answerPass(sample(3, 40, {sampledApp(3, 3, 10), sampledApp(2, 3, 20)})));
    // The pass brought 3 before 2, yet the evidence has 2 first: the order of the newest sample
    // does not decide. Of the ticked apps 1, 3 and 99, only 3 is still observed and stays ticked.
    EXPECT_EQ(processesOf(model->snapshot()->applications), (QList<qint32>{2, 3}));
    EXPECT_EQ(model->selectedProcessIdentifiers(), QSet<qint32>{3});
}

TEST_F(PerformanceViewModelTest, PassOfAStoppedLoopPublishesNothing)
{
    // With this off, the stopped measurement still delivers a snapshot instead of a cancellation,
    // so it is the model that has to discard the late answer.
    monitor->endsOnStop = false;
    model->startMonitoring();
    model->stopMonitoring();
    EXPECT_FALSE(model->isMonitoring());
    EXPECT_TRUE(lastRequest().stop.stop_requested()) << "the measurement is told to stop";
    QSignalSpy snapshotChanges(model.get(), &PerformanceViewModel::snapshotChanged);

    monitor->answer(sample(2, 40, {sampledApp(1, 2, 30)}));
    // Nothing is expected to happen, so there is no condition to wait for. Two rounds of events
    // give a queued continuation, and whatever it queues in turn, the chance to run.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_FALSE(model->hasSnapshot());
    EXPECT_TRUE(snapshotChanges.isEmpty());
    // Stopping does not reset the state; it stays as the loop left it.
    EXPECT_EQ(model->stateCase(), State::Observing);
    EXPECT_EQ(clock.sleeperCount(), 0) << "no pause follows";
    EXPECT_EQ(requestCount(), 1u);
}

TEST_F(PerformanceViewModelTest, FailedPassShowsItsSentenceKeepsTheEvidenceAndTheLoopGoesOn)
{
    ASSERT_TRUE(observeThreeApps());
    model->toggleSelection(2);
    // A copy, since the model's own snapshot may be replaced by later passes.
    const PerformanceSnapshot evidence = *model->snapshot();

    ASSERT_TRUE(nextPass());
    monitor->fail(PerformanceMonitorError::systemMetricsUnavailable());
    ASSERT_TRUE(test::waitUntil([&] { return model->stateCase() == State::Failed; }));
    EXPECT_EQ(model->failureMessage(), QStringLiteral("Corvane could not read performance metrics on this Mac."));
    EXPECT_EQ(model->snapshot(), evidence);
    EXPECT_EQ(model->selectedProcessIdentifiers(), QSet<qint32>{2});

    ASSERT_TRUE(nextPass());
    // An exception that is not one of the tool's own errors is shown by its what() text.
    monitor->fail(std::runtime_error("the counters moved"));
    // The state was Failed after the previous pass too, so the wait is for the new message.
    ASSERT_TRUE(test::waitUntil([&] { return model->failureMessage() == QStringLiteral("the counters moved"); }));

    ASSERT_TRUE(nextPass());
    // The load stays at (2 * 40 + 3 * 40) / 5 = 40, but the observed time grows from 2 to 5
    // seconds, which is the change answerPass waits for.
    ASSERT_TRUE(answerPass(sample(3, 40, evidence.applications)));
    EXPECT_EQ(model->stateCase(), State::Ready);
    EXPECT_TRUE(model->failureMessage().isEmpty());
}

TEST_F(PerformanceViewModelTest, RefreshMeasuresTwoSecondsAtOnceThenTheLoopResumes)
{
    ASSERT_TRUE(observeThreeApps());
    // Makes sure the loop is in its pause, so that the refresh has a pause to cut short.
    ASSERT_TRUE(clock.waitForSleepers(1));

    QFuture<void> refreshed = model->refresh();
    EXPECT_EQ(model->stateCase(), State::Observing);
    EXPECT_FALSE(model->isMonitoring());
    ASSERT_EQ(requestCount(), 2u);
    EXPECT_EQ(lastRequest().window, 2);
    // The clock is not advanced here: the sleeper goes because the refresh stopped the loop.
    ASSERT_TRUE(test::waitUntil([&] { return clock.sleeperCount() == 0; })) << "the loop's pause ends";

    monitor->answer(sample(2, 10, {sampledApp(1, 2, 10)}));
    ASSERT_TRUE(test::waitUntil([&] { return refreshed.isFinished(); }));
    EXPECT_DOUBLE_EQ(model->snapshot()->observedDuration, 4) << "merged into the evidence";
    EXPECT_EQ(model->stateCase(), State::Ready);
    EXPECT_TRUE(model->isMonitoring());
    EXPECT_EQ(requestCount(), 3u) << "the loop's pass right away";
    // With evidence at hand the resumed loop asks for 3 seconds, not for the opening 2.
    EXPECT_EQ(lastRequest().window, 3);
}

TEST_F(PerformanceViewModelTest, ObservationRunsWhileAnyPageIsShown)
{
    // Mac Health, then Performance; Mac Health leaves first.
    model->startMonitoring();
    // Shown pages are counted, so it takes two leaves to end the loop.
    model->startMonitoring();
    ASSERT_TRUE(answerPass(sample(2, 40)));
    model->stopMonitoring();
    EXPECT_TRUE(model->isMonitoring());
    ASSERT_TRUE(nextPass()) << "the loop goes on for the page still shown";
    // Copied while this pass is the latest request; the token still reports the stop after others
    // have been added.
    const std::stop_token running = lastRequest().stop;
    model->stopMonitoring();
    EXPECT_FALSE(model->isMonitoring());
    EXPECT_TRUE(running.stop_requested());
    model->stopMonitoring(); // an unmatched leave is no debt for the next page
    // The count stops at 0. Were it to reach -1, the next page would only bring it back to 0 and
    // nothing would be observed.
    EXPECT_EQ(model->pagesShown(), 0);

    // "Check again", and the page leaves before its pass ends.
    model->startMonitoring();
    EXPECT_EQ(requestCount(), 3u) << "a page shown again measures at once";
    QFuture<void> refreshed = model->refresh();
    model->stopMonitoring();
    // Four requests by now: two from the first loop, one from the page shown again and one from
    // the refresh. Leaving does not end the refresh, so its answer is still awaited.
    const std::size_t asked = requestCount();
    monitor->answer(sample(2, 40));
    ASSERT_TRUE(test::waitUntil([&] { return refreshed.isFinished(); }));
    EXPECT_FALSE(model->isMonitoring()) << "no observation without a page";
    EXPECT_EQ(requestCount(), asked);
    EXPECT_EQ(clock.sleeperCount(), 0);
    EXPECT_EQ(model->stateCase(), State::Ready) << "the refresh's own pass is still shown";

    model->startMonitoring();
    EXPECT_TRUE(model->isMonitoring());
    EXPECT_EQ(model->pagesShown(), 1);
}

TEST_F(PerformanceViewModelTest, BoostClosesOnlyAppsThatAcceptedAndAreGone)
{
    ASSERT_TRUE(observeThreeApps());
    const PerformanceSnapshot before = *model->snapshot();
    // Stands in for the apps' replies: it returns the identifiers of those that accept, whatever
    // it was asked.
    monitor->quit = [](const QList<PerformanceAppObservation>&) { return QList<qint32>{2, 3}; }; // 1 refuses
    model->toggleSelection(3);
    model->toggleSelection(1);
    model->toggleSelection(2);

    QFuture<void> boosted = model->boost();
    EXPECT_EQ(model->stateCase(), State::Boosting);
    EXPECT_FALSE(model->isMonitoring());
    EXPECT_TRUE(model->selectedProcessIdentifiers().isEmpty());
    // Checked without waiting: the apps are asked to quit within the call to boost, before the
    // settle begins.
    ASSERT_EQ(monitor->asked.size(), 1);
    // Ticked in the order 3, 1, 2 but passed on as 1, 2, 3.
    EXPECT_EQ(monitor->asked[0], before.applications) << "each app once, with its observation, in before's order";

    ASSERT_TRUE(settle()) << "the measurement comes after the 2-second settle";
    // App 3 accepted but is still open two seconds later; app 1 refused, and is gone anyway.
    const PerformanceSnapshot after = sample(2, 12, {sampledApp(3, 2, 10)});
    monitor->answer(after);
    ASSERT_TRUE(test::waitUntil([&] { return boosted.isFinished(); }));

    ASSERT_EQ(model->stateCase(), State::Completed);
    const PerformanceBoostResult* result = model->state().result();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->before, before);
    EXPECT_EQ(result->after, after);
    // An app counts as closed when it was asked, accepted and is missing from the after-sample.
    // Asked were 1, 2 and 3; 2 and 3 accepted; 3 is still there, which leaves 2. App 1 is missing
    // as well, but it refused.
    EXPECT_EQ(processesOf(result->closedApplications), QList<qint32>{2});
    EXPECT_EQ(model->snapshot(), after) << "the after-sample replaces the evidence unmerged";
    EXPECT_EQ(result->closedApplications.size(), 1);
    EXPECT_FALSE(model->isMonitoring()) << "the boost does not restart the loop";

    // Done: ready, the loop again, and its 3-second pass joins the after-sample.
    model->finishBoost();
    EXPECT_EQ(model->stateCase(), State::Ready);
    EXPECT_TRUE(model->isMonitoring());
    EXPECT_EQ(lastRequest().window, 3);
    ASSERT_TRUE(answerPass(sample(3, 2, {sampledApp(3, 3, 30)})));
    EXPECT_DOUBLE_EQ(model->snapshot()->observedDuration, 5);
    // (2 * 12 + 3 * 2) / 5 = 6: the boost's 2-second sample is the new start of the evidence, and
    // nothing from before the boost weighs in.
    EXPECT_DOUBLE_EQ(model->snapshot()->averageCPUPercent, (2 * 12 + 3 * 2) / 5.0);
}

TEST_F(PerformanceViewModelTest, BoostWithoutSnapshotOrSelectionDoesNothing)
{
    model->toggleSelection(1);
    // An app is ticked but there is no snapshot, so there is no observation to hand to the
    // monitor. The future comes back already finished.
    EXPECT_TRUE(model->boost().isFinished());
    EXPECT_EQ(model->stateCase(), State::Idle);

    ASSERT_TRUE(observeThreeApps());
    // App 1 was still ticked from above, and being in the pass it stayed so. This toggle unticks
    // it and leaves the selection empty.
    model->toggleSelection(1);
    QSignalSpy stateChanges(model.get(), &PerformanceViewModel::stateChanged);
    EXPECT_TRUE(model->boost().isFinished());
    EXPECT_TRUE(stateChanges.isEmpty());
    EXPECT_TRUE(monitor->asked.isEmpty());
    EXPECT_TRUE(model->isMonitoring());
}

TEST_F(PerformanceViewModelTest, CancelledBoostEndsReadyWithoutResultOrLoop)
{
    struct Case {
        const char* name;
        bool duringMeasurement; // else during the settle
    };
    for (const Case c : {Case{"settle", false}, Case{"measurement", true}}) {
        // Each round gets its own monitor and model, so request counts and shown pages start from
        // zero. The clock is shared by both rounds.
        monitor = std::make_shared<ScriptedPerformanceMonitor>();
        model = std::make_unique<PerformanceViewModel>(monitor, clock);
        ASSERT_TRUE(observeThreeApps()) << c.name;
        const PerformanceSnapshot before = *model->snapshot();
        model->toggleSelection(2);

        QFuture<void> boosted = model->boost();
        if (c.duringMeasurement) {
            ASSERT_TRUE(settle()) << c.name;
        }
        // Taken after the optional settle: 1 request in the first round, 2 in the second. Either
        // way the cancellation must add none.
        const std::size_t asked = requestCount();
        boosted.cancel();
        ASSERT_TRUE(test::waitUntil([&] { return model->stateCase() != State::Boosting; })) << c.name;

        EXPECT_EQ(model->stateCase(), State::Ready) << c.name;
        EXPECT_EQ(model->state().result(), nullptr) << c.name;
        EXPECT_TRUE(model->selectedProcessIdentifiers().isEmpty()) << c.name;
        EXPECT_FALSE(model->isMonitoring()) << c.name;
        EXPECT_EQ(model->snapshot(), before) << c.name;
        EXPECT_EQ(requestCount(), asked) << c.name << ": nothing more is measured";
        if (c.duringMeasurement) {
            // Only in this round is the latest request the boost's own; during the settle it is
            // the loop's pass, answered long ago.
            EXPECT_TRUE(lastRequest().stop.stop_requested()) << c.name;
        }
    }
}

TEST_F(PerformanceViewModelTest, FailingAfterSampleShowsItsSentenceAndKeepsTheBeforeEvidence)
{
    ASSERT_TRUE(observeThreeApps());
    const PerformanceSnapshot before = *model->snapshot();
    model->toggleSelection(1);
    QFuture<void> boosted = model->boost();
    ASSERT_TRUE(settle());
    monitor->fail(PerformanceMonitorError::systemMetricsUnavailable());
    ASSERT_TRUE(test::waitUntil([&] { return boosted.isFinished(); }));

    EXPECT_EQ(model->stateCase(), State::Failed);
    EXPECT_EQ(model->failureMessage(), QStringLiteral("Corvane could not read performance metrics on this Mac."));
    // The failed measurement changes no figures; the evidence from before the boost stays on show.
    EXPECT_EQ(model->snapshot(), before);
    EXPECT_EQ(model->state().result(), nullptr);
}

TEST_F(PerformanceViewModelTest, PageShownOverAResultWithoutLoopMakesItReady)
{
    ASSERT_TRUE(observeThreeApps());
    model->toggleSelection(1);
    QFuture<void> boosted = model->boost();
    ASSERT_TRUE(settle());
    monitor->answer(sample(2, 10, {sampledApp(2, 2, 20)}));
    ASSERT_TRUE(test::waitUntil([&] { return boosted.isFinished(); }));
    ASSERT_EQ(model->stateCase(), State::Completed);

    // The Mac Health page comes on screen beside the Performance page.
    model->startMonitoring();
    // With no loop running, a page being shown starts one and leaves the result behind, as
    // finishBoost does.
    EXPECT_EQ(model->stateCase(), State::Ready);
    EXPECT_TRUE(model->isMonitoring());
}

TEST_F(PerformanceViewModelTest, PageShownDuringABoostObservesAndTheResultStaysShownOverLaterPasses)
{
    ASSERT_TRUE(observeThreeApps());
    model->toggleSelection(1);
    QFuture<void> boosted = model->boost();

    // The Mac Health page comes on screen while the boost settles.
    model->startMonitoring();
    // The boost goes on in the background although the state no longer says so.
    EXPECT_EQ(model->stateCase(), State::Ready);
    // From here the loop and the boost can both have a request pending. Their windows, 3 and 2
    // seconds, tell them apart, where answering the latest would depend on which came last.
    ASSERT_TRUE(monitor->answerWindow(3, sample(3, 40, {sampledApp(2, 3, 20)})));
    ASSERT_TRUE(test::waitUntil([&] { return model->snapshot()->observedDuration == 5; }));

    // The settle and the loop's pause end together.
    const std::size_t asked = requestCount();
    clock.advance(PerformanceViewModel::pause);
    // One request from the loop and one from the boost, in either order.
    ASSERT_TRUE(test::waitUntil([&] { return requestCount() == asked + 2; }));
    ASSERT_TRUE(monitor->answerWindow(2, sample(2, 10, {sampledApp(2, 2, 20)})));
    ASSERT_TRUE(test::waitUntil([&] { return boosted.isFinished(); }));
    ASSERT_EQ(model->stateCase(), State::Completed);

    ASSERT_TRUE(monitor->answerWindow(3, sample(3, 20, {sampledApp(2, 3, 20)})));
    // The duration was 5 once before, but the boost's after-sample set it back to 2. Reaching 5
    // again therefore means that the loop's 3 seconds have been merged.
    ASSERT_TRUE(test::waitUntil([&] { return model->snapshot()->observedDuration == 5; }));
    EXPECT_EQ(model->stateCase(), State::Completed) << "the figures under the result move on";
    // (2 * 10 + 3 * 20) / 5 = 16; the 40 percent from before the boost is gone.
    EXPECT_DOUBLE_EQ(model->snapshot()->averageCPUPercent, (2 * 10 + 3 * 20) / 5.0);
}

// Quitting goes to real processes of fixture bundles; the measurements are scripted.
class FixtureQuitMonitor final : public PerformanceMonitoring {
public:
    FixtureQuitMonitor(std::shared_ptr<ScriptedPerformanceMonitor> measurements, LocalPerformanceMonitorService quitter)
        : measurements_(std::move(measurements))
        , quitter_(std::move(quitter))
    {
    }

    QFuture<PerformanceSnapshot> snapshot(double sampleWindow, std::stop_token stop) override
    {
        // Every measurement goes to the scripted monitor, so the test can still answer it by hand.
        return measurements_->snapshot(sampleWindow, std::move(stop));
    }
    QList<qint32> quitApplications(const QList<PerformanceAppObservation>& applications) override
    {
        return quitter_.quitApplications(applications);
    }

private:
    std::shared_ptr<ScriptedPerformanceMonitor> measurements_;
    LocalPerformanceMonitorService quitter_;
};

TEST(PerformanceBoostQuitTest, OnlyTheTickedAppIsAskedToQuit)
{
    test::HomeFixture home;
    test::FakeToolSignal signal(home.path(QStringLiteral("ready.pipe")));
    const auto addApp = [&](const QString& name) {
        test::AppBundleDescription bundle;
        bundle.name = name;
        bundle.bundleIdentifier = QStringLiteral("com.example.") + name.toLower();
        bundle.script = test::fixtureAppScript(signal.path(), test::OnTerminate::quit);
        // The path is resolved, so paths built from it hold no symbolic links. Qt returns an empty
        // string here if the bundle does not exist.
        return QFileInfo(home.addApplication(bundle)).canonicalFilePath();
    };
    const QString editorBundle = addApp(QStringLiteral("Editor"));
    const QString viewerBundle = addApp(QStringLiteral("Viewer"));
    const auto executableOf = [](const QString& bundle) {
        // The executable is named after the bundle: Editor.app gives
        // Editor.app/Contents/MacOS/Editor.
        return bundle + QStringLiteral("/Contents/MacOS/") + QFileInfo(bundle).completeBaseName();
    };
    test::FixtureAppProcess editor(executableOf(editorBundle), {}, signal);
    test::FixtureAppProcess viewer(executableOf(viewerBundle), {}, signal);
    const auto observed = [](const test::FixtureAppProcess& process, const QString& bundle) {
        PerformanceAppObservation app = sampledApp(qint32(process.processIdentifier()), 2, 30);
        // sampledApp fills in a made-up path under /Applications; the quitter gets the real bundle
        // of the process instead.
        app.applicationURL = QUrl::fromLocalFile(bundle);
        return app;
    };

    LocalPerformanceMonitorService::Sources sources = LocalPerformanceMonitorService::hostSources();
    // The rest of the host's sources stay in use, so the processes are looked at for real while
    // the home folder is the fixture's.
    sources.homePath = home.homePath();
    sources.ownBundleIdentifier = QStringLiteral("com.example.self");
    auto measurements = std::make_shared<ScriptedPerformanceMonitor>();
    ManualClock clock;
    PerformancePoolDrain drain;
    // Declared after the clock and the drain for the same reason as in the fixture above.
    PerformanceViewModel model(
        std::make_shared<FixtureQuitMonitor>(measurements, LocalPerformanceMonitorService(sources)), clock);
    model.startMonitoring();
    measurements->answer(sample(2, 40, {observed(editor, editorBundle), observed(viewer, viewerBundle)}));
    ASSERT_TRUE(test::waitUntil([&] { return model.hasSnapshot(); }));

    model.toggleSelection(qint32(editor.processIdentifier()));
    QFuture<void> boosted = model.boost();
    // Waited for before the clock moves, which shows that the app is asked at once and not after
    // the settle.
    EXPECT_TRUE(editor.waitForExit()) << "the ticked app quits";
    EXPECT_FALSE(viewer.hasExited()) << "the unticked app keeps running";

    clock.advance(PerformanceViewModel::pause);
    ASSERT_TRUE(test::waitUntil([&] { return measurements->requests.size() == 2; }));
    // The editor is left out of the after-sample, which together with its acceptance makes it
    // count as closed.
    measurements->answer(sample(2, 10, {observed(viewer, viewerBundle)}));
    ASSERT_TRUE(test::waitUntil([&] { return boosted.isFinished(); }));
    ASSERT_NE(model.state().result(), nullptr);
    EXPECT_EQ(processesOf(model.state().result()->closedApplications),
              QList<qint32>{qint32(editor.processIdentifier())});
    EXPECT_FALSE(viewer.hasExited());
}

} // namespace
} // namespace corvane
