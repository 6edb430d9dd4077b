/*
 * Exercises mergeEvidence, which folds a fresh performance sample into the evidence gathered
 * before it. Small builders make snapshots from just an observed time, a processor share and a
 * list of apps, so a failed comparison points at the merge arithmetic. The tests pin the
 * time-weighted machine share with its 300-second cap, then the matching of apps between samples,
 * then the order of the merged list.
 */
#include "tools/performance/PerformanceEvidence.h"

#include "support/TestConstants.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace corvane {
namespace {

PerformanceAppObservation evidenceApp(qint32 processIdentifier, double seconds, double cpuPercent)
{
    PerformanceAppObservation app;
    app.processIdentifier = processIdentifier;
    app.name = QStringLiteral("App %1").arg(processIdentifier);
    app.averageCPUPercent = cpuPercent;
    app.observedDuration = seconds;
    return app;
}

// The fixed capture time keeps whole-snapshot comparisons independent of the clock.
PerformanceSnapshot evidenceSample(double seconds, double cpuPercent, QList<PerformanceAppObservation> apps = {})
{
    PerformanceSnapshot snapshot;
    snapshot.observedDuration = seconds;
    snapshot.averageCPUPercent = cpuPercent;
    snapshot.applications = std::move(apps);
    snapshot.capturedAt = test::fixedNow;
    return snapshot;
}

// Comparing identifiers alone lets a list that holds a NaN share be checked, since NaN never
// equals itself.
QList<qint32> evidenceOrder(const PerformanceSnapshot& snapshot)
{
    QList<qint32> order;
    for (const PerformanceAppObservation& app : snapshot.applications)
        order.append(app.processIdentifier);
    return order;
}

TEST(PerformanceEvidenceTest, MachineShareIsWeightedByObservedTimeUpToFiveMinutes)
{
    struct Case {
        const char* name;
        double previousSeconds, previousPercent, latestSeconds, latestPercent;
        double seconds, percent;
    };
    // The latest sample takes its full time up to 300 s and earlier evidence fills what remains.
    // Two passes give (2*20 + 3*50) / 5 = 38. With 300 s already seen, a 3 s sample leaves 297 s
    // of the old share: (297*10 + 3*40) / 300 = 10.3. A zero total has nothing to divide by, so
    // the latest share stands.
    const std::vector<Case> cases = {
        {"two passes", 2, 20, 3, 50, 5, 38},
        {"four then three seconds", 4, 60, 3, 30, 7, 330.0 / 7},
        {"five minutes seen: the sample weighs 3/300", 300, 10, 3, 40, 300, 10.3},
        {"earlier evidence beyond the cap counts as 300", 900, 10, 3, 40, 300, 10.3},
        {"a sample longer than the cap replaces it", 100, 10, 400, 40, 300, 40},
        {"nothing observed keeps the sample's share", 0, 90, 0, 15, 0, 15},
    };
    for (const Case& c : cases) {
        const PerformanceSnapshot merged = mergeEvidence(evidenceSample(c.previousSeconds, c.previousPercent),
                                                         evidenceSample(c.latestSeconds, c.latestPercent));
        EXPECT_DOUBLE_EQ(merged.observedDuration, c.seconds) << c.name;
        EXPECT_NEAR(merged.averageCPUPercent, c.percent, 1e-9) << c.name;
    }
}

TEST(PerformanceEvidenceTest, AppsAreTheLatestSampleMatchedByProcessAndSortedByShare)
{
    PerformanceAppObservation earlierA = evidenceApp(10, 4, 10);
    earlierA.name = QStringLiteral("Old name");
    earlierA.residentBytes = 100;
    const PerformanceSnapshot previous = evidenceSample(4, 60, {earlierA, evidenceApp(30, 4, 99)}); // 30 has quit since

    // App 10 is in both samples, so its share becomes (4*10 + 3*80) / 7 = 40.
    PerformanceAppObservation latestA = evidenceApp(10, 3, 80);
    latestA.residentBytes = 700;
    const PerformanceAppObservation latestB = evidenceApp(20, 3, 5);
    // The apps go in with the smaller share first, so the expected order of 10 before 20 can only
    // come from sorting.
    PerformanceSnapshot latest = evidenceSample(3, 30, {latestB, latestA});
    latest.memoryPressure = MemoryPressureLevel::warning;
    latest.totalDiskBytes = 1000;
    latest.availableDiskBytes = 50;
    latest.systemUptime = 1234;

    const PerformanceSnapshot merged = mergeEvidence(previous, latest);

    EXPECT_DOUBLE_EQ(merged.observedDuration, 7);
    EXPECT_NEAR(merged.averageCPUPercent, 330.0 / 7, 1e-9);
    ASSERT_EQ(evidenceOrder(merged), (QList<qint32>{10, 20}));
    const PerformanceAppObservation& a = merged.applications[0];
    EXPECT_DOUBLE_EQ(a.observedDuration, 7);
    EXPECT_DOUBLE_EQ(a.averageCPUPercent, 40);
    EXPECT_EQ(a.name, QStringLiteral("App 10")) << "every other member is the latest observation's";
    EXPECT_EQ(a.residentBytes, 700);
    EXPECT_EQ(merged.applications[1], latestB) << "an app seen for the first time keeps its sample figures";

    // Everything but the processor comes from the latest sample.
    PerformanceSnapshot expected = latest;
    // These three members were checked above. Copying them over makes the final equality a test of
    // all the remaining ones.
    expected.observedDuration = merged.observedDuration;
    expected.averageCPUPercent = merged.averageCPUPercent;
    expected.applications = merged.applications;
    EXPECT_EQ(merged, expected);
}

TEST(PerformanceEvidenceTest, EqualSharesKeepTheSampleOrderAndNaNGoesLast)
{
    // A NaN compares false with every number, so a plain "greater than" is not a valid sort order
    // once one is present. The merge has to place it explicitly.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PerformanceSnapshot merged =
        mergeEvidence(evidenceSample(2, 10),
                      evidenceSample(3, 10,
                                     {evidenceApp(1, 3, 5), evidenceApp(2, 3, nan), evidenceApp(3, 3, 50),
                                      evidenceApp(4, 3, 5), evidenceApp(5, 3, 50)}));
    // Apps 3 and 5 tie at 50, and 1 and 4 tie at 5. Each pair keeps its sample order, which needs
    // a stable sort.
    EXPECT_EQ(evidenceOrder(merged), (QList<qint32>{3, 5, 1, 4, 2}));
}

} // namespace
} // namespace corvane
