/*
 * Checks which findings PerformanceOpportunity::opportunities derives from a snapshot, in what
 * order and with what wording. Each test of findings starts from quietSnapshot, which yields none,
 * and changes selected fields, so whatever is reported stems from those changes. Most comparisons
 * go through idsOf, which shows both the selection and the order, while full comparisons pin the
 * text, symbol and process of chosen findings. The last test covers the duration wording on its
 * own.
 */
#include "tools/performance/PerformanceOpportunity.h"
#include "tools/performance/PerformanceSnapshot.h"

#include "support/TestConstants.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// A fixed locale keeps digit grouping and size texts the same whatever the settings of the machine
// running the tests.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// The baseline has to stay clear of every threshold: half the disk is free, the uptime is one hour
// and the machine share is 10%. Memory pressure and thermal state keep their defaults. A value
// here that triggered a finding would add it to the expectations of the other tests.
PerformanceSnapshot quietSnapshot()
{
    PerformanceSnapshot snapshot;
    snapshot.averageCPUPercent = 10;
    snapshot.observedDuration = 3;
    snapshot.availableDiskBytes = 500 * test::GB;
    snapshot.totalDiskBytes = 1000 * test::GB;
    snapshot.systemUptime = 3600;
    snapshot.capturedAt = test::fixedNow;
    return snapshot;
}

// The share is a percentage of one core, so values above 100 are valid for an app that keeps
// several cores busy.
PerformanceAppObservation app(qint32 processIdentifier, const QString& name, double cpu, double seconds)
{
    PerformanceAppObservation observation;
    observation.processIdentifier = processIdentifier;
    observation.name = name;
    observation.averageCPUPercent = cpu;
    observation.observedDuration = seconds;
    return observation;
}

// An id joins the kind with the process identifier, or with "system" when the finding concerns no
// app, as in "sustainedCPU-77" and "thermalPressure-system".
QStringList idsOf(const QList<PerformanceOpportunity>& found)
{
    QStringList ids;
    for (const PerformanceOpportunity& opportunity : found)
        ids.append(opportunity.id());
    return ids;
}

TEST(PerformanceOpportunityTest, AQuietMachineHasNoFindings)
{
    EXPECT_TRUE(PerformanceOpportunity::opportunities(quietSnapshot(), english).isEmpty());
}

TEST(PerformanceOpportunityTest, CriticalPressureAfterAMonthWithWarmth)
{
    PerformanceSnapshot snapshot = quietSnapshot();
    snapshot.memoryPressure = MemoryPressureLevel::critical;
    // The extra 500 seconds must not show: the detail text counts whole days and still says 30.
    snapshot.systemUptime = 30 * 86'400 + 500;
    snapshot.thermalState = PerformanceThermalState::fair;

    const QList<PerformanceOpportunity> found = PerformanceOpportunity::opportunities(snapshot, english);
    EXPECT_EQ(idsOf(found),
              (QStringList{QStringLiteral("memoryPressure-system"), QStringLiteral("thermalPressure-system"),
                           QStringLiteral("restartContext-system")}));
    // A fatal check, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0],
              (PerformanceOpportunity{PerformanceOpportunityKind::memoryPressure,
                                      QStringLiteral("Memory pressure is critical"),
                                      QStringLiteral("macOS is working harder to make memory available. Review the "
                                                     "largest open apps before closing anything."),
                                      QStringLiteral("memorychip"), std::nullopt}));
    EXPECT_EQ(found[1],
              (PerformanceOpportunity{PerformanceOpportunityKind::thermalPressure,
                                      QStringLiteral("Your Mac is warmer than usual"),
                                      QStringLiteral("Corvane will avoid intensive background work until the thermal "
                                                     "state returns to normal."),
                                      QStringLiteral("thermometer.medium"), std::nullopt}));
    // Still "elevated" under critical pressure.
    EXPECT_EQ(found[2],
              (PerformanceOpportunity{PerformanceOpportunityKind::restartContext, QStringLiteral("A restart may help"),
                                      QStringLiteral("This Mac has been running for 30 days and memory pressure is "
                                                     "currently elevated. Save your work before restarting."),
                                      QStringLiteral("arrow.clockwise"), std::nullopt}));
}

