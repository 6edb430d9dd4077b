/*
 * Follows the overview model from its first "Observing…" to findings that come, go and return,
 * using a real view model fed by a scripted monitor. Each test starts monitoring, answers passes
 * through the driver, and reads the verdict, gauge, time stamp, tiles and findings back from the
 * overview. The current time comes from the fixture's `now`, so the ages in the texts are exact.
 * Ticks made through a finding are kept by the view model, whereas open explanations belong to the
 * overview model itself.
 */
#include "tools/performance/view/PerformanceOverviewModel.h"

#include "platform/foundation/ValueRowsModel.h"
#include "support/TestConstants.h"
#include "tools/performance/PerformanceMonitorError.h"
#include "tools/performance/view/PerformanceDriver.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::PerformanceDriver;
using Role = PerformanceOverviewModel::OpportunityRole;
using Action = PerformanceOverviewModel::Action;

// The order of the members matters. `now` and the driver come before the overview, which reads the
// one and is given the other, and the testers come last because they are built on the overview's
// two lists. The testers stay attached for the whole test and in Fatal mode end the run at the
// first broken model rule.
class PerformanceOverviewModelTest : public ::testing::Test {
protected:
    // The lambda reads `now` through the fixture on each call, so a test moves time by assigning
    // the member.
    PerformanceOverviewModelTest()
        : overview(PerformanceOverviewModel::Environment{[this] { return now; }})
        , opportunityTester(overview.opportunitiesModel(), QAbstractItemModelTester::FailureReportingMode::Fatal)
        , tileTester(overview.tilesModel(), QAbstractItemModelTester::FailureReportingMode::Fatal)
    {
        overview.setViewModel(driver.model.get());
    }

    // Finds a row by the finding's identifier, since rows move as findings come and go. A missing
    // finding gives an invalid QVariant, which reads as false, 0 or an empty string. A check for
    // one of those passes for an absent finding as well, so the tests also compare the list of
    // identifiers.
    QVariant opportunityValue(const QString& id, Role role) const
    {
        const QAbstractItemModel* model = overview.opportunitiesModel();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, 0);
            if (index.data(int(Role::opportunityId)).toString() == id)
                return index.data(int(role));
        }
        return {};
    }
    // Keeps the order of the rows, so a comparison with this list also checks how the findings are
    // ranked.
    QStringList opportunityIds() const
    {
        QStringList ids;
        const QAbstractItemModel* model = overview.opportunitiesModel();
        for (int row = 0; row < model->rowCount(); ++row)
            ids << model->index(row, 0).data(int(Role::opportunityId)).toString();
        return ids;
    }

    // Samples are stamped with the fixed time unless a test changes it, which makes a fresh one 12
    // seconds old.
    QDateTime now = test::fixedNow.addSecs(12);
    PerformanceDriver driver;
    PerformanceOverviewModel overview;
    QAbstractItemModelTester opportunityTester;
    QAbstractItemModelTester tileTester;
};

// Short and with low CPU, so that memory pressure is the figure that decides which finding
// appears.
PerformanceSnapshot pressured(MemoryPressureLevel pressure)
{
    PerformanceSnapshot snapshot = test::sample(2, 10);
    snapshot.memoryPressure = pressure;
    return snapshot;
}

