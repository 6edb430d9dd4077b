/*
 * Checks the plain records of the performance tool: how a snapshot is graded into a health, how
 * the enums convert to and from numbers and text, and what equality of snapshots, app observations
 * and view states takes in. The grading and equality tests start from one calm snapshot and change
 * just the members they are about, so a different outcome can be traced to those members. Nothing
 * is measured here and no event loop is needed.
 */
#include "tools/performance/PerformanceHealth.h"
#include "tools/performance/PerformanceOpportunityKind.h"
#include "tools/performance/PerformanceSnapshot.h"
#include "tools/performance/PerformanceThermalState.h"
#include "tools/performance/PerformanceViewState.h"

#include "support/TestConstants.h"

#include <QSet>

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// Nothing amiss: normal pressure, cool, a quiet processor and half the disk free.
PerformanceSnapshot calmSnapshot()
{
    // Memory pressure and thermal state are not set here, so a test that leaves them alone rests
    // on the record's own defaults.
    PerformanceSnapshot snapshot;
    snapshot.averageCPUPercent = 10;
    snapshot.observedDuration = 3;
    snapshot.availableMemoryBytes = 8 * test::GB;
    snapshot.totalMemoryBytes = 16 * test::GB;
    snapshot.availableDiskBytes = 50;
    snapshot.totalDiskBytes = 100;
    snapshot.systemUptime = 3600;
    snapshot.capturedAt = test::fixedNow;
    return snapshot;
}

// Each row sets the five members that count for the grade, on a fresh snapshot. Rows with two
// problems at once show that the worse grade is not masked by the milder one: warning pressure
// alone is limited, but with critical heat it is stressed.
TEST(PerformanceHealthTest, GradesBySeverityInStepOrder)
{
    // Ordered comparisons with NaN are false, so an unknown load reaches neither CPU limit and the
    // grade falls through to excellent. Turning a limit check round, say to "not below 55", would
    // change that.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        MemoryPressureLevel pressure;
        PerformanceThermalState thermal;
        double cpu;
        qint64 availableDisk;
        qint64 totalDisk;
        PerformanceHealth expected;
    };
    using P = MemoryPressureLevel;
    using T = PerformanceThermalState;
    using H = PerformanceHealth;
    // The CPU limits include their own value: 82 is limited and 81.99 good, 55 is good and 54.99
    // excellent. The disk limits exclude theirs: 29 / 1000 = 0.029 is limited, 3 / 100 = 0.03
    // already good, and 8 / 100 = 0.08 already excellent. A negative amount grades like a full
    // disk, and a total of 0 gives no share to judge.
    const Case cases[] = {
        {"calm", P::normal, T::nominal, 10, 50, 100, H::excellent},
        {"critical pressure", P::critical, T::nominal, 10, 50, 100, H::stressed},
        {"critical heat", P::normal, T::critical, 10, 50, 100, H::stressed},
        {"warning pressure and critical heat: the first step wins", P::warning, T::critical, 10, 50, 100, H::stressed},
        {"warning pressure", P::warning, T::nominal, 10, 50, 100, H::limited},
        {"serious heat alone", P::normal, T::serious, 10, 50, 100, H::limited},
        {"fair heat", P::normal, T::fair, 10, 50, 100, H::good},
        {"cpu exactly 82", P::normal, T::nominal, 82, 50, 100, H::limited},
        {"cpu 81.99", P::normal, T::nominal, 81.99, 50, 100, H::good},
        {"cpu exactly 55", P::normal, T::nominal, 55, 50, 100, H::good},
        {"cpu 54.99", P::normal, T::nominal, 54.99, 50, 100, H::excellent},
        {"cpu NaN", P::normal, T::nominal, nan, 50, 100, H::excellent},
        {"disk share 0.029", P::normal, T::nominal, 10, 29, 1000, H::limited},
        {"disk share exactly 0.03", P::normal, T::nominal, 10, 3, 100, H::good},
        {"disk share exactly 0.08", P::normal, T::nominal, 10, 8, 100, H::excellent},
        {"available -1 of 100", P::normal, T::nominal, 10, -1, 100, H::limited},
        {"available 300 of 100 counts as all free", P::normal, T::nominal, 10, 300, 100, H::excellent},
        {"no disk total leaves the disk out", P::normal, T::nominal, 10, 0, 0, H::excellent},
        {"negative available without a total", P::normal, T::nominal, 10, -5, 0, H::excellent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, so nothing set by one row reaches the next.
        PerformanceSnapshot snapshot = calmSnapshot();
        snapshot.memoryPressure = c.pressure;
        snapshot.thermalState = c.thermal;
        snapshot.averageCPUPercent = c.cpu;
        snapshot.availableDiskBytes = c.availableDisk;
        snapshot.totalDiskBytes = c.totalDisk;
        EXPECT_EQ(assessPerformanceHealth(snapshot), c.expected);
    }
}

