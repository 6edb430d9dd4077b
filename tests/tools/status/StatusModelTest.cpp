/*
 * Checks how StatusModel turns readings into histories, an ordered app list and the outcome of
 * actions, with no real waiting for sample times. A test gives ScriptedSampler a reading and moves
 * the ManualClock on; the fixture then waits until the sampling loop sleeps again and runs the GUI
 * thread's pending events. A new reading must therefore be set before the clock moves, and
 * expectations come after the events have run. The helper and the executor are fakes whose answers
 * the test picks, so freeing memory and registering the helper change nothing on the machine.
 */
#include "tools/status/view/StatusModel.h"

#include "StatusModelFixture.h"
#include "support/FutureWait.h"
#include "support/ItemModelCheck.h"
#include "support/WaitUntil.h"
#include "tools/status/view/StatusAppListTexts.h"

#include <QSignalSpy>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::readingWithApps;
using test::statusApp;
using test::StatusModelTest;

// Returns the ids in row order, so one comparison covers both which apps are shown and where they
// stand.
QStringList shownIds(const StatusModel& model)
{
    QStringList ids;
    for (const ProcessUsage& app : model.shownApps())
        ids.append(app.id);
    return ids;
}

// The sample at 0 ms carries 99 percent and the one at 700 ms carries 12. A history of just 12
// proves the first was dropped; had it been kept, the list would read 99, 12.
TEST_F(StatusModelTest, TheFirstShownSampleComesAfterThePrimedOne)
{
    SystemStatsReading primed;
    primed.cpuPercent = 99;
    sampler->setReading(primed);
    model->start();
    // Once the loop sleeps, its priming call is behind it, so the count of 1 below does not depend
    // on thread timing.
    ASSERT_TRUE(clock.waitForSleepers(1));
    // Delivers whatever the loop may have posted to this thread. Without it, the missing reading
    // below would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(sampler->calls(), 1u);
    EXPECT_FALSE(model->hasReading()) << "the priming sample is thrown away";

    SystemStatsReading first;
    first.cpuPercent = 12;
    sampler->setReading(first);
    clock.advance(std::chrono::milliseconds(700));
    settle();
    ASSERT_TRUE(model->hasReading());
    EXPECT_EQ(model->cpuHistory(), QList<double>{12});
    // The connection is polled for, so the test does not require it to arrive together with the
    // sample.
    EXPECT_TRUE(test::waitUntil([&] { return model->connection() == QStringLiteral("Wi-Fi"); }));
}

// Thirty-two samples are shown: one from the start and 31 from the loop. The two oldest fall out,
// which leaves the indexes 2 to 31.
TEST_F(StatusModelTest, HistoriesKeepTheLastThirtyValues)
{
    startAndShowFirst();
    for (int index = 1; index <= 31; ++index) {
        SystemStatsReading reading;
        reading.cpuPercent = index;
        // With a total of 100 bytes at odd indexes, the used bytes are the percentage: 75 at index
        // 3 and 775 at index 31, which the history keeps without a cap at 100.
        reading.memoryUsedBytes = index * 25;
        reading.memoryTotalBytes = index % 2 ? 100 : 0; // no total: 0 percent
        reading.downloadBytesPerSecond = index * 1000;
        // A single byte up makes the sum visible: index 5 must give 5001, not 5000.
        reading.uploadBytesPerSecond = 1;
        if (index % 3 == 0)
            reading.gpuPercent = index;
        sampler->setReading(reading);
        // Two seconds are eight wake-ups of 250 ms and bring one sample, so each index adds one
        // value.
        pass(std::chrono::seconds(2));
    }
    QList<double> cpu, memory, network, gpu;
    for (int index = 2; index <= 31; ++index) {
        cpu.append(index);
        memory.append(index % 2 ? index * 25 : 0);
        network.append(index * 1000 + 1);
    }
    // Ten values, 3 to 30. That is below the limit of thirty, so nothing has dropped out, and the
    // samples between them leave no zeros.
    for (int index = 3; index <= 31; index += 3)
        gpu.append(index);
    EXPECT_EQ(model->cpuHistory(), cpu);
    EXPECT_EQ(model->memoryHistory(), memory);
    EXPECT_EQ(model->networkHistory(), network);
    EXPECT_EQ(model->gpuHistory(), gpu) << "a sample without a graphics reading adds nothing";
}