TEST_F(PerformanceOverviewModelTest, BeforeTheFirstMeasurementItSaysItIsObservingWithTheGaugeOfTheGrade)
{
    EXPECT_FALSE(overview.hasSnapshot());
    driver.model->startMonitoring();
    // The first pass has been asked for but not answered. Until it is, the overview shows a full
    // green gauge beside a verdict that claims nothing yet, and a second check cannot be started.
    EXPECT_EQ(overview.verdict(), QStringLiteral("Observing…"));
    EXPECT_EQ(overview.explanation(), QStringLiteral("Building an evidence-based picture of this Mac…"));
    EXPECT_EQ(overview.healthTint(), PerformanceOverviewModel::Tint::Green);
    EXPECT_EQ(overview.healthEndFraction(), 1.0);
    EXPECT_EQ(overview.healthSymbol(), QStringLiteral("checkmark"));
    EXPECT_TRUE(overview.observedText().isEmpty());
    EXPECT_TRUE(overview.updatedText().isEmpty());
    EXPECT_EQ(overview.tilesModel()->rowCount(), 0);
    EXPECT_FALSE(overview.canCheckAgain());

    // Stressed by a critical thermal state: the verdict and the gauge change together.
    PerformanceSnapshot hot = test::sample(2.5, 10);
    // CPU is only 10%, so the heat alone has to bring the verdict to Stressed.
    hot.thermalState = PerformanceThermalState::critical;
    hot.isLowPowerModeEnabled = true;
    QSignalSpy health(&overview, &PerformanceOverviewModel::healthChanged);
    ASSERT_TRUE(driver.publish(hot));
    EXPECT_FALSE(health.isEmpty());
    EXPECT_EQ(overview.verdict(), QStringLiteral("Stressed"));
    EXPECT_EQ(overview.healthTint(), PerformanceOverviewModel::Tint::Red);
    EXPECT_EQ(overview.healthEndFraction(), 0.42);
    // The 2.5 second window is cut to whole seconds, not rounded up to 3.
    EXPECT_EQ(overview.observedText(), QStringLiteral("2s"));
    EXPECT_EQ(overview.updatedText(), QStringLiteral("Updated 12 sec ago"));
    EXPECT_TRUE(overview.showsLowPowerNotice());
    EXPECT_EQ(overview.tilesModel()->rowCount(), 4);
    EXPECT_TRUE(overview.canCheckAgain());

    // Time passes on screen: the stamp is said again.
    QSignalSpy updated(&overview, &PerformanceOverviewModel::stampChanged);
    // Assigning `now` emits nothing by itself; the refresh has to raise the signal. 64 seconds
    // then read as 1 min, 4 sec.
    now = test::fixedNow.addSecs(64);
    overview.refreshUpdatedText();
    EXPECT_EQ(updated.size(), 1);
    EXPECT_EQ(overview.updatedText(), QStringLiteral("Updated 1 min, 4 sec ago"));
}