// Excellent is the lowest value of the scale, so a single one of these members counting against
// the machine would show. They are all set together: 0 bytes of memory available, 90 * 86,400 =
// 7,776,000 seconds of uptime, and an app at 800 percent while the machine's average stays at 10.
TEST(PerformanceHealthTest, LowPowerMemoryUptimeAndAppsPlayNoPart)
{
    PerformanceSnapshot snapshot = calmSnapshot();
    snapshot.isLowPowerModeEnabled = true;
    snapshot.availableMemoryBytes = 0;
    snapshot.systemUptime = 90 * 86'400;
    snapshot.observedDuration = 300;
    PerformanceAppObservation busy;
    busy.averageCPUPercent = 800;
    snapshot.applications = {busy};
    EXPECT_EQ(assessPerformanceHealth(snapshot), PerformanceHealth::excellent);
}

TEST(PerformanceRecordsTest, RawValuesOrderAndHashes)
{
    for (int raw = 0; raw <= 3; ++raw) {
        // An assertion, not an expectation, because the next line dereferences the optional.
        ASSERT_TRUE(performanceHealthFromRawValue(raw)) << raw;
        EXPECT_EQ(rawValue(*performanceHealthFromRawValue(raw)), raw);
        ASSERT_TRUE(performanceThermalStateFromRawValue(raw)) << raw;
        EXPECT_EQ(rawValue(*performanceThermalStateFromRawValue(raw)), raw);
    }
    // Values just outside both ends, and far outside, must give an empty optional, not an enum
    // value outside the list.
    for (const int raw : {-1, 4, 100, std::numeric_limits<int>::min()}) {
        EXPECT_FALSE(performanceHealthFromRawValue(raw)) << raw;
        EXPECT_FALSE(performanceThermalStateFromRawValue(raw)) << raw;
    }

    using H = PerformanceHealth;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(allPerformanceHealths, (std::array{H::excellent, H::good, H::limited, H::stressed}));
    // The enums compare by severity: greater means worse.
    EXPECT_GT(H::limited, H::good);
    EXPECT_LT(PerformanceThermalState::fair, PerformanceThermalState::serious);

    // Four values in and four out shows that hashing works with equality and that the list holds
    // no duplicate.
    const QSet<H> healths(allPerformanceHealths.begin(), allPerformanceHealths.end());
    EXPECT_EQ(healths.size(), 4);
    const QSet<PerformanceThermalState> states(allPerformanceThermalStates.begin(), allPerformanceThermalStates.end());
    EXPECT_EQ(states.size(), 4);
}