TEST(PerformanceOpportunityTest, SystemWideChecks)
{
    // Each row replaces all five system inputs of the quiet snapshot. Its app list stays empty, so
    // no processor finding can appear among the titles.
    struct Case {
        const char* name;
        MemoryPressureLevel pressure;
        PerformanceThermalState thermal;
        double uptime;
        qint64 availableDisk;
        qint64 totalDisk;
        QStringList titles;
    };
    using P = MemoryPressureLevel;
    using T = PerformanceThermalState;
    const QString elevated = QStringLiteral("Memory pressure is elevated");
    const QString hot = QStringLiteral("Your Mac is running hot");
    const QString storage = QStringLiteral("Storage headroom is limited");
    const QString restart = QStringLiteral("A restart may help");
    // The restart advice needs both raised memory pressure and at least 14 days of uptime: 14 *
    // 86,400 = 1,209,600 s qualifies, one second less does not, and a month under normal pressure
    // gives nothing. Storage is reported strictly below a share of 0.08, so 80 of 1000 passes and
    // 79 does not. Negative free space counts as low, whereas a total of zero gives no share to
    // judge and yields no finding.
    const Case cases[] = {
        {"warning pressure", P::warning, T::nominal, 3600, 50, 100, {elevated}},
        {"warning pressure at exactly 14 days", P::warning, T::nominal, 1'209'600, 50, 100, {elevated, restart}},
        {"a second short of 14 days", P::warning, T::nominal, 1'209'599, 50, 100, {elevated}},
        {"a month up under normal pressure", P::normal, T::nominal, 30 * 86'400, 50, 100, {}},
        {"serious heat", P::normal, T::serious, 3600, 50, 100, {hot}},
        {"critical heat", P::normal, T::critical, 3600, 50, 100, {hot}},
        {"disk share exactly 0.08", P::normal, T::nominal, 3600, 80, 1000, {}},
        {"disk share 0.079", P::normal, T::nominal, 3600, 79, 1000, {storage}},
        {"negative available space", P::normal, T::nominal, 3600, -1, 1000, {storage}},
        {"no disk total", P::normal, T::nominal, 3600, 0, 0, {}},
        {"more available than the total", P::normal, T::nominal, 3600, 3000, 1000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PerformanceSnapshot snapshot = quietSnapshot();
        snapshot.memoryPressure = c.pressure;
        snapshot.thermalState = c.thermal;
        snapshot.systemUptime = c.uptime;
        snapshot.availableDiskBytes = c.availableDisk;
        snapshot.totalDiskBytes = c.totalDisk;
        QStringList titles;
        for (const PerformanceOpportunity& opportunity : PerformanceOpportunity::opportunities(snapshot, english)) {
            titles.append(opportunity.title);
            // This tests whether the optional holds a value, so even a process identifier of 0
            // would fail here.
            EXPECT_FALSE(opportunity.processIdentifier) << "system-wide findings name no app";
        }
        EXPECT_EQ(titles, c.titles);
    }
}

TEST(PerformanceOpportunityTest, StorageAndRestartDetails)
{
    PerformanceSnapshot snapshot = quietSnapshot();
    // Against the baseline total of 1000 GB this is a share of 0.079, just under the limit.
    snapshot.availableDiskBytes = 79 * test::GB;
    snapshot.memoryPressure = MemoryPressureLevel::warning;
    snapshot.systemUptime = 1'209'600;
    const QList<PerformanceOpportunity> found = PerformanceOpportunity::opportunities(snapshot, english);
    ASSERT_EQ(found.size(), 3);
    // Storage comes after memory pressure and before the restart advice, so the indexes below also
    // pin that order.
    EXPECT_EQ(found[1],
              (PerformanceOpportunity{PerformanceOpportunityKind::storageHeadroom,
                                      QStringLiteral("Storage headroom is limited"),
                                      QStringLiteral("Only 79 GB is currently available. Review verified cleanup "
                                                     "candidates to make room."),
                                      QStringLiteral("internaldrive"), std::nullopt}));
    EXPECT_EQ(found[2].detail,
              QStringLiteral("This Mac has been running for 14 days and memory pressure is currently "
                             "elevated. Save your work before restarting."));
}

TEST(PerformanceOpportunityTest, SustainedLoadGates)
{
    struct Case {
        const char* name;
        double machineCPU;
        double observed;
        double appCPU;
        double appSeconds;
        bool found;
    };
    // The first row sits on all four limits at once, which shows that they are inclusive: machine
    // share 50, 5 s observed, app share 20 and 8 s of watching the app. Each other row misses a
    // single limit and clears the rest with room to spare, so dropping or loosening that one check
    // makes its row fail.
    const Case cases[] = {
        {"both gates met exactly", 50, 5, 20, 8, true}, {"machine share 49.99", 49.99, 5, 90, 60, false},
        {"observed 4.99 s", 90, 4.99, 90, 60, false},   {"app at 19.99 %", 90, 60, 19.99, 60, false},
        {"app watched 7.9 s", 90, 60, 90, 7.9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PerformanceSnapshot snapshot = quietSnapshot();
        snapshot.averageCPUPercent = c.machineCPU;
        snapshot.observedDuration = c.observed;
        snapshot.applications = {app(77, QStringLiteral("Render"), c.appCPU, c.appSeconds)};
        const QList<PerformanceOpportunity> found = PerformanceOpportunity::opportunities(snapshot, english);
        EXPECT_EQ(idsOf(found), c.found ? QStringList{QStringLiteral("sustainedCPU-77")} : QStringList{});
    }
}

TEST(PerformanceOpportunityTest, AppFindingsNameTheirAppAndFigure)
{
    PerformanceSnapshot snapshot = quietSnapshot();
    snapshot.averageCPUPercent = 95;
    snapshot.observedDuration = 300;
    snapshot.thermalState = PerformanceThermalState::serious;
    // Only the first four entries are considered, by position and before the limits are applied.
    // Quiet uses up a place although its 5% is too low, and Fifth is left out although 300% over
    // 300 s would qualify. The caller's order therefore matters: a list that isn't sorted by share
    // can hide a busy app.
    snapshot.applications = {
        app(11, QStringLiteral("Encoder"), 1234.4, 125), app(12, QStringLiteral("Render"), 300, 8.7),
        app(13, QStringLiteral("Quiet"), 5, 300),        app(14, QStringLiteral("Mail"), 20, 60),
        app(15, QStringLiteral("Fifth"), 300, 300),
    };
    const QList<PerformanceOpportunity> found = PerformanceOpportunity::opportunities(snapshot, english);
    EXPECT_EQ(idsOf(found),
              (QStringList{QStringLiteral("sustainedCPU-11"), QStringLiteral("sustainedCPU-12"),
                           QStringLiteral("sustainedCPU-14"), QStringLiteral("thermalPressure-system")}))
        << "the fifth app is never looked at, the thermal finding follows the apps";
    ASSERT_EQ(found.size(), 4);
    EXPECT_EQ(found[0].title, QStringLiteral("Encoder has been working hard"));
    // The share 1234.4 is rounded to a whole number and grouped by the locale, and 125 s is cut
    // down to 2 full minutes.
    EXPECT_EQ(found[0].detail, QStringLiteral("It averaged 1,234% of one CPU core during the 2 minutes observation."));
    EXPECT_EQ(found[1],
              (PerformanceOpportunity{PerformanceOpportunityKind::sustainedCPU,
                                      QStringLiteral("Render has been working hard"),
                                      QStringLiteral("It averaged 300% of one CPU core during the 8 seconds "
                                                     "observation."),
                                      QStringLiteral("cpu"), 12}));
    // Mail sits exactly on the 20% limit, and 60 s is the point where the wording changes from
    // seconds to minutes.
    EXPECT_EQ(found[2].detail, QStringLiteral("It averaged 20% of one CPU core during the 1 minute observation."));

    const QStringList ids = idsOf(found);
    // A set drops duplicates, so equal sizes mean that no id occurs twice. Several apps can share
    // the sustainedCPU kind, and the process identifier is what tells them apart.
    EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), ids.size()) << "identities are distinct";
}

TEST(PerformanceOpportunityTest, FiguresFollowTheLocale)
{
    PerformanceSnapshot snapshot = quietSnapshot();
    snapshot.averageCPUPercent = 95;
    snapshot.observedDuration = 60;
    snapshot.applications = {app(5, QStringLiteral("Encoder"), 1000, 60)};
    // German groups thousands with a point, so 1000 reads "1.000". The sentence around it stays
    // English, because the locale affects the figures and not the wording.
    const QLocale german(QLocale::German, QLocale::Germany);
    const QList<PerformanceOpportunity> found = PerformanceOpportunity::opportunities(snapshot, german);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].detail, QStringLiteral("It averaged 1.000% of one CPU core during the 1 minute observation."));
}

TEST(PerformanceOpportunityTest, DurationTexts)
{
    // Durations are cut down, never rounded up: 59.9 gives "59 seconds" and 119 gives "1 minute".
    // Singular or plural follows the number after the cut, so 1.5 reads "1 second".
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {8.7, "8 seconds"}, {1.5, "1 second"}, {2, "2 seconds"},   {59.9, "59 seconds"}, {60, "1 minute"},
        {65, "1 minute"},   {119, "1 minute"}, {120, "2 minutes"}, {300, "5 minutes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(performanceObservationDurationText(c.seconds), QLatin1String(c.text)) << c.seconds;
}

} // namespace
} // namespace corvane