TEST_F(PerformanceOverviewModelTest, TheStampSaysHowLongAndWhenOfOneReadingAtATime)
{
    // This first reading, 2 seconds long, is published before the handler is connected. It is not
    // heard, but its window counts towards the durations below.
    driver.model->startMonitoring();
    ASSERT_TRUE(driver.publish(test::sample(2, 10)));
    // Each reading is heard once, with its duration and its time read together.
    QStringList heard;
    QObject::connect(&overview, &PerformanceOverviewModel::stampChanged, &overview,
                     [&] { heard << overview.observedText() + QLatin1Char('|') + overview.updatedText(); });
    struct Case {
        double seconds; // the pass's own window
        qint64 capturedAfter; // seconds after the fixed time
        const char* stamp; // the merged duration, and the age at `now`
    };
    // Windows add up over the passes: 2 + 3 = 5s, then 5 + 3 = 8s. Ages are counted from `now`, 12
    // seconds after the fixed time: 12 - 5 = 7 and 12 - 11 = 1.
    const Case cases[] = {
        {3, 5, "5s|Updated 7 sec ago"},
        {3, 11, "8s|Updated 1 sec ago"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        PerformanceSnapshot next = test::sample(c.seconds, 10);
        next.capturedAt = test::fixedNow.addSecs(c.capturedAfter);
        heard.clear();
        // Moves the clock past the pause between passes, waits for the monitor to be asked once
        // more and then answers.
        ASSERT_TRUE(driver.nextPass(next));
        // A list of exactly one entry. Announcing the duration and the time separately would add a
        // second entry, possibly pairing a new duration with an old time.
        EXPECT_EQ(heard, QStringList{QString::fromUtf8(c.stamp)});
    }
}

TEST_F(PerformanceOverviewModelTest, CheckAgainIsOffExactlyWhileAPassMeasures)
{
    QSignalSpy changes(&overview, &PerformanceOverviewModel::stateChanged);
    EXPECT_TRUE(overview.canCheckAgain()); // idle
    driver.model->startMonitoring();
    EXPECT_FALSE(overview.canCheckAgain());
    ASSERT_TRUE(driver.publish(test::sample(2, 10)));
    // Monitoring is still on, but the loop is resting between passes, so a check is allowed.
    EXPECT_TRUE(overview.canCheckAgain());

    // Asks for a pass at once, without the clock being moved.
    driver.model->requestRefresh();
    EXPECT_FALSE(overview.canCheckAgain());
    driver.monitor->fail(PerformanceMonitorError::systemMetricsUnavailable());
    // A failed pass has to free the button just like a successful one, or the user could not try
    // again.
    ASSERT_TRUE(test::waitUntil([&] { return overview.canCheckAgain(); }));
    // At least one signal for each switch: measuring, published, measuring again, failed. More are
    // allowed, because other changes of state may use the same signal.
    EXPECT_GE(changes.size(), 4);
}

TEST_F(PerformanceOverviewModelTest, FindingsCarryTheirHintsAndButtonsAndTheButtonsAct)
{
    QSignalSpy cleanup(&overview, &PerformanceOverviewModel::verifiedCleanupRequested);
    driver.model->startMonitoring();
    // Busy for long enough that App 101 counts as working hard; the disk is short.
    QList<PerformanceAppObservation> apps{test::sampledApp(101, 10, 90)};
    PerformanceSnapshot busy = test::sample(10, 60, apps);
    // 7 GB free of 100 GB is 7%, little enough for the storage finding.
    busy.availableDiskBytes = 7'000'000'000;
    busy.totalDiskBytes = 100'000'000'000;
    busy.thermalState = PerformanceThermalState::fair;
    ASSERT_TRUE(driver.publish(busy));

    // Identifiers join the kind of finding to its subject: a process identifier for an app,
    // "system" for the whole Mac.
    EXPECT_EQ(opportunityIds(), (QStringList{"sustainedCPU-101", "thermalPressure-system", "storageHeadroom-system"}));
    EXPECT_EQ(overview.opportunityCountText(), QStringLiteral("3 evidence-backed suggestions"));
    EXPECT_EQ(opportunityValue("sustainedCPU-101", Role::hint).toString(),
              QStringLiteral("Quit only if you are finished using it"));
    EXPECT_EQ(opportunityValue("sustainedCPU-101", Role::actionText).toString(), QStringLiteral("Review"));
    // A finding can be advice only. It then has no action and an empty button text.
    EXPECT_EQ(opportunityValue("thermalPressure-system", Role::action).toInt(), int(Action::None));
    EXPECT_TRUE(opportunityValue("thermalPressure-system", Role::actionText).toString().isEmpty());
    EXPECT_EQ(opportunityValue("storageHeadroom-system", Role::action).toInt(), int(Action::ReviewCleanup));
    EXPECT_EQ(opportunityValue("storageHeadroom-system", Role::actionText).toString(),
              QStringLiteral("Review Cleanup"));

    // "Review" ticks the app for the boost, and reads "Selected" until pressed again.
    overview.performAction(QStringLiteral("sustainedCPU-101"));
    // The tick goes into the view model's selection, the same one a boost uses, so the button text
    // follows that set and not a flag kept by the row.
    EXPECT_EQ(driver.model->selectedProcessIdentifiers(), QSet<qint32>{101});
    EXPECT_EQ(opportunityValue("sustainedCPU-101", Role::actionText).toString(), QStringLiteral("Selected"));
    overview.performAction(QStringLiteral("sustainedCPU-101"));
    EXPECT_TRUE(driver.model->selectedProcessIdentifiers().isEmpty());
    EXPECT_EQ(opportunityValue("sustainedCPU-101", Role::actionText).toString(), QStringLiteral("Review"));

    // Only the storage finding hands over; a finding without a button, or one gone, does nothing.
    overview.performAction(QStringLiteral("thermalPressure-system"));
    // Nothing was published under this identifier, whereas the thermal finding above is listed but
    // has no action. Neither call may emit the cleanup signal.
    overview.performAction(QStringLiteral("memoryPressure-system"));
    EXPECT_EQ(cleanup.size(), 0);
    overview.performAction(QStringLiteral("storageHeadroom-system"));
    EXPECT_EQ(cleanup.size(), 1);
    // Handing over to the cleanup ticks nothing.
    EXPECT_TRUE(driver.model->selectedProcessIdentifiers().isEmpty());
}

TEST_F(PerformanceOverviewModelTest, AnOpenExplanationOutlivesItsFindingAndOpensAgainWhenItReturns)
{
    driver.model->startMonitoring();
    PerformanceSnapshot twoFindings = pressured(MemoryPressureLevel::warning);
    // 1,209,600 seconds are 14 days, long enough for the finding about restarting.
    twoFindings.systemUptime = 1'209'600;
    // There is no snapshot yet, so this call skips the pause and answers the request made when
    // monitoring started.
    ASSERT_TRUE(driver.nextPass(twoFindings));
    EXPECT_EQ(opportunityIds(), (QStringList{"memoryPressure-system", "restartContext-system"}));
    EXPECT_EQ(overview.opportunityCountText(), QStringLiteral("2 evidence-backed suggestions"));
    EXPECT_EQ(opportunityValue("restartContext-system", Role::action).toInt(), int(Action::None));

    const QString memory = QStringLiteral("memoryPressure-system");
    overview.toggleExplanation(memory);
    EXPECT_TRUE(opportunityValue(memory, Role::expanded).toBool());
    EXPECT_FALSE(opportunityValue("restartContext-system", Role::expanded).toBool());
    // Twice closes it again; two findings open on their own.
    overview.toggleExplanation(memory);
    EXPECT_FALSE(opportunityValue(memory, Role::expanded).toBool());
    overview.toggleExplanation(memory);
    overview.toggleExplanation(QStringLiteral("restartContext-system"));
    overview.toggleExplanation(QStringLiteral("restartContext-system"));
    EXPECT_TRUE(opportunityValue(memory, Role::expanded).toBool());
    EXPECT_FALSE(opportunityValue("restartContext-system", Role::expanded).toBool());

    // This sample also drops the long uptime, so both findings disappear and the list is empty.
    ASSERT_TRUE(driver.nextPass(pressured(MemoryPressureLevel::normal)));
    EXPECT_TRUE(opportunityIds().isEmpty());
    EXPECT_EQ(overview.opportunityCountText(), QStringLiteral("Nothing needs your attention"));
    // Open explanations are remembered by identifier and are not cleared with their rows, which is
    // what lets the next pass bring one back open.
    EXPECT_TRUE(overview.expandedOpportunityIdentifiers().contains(memory));

    // Warning and critical pressure share one identifier, so the finding that returns is
    // recognised although its level is different.
    ASSERT_TRUE(driver.nextPass(pressured(MemoryPressureLevel::critical)));
    EXPECT_EQ(opportunityIds(), QStringList{memory});
    EXPECT_EQ(overview.opportunityCountText(), QStringLiteral("1 evidence-backed suggestion"));
    EXPECT_TRUE(opportunityValue(memory, Role::expanded).toBool());
    EXPECT_EQ(opportunityValue(memory, Role::detail).toString(),
              QStringLiteral("macOS is working harder to make memory available. Review the largest open apps before "
                             "closing anything."));
}

TEST_F(PerformanceOverviewModelTest, AModelOfItsOwnStartsWithEveryExplanationClosedAndFollowsTheNewViewModel)
{
    driver.model->startMonitoring();
    ASSERT_TRUE(driver.publish(pressured(MemoryPressureLevel::warning)));
    overview.toggleExplanation(QStringLiteral("memoryPressure-system"));

    // Coming back to the route makes a new page, with its own page state.
    PerformanceOverviewModel again;
    // The sample was published before this model existed, so it must read the current state when
    // attached and not wait for the next change.
    again.setViewModel(driver.model.get());
    EXPECT_TRUE(again.expandedOpportunityIdentifiers().isEmpty());
    // An empty list would also read as false here; the verdict below is what shows that the sample
    // was taken over.
    EXPECT_FALSE(again.opportunitiesModel()->index(0, 0).data(int(Role::expanded)).toBool());
    EXPECT_EQ(again.verdict(), QStringLiteral("Limited"));

    // Without a view model nothing is shown and nothing acts.
    overview.setViewModel(nullptr);
    // Detaching has to empty both lists, not leave the last reading on screen. The finding acted
    // on below is one that was listed a moment ago, and pressing it must now do nothing.
    EXPECT_EQ(overview.opportunitiesModel()->rowCount(), 0);
    EXPECT_EQ(overview.tilesModel()->rowCount(), 0);
    EXPECT_FALSE(overview.canCheckAgain());
    overview.performAction(QStringLiteral("memoryPressure-system"));
    EXPECT_EQ(overview.verdict(), QStringLiteral("Observing…"));
}

} // namespace
} // namespace corvane