// The sampler's call count tells the loops apart: one start costs two calls, the primed and the
// first shown. A second loop would add calls of its own and a second sleeper on the clock.
TEST_F(StatusModelTest, StartTwiceIsOneLoopAndStopThenStartKeepsTheHistories)
{
    SystemStatsReading reading;
    reading.cpuPercent = 40;
    sampler->setReading(reading);
    model->start();
    model->start();
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advance(std::chrono::milliseconds(700));
    settle();
    EXPECT_EQ(sampler->calls(), 2u);
    EXPECT_EQ(clock.sleeperCount(), 1);

    model->stop();
    EXPECT_FALSE(model->isSampling());
    // The loop must have left the clock before time moves on; otherwise the ten seconds below
    // could still reach a loop that is on its way out.
    ASSERT_TRUE(test::waitUntil([&] { return clock.sleeperCount() == 0; }));
    clock.advance(std::chrono::seconds(10));
    QCoreApplication::processEvents();
    EXPECT_EQ(sampler->calls(), 2u) << "a stopped loop samples no more";

    startAndShowFirst();
    // One 40 from before the stop and one from after it. Four calls but two values, because
    // neither priming sample enters the history.
    EXPECT_EQ(model->cpuHistory(), (QList<double>{40, 40}));
    EXPECT_EQ(sampler->calls(), 4u) << "a new start primes again";
}