TEST(PerformanceRecordsTest, OpportunityKindTexts)
{
    using K = PerformanceOpportunityKind;
    const struct {
        K kind;
        const char* text;
    } rows[] = {
        {K::memoryPressure, "memoryPressure"},   {K::sustainedCPU, "sustainedCPU"},
        {K::thermalPressure, "thermalPressure"}, {K::storageHeadroom, "storageHeadroom"},
        {K::restartContext, "restartContext"},
    };
    // Must hold before the loop, which reads the list at every row's index.
    ASSERT_EQ(allPerformanceOpportunityKinds.size(), std::size(rows));
    for (std::size_t index = 0; index < std::size(rows); ++index) {
        SCOPED_TRACE(rows[index].text);
        EXPECT_EQ(allPerformanceOpportunityKinds.at(index), rows[index].kind) << "listed in order";
        EXPECT_EQ(toString(rows[index].kind), QLatin1String(rows[index].text));
        EXPECT_EQ(performanceOpportunityKindFromString(QString::fromLatin1(rows[index].text)), rows[index].kind);
    }
    // Parsing is exact: letter case, a trailing space and empty text each make it fail.
    for (const char* unknown : {"MemoryPressure", "memoryPressure ", "", "sustainedcpu"})
        EXPECT_FALSE(performanceOpportunityKindFromString(QString::fromLatin1(unknown))) << unknown;
    const QSet<K> kinds(allPerformanceOpportunityKinds.begin(), allPerformanceOpportunityKinds.end());
    EXPECT_EQ(kinds.size(), 5);
}

TEST(PerformanceRecordsTest, EqualityComparesEveryMember)
{
    const PerformanceSnapshot snapshot = calmSnapshot();
    EXPECT_EQ(snapshot, calmSnapshot());

    PerformanceSnapshot later = calmSnapshot();
    later.capturedAt = test::fixedNow.addSecs(1);
    EXPECT_NE(snapshot, later) << "differing only in capturedAt";

    PerformanceSnapshot unknownLoad = calmSnapshot();
    unknownLoad.averageCPUPercent = std::numeric_limits<double>::quiet_NaN();
    // Since NaN differs from itself, "the snapshot changed" cannot be told by inequality once a
    // member is NaN.
    EXPECT_NE(unknownLoad, unknownLoad) << "a NaN member makes even a copy unequal";

    PerformanceAppObservation app;
    app.processIdentifier = 42;
    app.name = QStringLiteral("Notes");
    PerformanceAppObservation withBundle = app;
    withBundle.bundleIdentifier = QStringLiteral("com.example.notes");
    EXPECT_NE(app, withBundle) << "absent against present";
    PerformanceSnapshot withApps = calmSnapshot();
    withApps.applications = {app, withBundle};
    PerformanceSnapshot reordered = calmSnapshot();
    reordered.applications = {withBundle, app};
    EXPECT_NE(withApps, reordered) << "apps compare in order";
}

TEST(PerformanceRecordsTest, ViewStatesEqualByCaseAndPayload)
{
    PerformanceBoostResult result{calmSnapshot(), calmSnapshot(), {}};
    PerformanceBoostResult otherResult = result;
    // The two results differ in one number inside the after-snapshot, 10 against 5, so equality
    // has to look into the payload.
    otherResult.after.averageCPUPercent = 5;

    using S = PerformanceViewState;
    EXPECT_EQ(S(), S::idle());
    EXPECT_NE(S::observing(), S::ready());
    EXPECT_NE(S::ready(), S::boosting());
    EXPECT_EQ(S::completed(result), S::completed(result));
    EXPECT_NE(S::completed(result), S::completed(otherResult));
    EXPECT_EQ(S::failed(QStringLiteral("a")), S::failed(QStringLiteral("a")));
    EXPECT_NE(S::failed(QStringLiteral("a")), S::failed(QStringLiteral("b")));
    // A failure without text is still a failure: the case is compared as well as the message.
    EXPECT_NE(S::failed(QString()), S::idle());

    const S completed = S::completed(result);
    EXPECT_EQ(completed.current(), S::Case::completed);
    // The pointer is null for states without a result, so it is checked before it is dereferenced.
    ASSERT_NE(completed.result(), nullptr);
    EXPECT_EQ(*completed.result(), result);
    EXPECT_EQ(completed.failureMessage(), nullptr);
    EXPECT_EQ(S::ready().result(), nullptr);
}

} // namespace
} // namespace corvane
