/*
 * Checks the texts, symbols, tints and actions that the performance overview derives from a
 * measurement, without loading a page. The tests are tables: a row gives an input and the expected
 * result, the loop calls the function under test, and SCOPED_TRACE names the row in a failure
 * message. The limits are probed from both sides, and figures that cannot be measured or make no
 * sense, such as NaN, a zero disk size or a clock set back, have rows of their own. The tests
 * share only a constant locale, so they can run in any order.
 */
#include "tools/performance/view/PerformanceOverviewTexts.h"

#include "support/TestConstants.h"
#include "tools/performance/PerformanceOpportunity.h"
#include "tools/performance/PerformanceSnapshot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

namespace corvane {
namespace {

// Fixed to US English so that grouping such as "1,234%" and units such as "3.2 GB" do not depend
// on the language of the machine that runs the tests.
const QLocale overviewEnglish{QLocale::English, QLocale::UnitedStates};

TEST(PerformanceOverviewTexts, TilesTakeTheirValuesAndTintsFromTheMeasurement)
{
    struct TileCase {
        const char* label;
        // Receives a snapshot that already has 50 GB free of 100 GB, so a row sets only what it is
        // about. The storage rows overwrite both disk figures.
        std::function<void(PerformanceSnapshot&)> change;
        int tile; // 0 CPU, 1 Memory, 2 Thermal, 3 Storage
        // Only the NaN row leaves this null: its text is left open, while its tint must still be
        // the calm one.
        const char* value; // nullptr: any
        PerformanceTint tint;
    };
    // The CPU rows pin two rules. The limit of 82 belongs to the orange side, and the tint follows
    // the unrounded figure: 81.99 is printed as "82%" yet stays ink, while 82 prints the same text
    // in orange.
    const TileCase cases[] = {
        {"busy CPU", [](PerformanceSnapshot& s) { s.averageCPUPercent = 95; }, 0, "95%", PerformanceTint::orange},
        {"CPU at the line", [](PerformanceSnapshot& s) { s.averageCPUPercent = 82; }, 0, "82%",
         PerformanceTint::orange},
        {"CPU just under", [](PerformanceSnapshot& s) { s.averageCPUPercent = 81.99; }, 0, "82%", PerformanceTint::ink},
        {"calm CPU", [](PerformanceSnapshot& s) { s.averageCPUPercent = 40; }, 0, "40%", PerformanceTint::ink},
        {"unknown CPU", [](PerformanceSnapshot& s) { s.averageCPUPercent = std::nan(""); }, 0, nullptr,
         PerformanceTint::ink},
        {"normal pressure", [](PerformanceSnapshot&) {}, 1, "Healthy", PerformanceTint::green},
        {"warning pressure", [](PerformanceSnapshot& s) { s.memoryPressure = MemoryPressureLevel::warning; }, 1,
         "Elevated", PerformanceTint::orange},
        {"critical pressure", [](PerformanceSnapshot& s) { s.memoryPressure = MemoryPressureLevel::critical; }, 1,
         "Critical", PerformanceTint::orange},
        {"nominal heat", [](PerformanceSnapshot&) {}, 2, "Normal", PerformanceTint::green},
        {"fair heat", [](PerformanceSnapshot& s) { s.thermalState = PerformanceThermalState::fair; }, 2, "Warm",
         PerformanceTint::orange},
        {"serious heat", [](PerformanceSnapshot& s) { s.thermalState = PerformanceThermalState::serious; }, 2, "Hot",
         PerformanceTint::orange},
        {"critical heat", [](PerformanceSnapshot& s) { s.thermalState = PerformanceThermalState::critical; }, 2,
         "Critical", PerformanceTint::orange},
        {"no disk figures",
         [](PerformanceSnapshot& s) {
             // With a total of zero there is no share to work out. The tile must then stay blue
             // instead of warning about a full disk.
             s.availableDiskBytes = 0;
             s.totalDiskBytes = 0;
         },
         3, "Zero KB", PerformanceTint::blue},
        {"7 GB of 100 GB",
         [](PerformanceSnapshot& s) {
             // 7 GB of 100 GB is a share of 0.07, under the limit of 0.08, so the tile turns
             // orange however large the free figure looks on its own.
             s.availableDiskBytes = 7'000'000'000;
             s.totalDiskBytes = 100'000'000'000;
         },
         3, "7 GB", PerformanceTint::orange},
        {"a share of exactly 0.08",
         [](PerformanceSnapshot& s) {
             // 8,000 / 100,000 is exactly 0.08 and still blue, so only a share below the limit
             // warns.
             s.availableDiskBytes = 8'000;
             s.totalDiskBytes = 100'000;
         },
         3, "8 KB", PerformanceTint::blue},
        {"a share of 0.079",
         [](PerformanceSnapshot& s) {
             // 7,900 / 100,000 is 0.079. The text rounds to the same "8 KB" as the row before, so
             // the tint alone shows that the exact bytes are compared.
             s.availableDiskBytes = 7'900;
             s.totalDiskBytes = 100'000;
         },
         3, "8 KB", PerformanceTint::orange},
        {"more available than the total",
         [](PerformanceSnapshot& s) {
             // A share of 2 is accepted as it comes: the text shows the available bytes, not cut
             // down to the total, and the tint stays blue.
             s.availableDiskBytes = 200'000;
             s.totalDiskBytes = 100'000;
         },
         3, "200 KB", PerformanceTint::blue},
    };
    for (const TileCase& shown : cases) {
        SCOPED_TRACE(shown.label);
        // A new snapshot for each row keeps one row's change from leaking into the next.
        PerformanceSnapshot snapshot;
        snapshot.availableDiskBytes = 50'000'000'000;
        snapshot.totalDiskBytes = 100'000'000'000;
        shown.change(snapshot);
        const QList<PerformanceMetricTile> tiles = performanceMetricTiles(snapshot, overviewEnglish);
        // Fatal because the list is indexed right after. It ends the whole test, so the rows after
        // a wrong count are not tried.
        ASSERT_EQ(tiles.size(), 4);
        if (shown.value) {
            EXPECT_EQ(tiles[shown.tile].value, QString::fromUtf8(shown.value));
        }
        EXPECT_EQ(tiles[shown.tile].tint, shown.tint);
    }
}

TEST(PerformanceOverviewTexts, TilesAreNamedWithTheirSymbolsAndDetailsInOrder)
{
    // Disk figures, pressure and heat keep their defaults here, which is why "Zero KB", "Healthy"
    // and "Normal" are expected below.
    PerformanceSnapshot snapshot;
    snapshot.averageCPUPercent = 1234.4; // never this high, but the locale still groups it
    snapshot.availableMemoryBytes = 3'200'000'000;
    const QList<PerformanceMetricTile> tiles = performanceMetricTiles(snapshot, overviewEnglish);
    // Whole tiles are compared in one go, so a swapped order, a wrong symbol or a changed detail
    // fails as surely as a wrong value. 1234.4 loses its fraction and gains a comma, and being
    // above 82 it is orange.
    const QList<PerformanceMetricTile> expected{
        {"CPU Load", "cpu", "1,234%", PerformanceTint::orange, "Average during observation"},
        {"Memory", "memorychip", "Healthy", PerformanceTint::green, "3.2 GB available"},
        {"Thermal", "thermometer.medium", "Normal", PerformanceTint::green, "Reported by macOS"},
        {"Storage", "internaldrive", "Zero KB", PerformanceTint::blue, "Available headroom"},
    };
    EXPECT_EQ(tiles, expected);
}

TEST(PerformanceOverviewTexts, EachGradeHasItsColourRingEndSymbolAndWords)
{
    struct LookCase {
        PerformanceHealth health;
        PerformanceTint tint;
        double endFraction;
        const char* symbol;
        const char* verdict;
        const char* explanation;
    };
    // The ring ends earlier as the grade worsens, from a full 1.0 down to 0.42, and no two grades
    // share a tint.
    const LookCase cases[] = {
        {PerformanceHealth::excellent, PerformanceTint::green, 1.0, "checkmark", "Excellent",
         "Your Mac has plenty of performance headroom."},
        {PerformanceHealth::good, PerformanceTint::blue, 0.82, "waveform.path.ecg", "Good",
         "Your Mac is handling its current workload well."},
        {PerformanceHealth::limited, PerformanceTint::orange, 0.61, "exclamationmark", "Limited",
         "One or more conditions may be affecting responsiveness."},
        {PerformanceHealth::stressed, PerformanceTint::red, 0.42, "exclamationmark.triangle.fill", "Stressed",
         "Your Mac is under significant resource pressure right now."},
    };
    for (const LookCase& shown : cases) {
        SCOPED_TRACE(shown.verdict);
        const PerformanceHealthLook look = performanceHealthLook(shown.health);
        EXPECT_EQ(look.tint, shown.tint);
        // Compared exactly, not within a tolerance: the look has to hand back the very constant in
        // the table.
        EXPECT_EQ(look.endFraction, shown.endFraction);
        EXPECT_EQ(look.symbol, QString::fromUtf8(shown.symbol));
        EXPECT_EQ(look.verdict, QString::fromUtf8(shown.verdict));
        EXPECT_EQ(look.explanation, QString::fromUtf8(shown.explanation));
    }
}

TEST(PerformanceOverviewTexts, FindingsAreCountedAndEachKindHasItsHintAndButton)
{
    // Zero has a sentence of its own and one takes the singular. Two and three both take the
    // plural, so the plural is not tied to a single count.
    EXPECT_EQ(performanceOpportunityCountText(0), QStringLiteral("Nothing needs your attention"));
    EXPECT_EQ(performanceOpportunityCountText(1), QStringLiteral("1 evidence-backed suggestion"));
    EXPECT_EQ(performanceOpportunityCountText(2), QStringLiteral("2 evidence-backed suggestions"));
    EXPECT_EQ(performanceOpportunityCountText(3), QStringLiteral("3 evidence-backed suggestions"));

    struct KindCase {
        PerformanceOpportunityKind kind;
        // Only the sustained CPU row carries an identifier, and it is also the only row whose
        // action is to select.
        std::optional<qint32> processIdentifier;
        const char* hint;
        PerformanceOpportunityAction action;
    };
    const KindCase cases[] = {
        {PerformanceOpportunityKind::memoryPressure, std::nullopt, "Review large applications",
         PerformanceOpportunityAction::none},
        {PerformanceOpportunityKind::sustainedCPU, 42, "Quit only if you are finished using it",
         PerformanceOpportunityAction::select},
        {PerformanceOpportunityKind::thermalPressure, std::nullopt, "Let the Mac cool before intensive work",
         PerformanceOpportunityAction::none},
        {PerformanceOpportunityKind::storageHeadroom, std::nullopt, "Review verified cleanup candidates",
         PerformanceOpportunityAction::reviewCleanup},
        {PerformanceOpportunityKind::restartContext, std::nullopt, "Save your work before restarting",
         PerformanceOpportunityAction::none},
    };
    for (const KindCase& shown : cases) {
        SCOPED_TRACE(shown.hint);
        PerformanceOpportunity opportunity;
        opportunity.kind = shown.kind;
        opportunity.processIdentifier = shown.processIdentifier;
        // The hint depends on the kind alone, while the action is asked of the whole opportunity,
        // which is why one is filled in above.
        EXPECT_EQ(performanceOpportunityHint(shown.kind), QString::fromUtf8(shown.hint));
        EXPECT_EQ(performanceOpportunityAction(opportunity), shown.action);
    }
}

TEST(PerformanceOverviewTexts, ElapsedTimeReadsInItsTwoLargestUnits)
{
    struct ElapsedCase {
        qint64 seconds;
        const char* text;
    };
    // Smaller units are dropped, not rounded, and a second unit of zero is left out. 7,325 seconds
    // are 2 hr, 2 min and 5 sec and read "2 hr, 2 min"; 3,600 reads just "1 hr". Only days take a
    // plural: "2 hr" but "3 days".
    const ElapsedCase cases[] = {
        {0, "0 sec"},
        {1, "1 sec"},
        {12, "12 sec"},
        {59, "59 sec"},
        {60, "1 min"},
        {64, "1 min, 4 sec"},
        {3'599, "59 min, 59 sec"},
        {3'600, "1 hr"},
        {3'661, "1 hr, 1 min"},
        {7'325, "2 hr, 2 min"},
        {86'400, "1 day"},
        {90'061, "1 day, 1 hr"},
        {259'200, "3 days"},
        {-30, "0 sec"}, // a clock set back never reads as time to come
    };
    for (const ElapsedCase& shown : cases) {
        SCOPED_TRACE(shown.seconds);
        // The earlier moment comes first and the present second. Swapping them would make the span
        // negative and turn the rows into "0 sec".
        EXPECT_EQ(shortElapsedTimeText(test::fixedNow, test::fixedNow.addSecs(shown.seconds)),
                  QString::fromUtf8(shown.text));
    }
    EXPECT_EQ(performanceUpdatedText(test::fixedNow, test::fixedNow.addSecs(64)),
              QStringLiteral("Updated 1 min, 4 sec ago"));
    // An invalid date as the start has no span to measure and reads as zero, like a negative one.
    EXPECT_EQ(shortElapsedTimeText(QDateTime(), test::fixedNow), QStringLiteral("0 sec"));
}

} // namespace
} // namespace corvane