// The list is in the order its header names at every sample, by the figure as the row shows it;
// apps whose shown figures are equal keep their places.
TEST_F(StatusModelTest, AppsAreInTheOrderOfTheirShownFigureAtEverySample)
{
    const qint64 mb = 1'000'000;
    // Equal figures keep the sampler's order at the first sort.
    sampler->setReading(readingWithApps({statusApp("Mail", 5, 300 * mb), statusApp("Notes", 20, 100 * mb),
                                         statusApp("Maps", 5, 300 * mb), statusApp("Music", 5, 900 * mb)}));
    // Attached before the first sample, so the checker follows the row changes from the empty list
    // onward.
    test::ItemModelCheck check(model->shownAppsModel());
    startAndShowFirst();
    EXPECT_EQ(shownIds(*model), (QStringList{"Notes", "Mail", "Maps", "Music"}));

    // Memory puts Music (900 MB) first and Notes (100 MB) last. Mail and Maps tie at 300 MB and
    // stay as they were.
    model->setSort(StatusSort::memory);
    EXPECT_EQ(shownIds(*model), (QStringList{"Music", "Mail", "Maps", "Notes"})) << "a new key sorts at once";
    // Back on CPU, the three apps at 5 percent keep the order the memory sort left, Music, Mail,
    // Maps, and not the sampler's order. Sorting starts from the list as it stands.
    model->setSort(StatusSort::cpu);
    EXPECT_EQ(shownIds(*model), (QStringList{"Notes", "Music", "Mail", "Maps"})) << "ties keep their places";

    // The steps build on each other: the expected places of tied apps come from the step before,
    // so reordering the rows changes what they prove. In the second step Photos stays above Notes
    // although its raw 99.96 is below 100.04; in the last, 100.1 beats a shown 100.0.
    const struct {
        const char* name;
        QList<ProcessUsage> apps;
        QStringList order;
    } steps[] = {
        {"a busier app moves up at once, a new one comes in, a gone one leaves",
         {statusApp("Mail", 190.1, 300 * mb), statusApp("Notes", 99.5, 100 * mb), statusApp("Music", 5, 900 * mb),
          statusApp("Photos", 100.1, 50 * mb)},
         {"Mail", "Photos", "Notes", "Music"}},
        {"figures shown alike keep their places", // 99.96 and 100.04 both show 100.0
         {statusApp("Mail", 190.1, 300 * mb), statusApp("Notes", 100.04, 100 * mb), statusApp("Music", 5, 900 * mb),
          statusApp("Photos", 99.96, 50 * mb)},
         {"Mail", "Photos", "Notes", "Music"}},
        {"a hundredth more is not shown, so it moves nothing",
         {statusApp("Mail", 190.1, 300 * mb), statusApp("Notes", 100.02, 100 * mb), statusApp("Music", 5, 900 * mb),
          statusApp("Photos", 99.99, 50 * mb)},
         {"Mail", "Photos", "Notes", "Music"}},
        {"a tenth more is shown, so it moves up",
         {statusApp("Mail", 190.1, 300 * mb), statusApp("Notes", 100.1, 100 * mb), statusApp("Music", 5, 900 * mb),
          statusApp("Photos", 99.99, 50 * mb)},
         {"Mail", "Notes", "Photos", "Music"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        sampler->setReading(readingWithApps(step.apps));
        pass(std::chrono::seconds(2));
        EXPECT_EQ(shownIds(*model), step.order);
        // The order is checked on the figures read back from their row text. The raw ones would
        // fail in the second step, where 99.96 stands before 100.04; with std::greater, equal
        // neighbours still count as sorted.
        QList<double> shown;
        for (const ProcessUsage& app : model->shownApps())
            shown.append(statusAppCpuText(app.cpuPercent).toDouble());
        EXPECT_TRUE(std::is_sorted(shown.cbegin(), shown.cend(), std::greater<>())) << "the figures are the order";
    }
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

// Twelve apps with loads from 50 down to 39, without ties, so that only the limit decides what is
// shown.
TEST_F(StatusModelTest, TheListShowsEightAppsUnlessAllAreAsked)
{
    QList<ProcessUsage> apps;
    for (int index = 0; index < 12; ++index)
        apps.append(statusApp(QStringLiteral("App %1").arg(index), 50 - index, 0));
    sampler->setReading(readingWithApps(apps));
    test::ItemModelCheck check(model->shownAppsModel());
    startAndShowFirst();

    struct Step {
        bool showsAll;
        int count;
    };
    // Starts with the default, then widens and narrows again, so rows are both added and removed
    // under the checker. The list and its item model must agree on the count after each change,
    // with no new sample in between.
    for (const Step step : {Step{false, 8}, Step{true, 12}, Step{false, 8}}) {
        model->setShowsAllApps(step.showsAll);
        EXPECT_EQ(model->shownApps().size(), step.count) << step.showsAll;
        EXPECT_EQ(model->shownAppsModel()->rowCount(), step.count) << step.showsAll;
    }
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

// Follows an app from the request to its disappearance. The mark is dropped by a sample that no
// longer lists the app, not by time passing or by the answer to the request.
TEST_F(StatusModelTest, AnAppAskedToQuitCountsAsQuittingUntilItIsGone)
{
    // Mail and Notes carry a process id that can be asked to quit; the tool has none. Mail has the
    // highest load and so stands in row 0, which the role check further down relies on.
    sampler->setReading(
        readingWithApps({statusApp("/Applications/Mail.app", 5, 1, 4242),
                         statusApp("/Applications/Notes.app", 4, 1, 4343), statusApp("/usr/bin/tool", 3, 1)}));
    startAndShowFirst();
    QSignalSpy quittingChanged(model.get(), &StatusModel::quittingChanged);

    quitAnswer = false;
    EXPECT_FALSE(model->quitApp(QStringLiteral("/Applications/Notes.app")));
    EXPECT_TRUE(model->quitting().isEmpty()) << "a refused request changes nothing";
    quitAnswer = true;
    EXPECT_FALSE(model->quitApp(QStringLiteral("/usr/bin/tool"))) << "nothing to ask without a quittable process";
    EXPECT_TRUE(model->quitApp(QStringLiteral("/Applications/Mail.app")));
    EXPECT_FALSE(model->quitApp(QStringLiteral("/Applications/Mail.app"))) << "asked once only";
    // Notes was asked and refused, so it is recorded here but not marked as quitting. The tool and
    // the second try for Mail are missing, as both were turned down before any request went out.
    EXPECT_EQ(quitRequests,
              (QList<std::pair<qint64, QString>>{{4343, QStringLiteral("/Applications/Notes.app")},
                                                 {4242, QStringLiteral("/Applications/Mail.app")}}));
    EXPECT_EQ(model->quitting(), QSet<QString>{QStringLiteral("/Applications/Mail.app")});
    // One signal for four unsuccessful or successful calls but the single one that changed the
    // set.
    EXPECT_EQ(quittingChanged.count(), 1);
    const QModelIndex mailRow = model->shownAppsModel()->index(0);
    EXPECT_TRUE(mailRow.data(int(StatusAppListModel::Role::isQuitting)).toBool());

    pass(std::chrono::seconds(2));
    EXPECT_EQ(model->quitting().size(), 1) << "still running";
    sampler->setReading(readingWithApps({statusApp("/Applications/Notes.app", 4, 1, 4343)}));
    pass(std::chrono::seconds(2));
    EXPECT_TRUE(model->quitting().isEmpty());
}

// Each case loads the memory readings that the model takes before and after the run, then lets the
// test finish the run itself. The fixture repeats the last reading, so a single entry serves both
// measurements.
TEST_F(StatusModelTest, FreeingMemoryAsksTheHelperAndMeasuresAround)
{
    struct Case {
        const char* name;
        MaintenanceHelperStatus helperStatus;
        std::optional<TuneUpOutcome::Kind> outcome; // none: never asked
        std::deque<TuneUpMemoryReading> memory;
        StatusMemoryAction expected;
    };
    // With no fraction to go by, the model falls back on the last sample: 4 of 16 GB is 25
    // percent, before and after alike.
    const TuneUpMemoryReading unreadable{MemoryPressureLevel::normal, std::nullopt};
    const Case cases[] = {
        {"helper waiting for approval",
         MaintenanceHelperStatus::requiresApproval,
         std::nullopt,
         {TuneUpMemoryReading{MemoryPressureLevel::warning, 0.7}},
         StatusMemoryAction::idle()},
        {"done",
         MaintenanceHelperStatus::enabled,
         TuneUpOutcome::Kind::done,
         {{MemoryPressureLevel::warning, 0.7}, {MemoryPressureLevel::normal, 0.55}},
         StatusMemoryAction::done(70, 55)},
        {"no kernel figure: the last sample's",
         MaintenanceHelperStatus::enabled,
         TuneUpOutcome::Kind::done,
         {unreadable},
         StatusMemoryAction::done(25, 25)},
        {"skipped",
         MaintenanceHelperStatus::enabled,
         TuneUpOutcome::Kind::skipped,
         {{MemoryPressureLevel::warning, 0.7}},
         StatusMemoryAction::failed(QStringLiteral("Memory freed."))},
        {"failed",
         MaintenanceHelperStatus::enabled,
         TuneUpOutcome::Kind::failed,
         {{MemoryPressureLevel::warning, 0.7}},
         StatusMemoryAction::failed(QStringLiteral("Memory freed."))},
    };
    SystemStatsReading reading;
    reading.memoryUsedBytes = 4 * test::GB;
    reading.memoryTotalBytes = 16 * test::GB;
    sampler->setReading(reading);
    startAndShowFirst();
    for (const Case& c : cases) {
        helper->setStatus(c.helperStatus);
        memoryReadings = c.memory;
        executor->asked.clear();
        QSignalSpy changed(model.get(), &StatusModel::memoryActionChanged);
        // The model lives through all cases, so the state before is remembered instead of assumed
        // to be idle.
        const StatusMemoryAction before = model->memoryAction();

        QFuture<void> freeing = model->freeMemory();
        // Without an enabled helper the call returns a finished future and leaves no trace: no
        // run, no signal, no change of state.
        if (!c.outcome) {
            EXPECT_TRUE(freeing.isFinished()) << c.name;
            EXPECT_TRUE(executor->asked.isEmpty()) << c.name;
            EXPECT_EQ(model->memoryAction(), before) << c.name;
            EXPECT_EQ(changed.count(), 0) << c.name;
            continue;
        }
        EXPECT_EQ(model->memoryAction(), StatusMemoryAction::working()) << c.name;
        // The first run is still pending, so this call must not reach the executor. A second entry
        // in its list would also leave a promise nobody finishes.
        model->freeMemory();
        EXPECT_EQ(executor->asked, QList<TuneUpFix>{TuneUpFix::memory}) << c.name << ": asked once while working";
        // The executor sends the text "Memory freed." with every kind of outcome. This is why a
        // skipped and a failed run both expect it as their failure text.
        executor->finishNext(*c.outcome);
        // The result is taken up through this thread's event loop; blocking on the future here
        // would keep it from finishing.
        ASSERT_TRUE(test::finishesThroughEventLoop(freeing)) << c.name;
        EXPECT_EQ(model->memoryAction(), c.expected) << c.name;
    }
}

// Registration runs from a fresh helper and model in each case, so the counts of requests and
// opened approvals start at zero.
TEST_F(StatusModelTest, TurningOnTheHelperReadsItsStatusAgain)
{
    struct Case {
        const char* name;
        std::optional<QString> failure;
        MaintenanceHelperStatus after;
        int approvalsOpened;
        StatusMemoryAction memoryAction;
    };
    const Case cases[] = {
        {"registered", std::nullopt, MaintenanceHelperStatus::enabled, 0, StatusMemoryAction::idle()},
        {"waiting for approval", std::nullopt, MaintenanceHelperStatus::requiresApproval, 1,
         StatusMemoryAction::idle()},
        {"refused", QStringLiteral("Request dismissed"), MaintenanceHelperStatus::requiresApproval, 1,
         StatusMemoryAction::failed(QStringLiteral("Request dismissed"))},
    };
    for (const Case& c : cases) {
        helper = std::make_shared<test::FakeMaintenanceHelperManager>(MaintenanceHelperStatus::notRegistered);
        // In the refused case the helper already has its final status. Nothing changes there, yet
        // one signal is expected, which shows that the status is published after the attempt and
        // not on a difference.
        helper->setStatus(c.failure ? c.after : MaintenanceHelperStatus::notRegistered);
        helper->setRegistration(c.failure, c.after);
        // The model takes the helper when it is built, so replacing the fixture's pointer alone
        // would leave the old one in use.
        model = makeModel();
        QSignalSpy statusChanged(model.get(), &StatusModel::helperStatusChanged);

        QFuture<void> turningOn = model->turnOnHelper();
        model->turnOnHelper(); // an administrator is still answering the first
        ASSERT_TRUE(test::finishesThroughEventLoop(turningOn)) << c.name;
        EXPECT_EQ(helper->registrations(), 1) << c.name << ": one request at a time";
        EXPECT_EQ(model->helperStatus(), c.after) << c.name;
        EXPECT_EQ(statusChanged.count(), 1) << c.name << ": published even when unchanged";
        // Approval is opened when the status read afterwards is requiresApproval, even if the
        // registration itself failed. The failure text ends up in the memory action.
        EXPECT_EQ(helper->approvalsOpened(), c.approvalsOpened) << c.name;
        EXPECT_EQ(model->memoryAction(), c.memoryAction) << c.name;
    }
}

} // namespace
} // namespace corvane
