#include "tools/aiclutter/AIClutterSizeTally.h"

#include "platform/concurrency/ManualClock.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace std::chrono_literals;

struct TallyFixture {
    ManualClock clock;
    std::vector<AIClutterScanProgress> reports;
    AIClutterSizeTally tally{[this](const AIClutterScanProgress& progress) { reports.push_back(progress); }, clock};
};

TEST(AIClutterSizeTallyTest, BeginAlwaysReportsTheToolItsShareAndTheTotalSoFar)
{
    TallyFixture fixture;
    fixture.tally.begin(QStringLiteral("Claude"), 0);
    fixture.tally.add(10);
    fixture.tally.begin(QStringLiteral("Cursor"), 0.2); // no time has passed
    ASSERT_EQ(fixture.reports.size(), 3u);
    EXPECT_EQ(fixture.reports[0], (AIClutterScanProgress{0, QStringLiteral("Claude"), 0}));
    EXPECT_EQ(fixture.reports[2], (AIClutterScanProgress{0.2, QStringLiteral("Cursor"), 10}));
}

TEST(AIClutterSizeTallyTest, AdditionsReportTheFirstBytesAtOnceThenAtMostEveryInterval)
{
    TallyFixture fixture;
    fixture.tally.begin(QStringLiteral("Codex"), 0.3);
    fixture.tally.add(100); // the scan's first bytes: reported although begin just reported
    fixture.tally.add(0); // nothing to report, whatever the time
    fixture.tally.add(-5);
    fixture.clock.advance(149ms);
    fixture.tally.add(20); // within the interval of the last report
    fixture.clock.advance(1ms);
    fixture.tally.add(3);

    ASSERT_EQ(fixture.reports.size(), 3u);
    EXPECT_EQ(fixture.reports[1], (AIClutterScanProgress{0.3, QStringLiteral("Codex"), 100}));
    EXPECT_EQ(fixture.reports[2], (AIClutterScanProgress{0.3, QStringLiteral("Codex"), 123}));
    EXPECT_EQ(fixture.tally.state().bytes, 123);
}

TEST(AIClutterSizeTallyTest, BeginRestartsTheInterval)
{
    TallyFixture fixture;
    fixture.tally.begin(QStringLiteral("Claude"), 0);
    fixture.tally.add(1);
    fixture.clock.advance(200ms);
    fixture.tally.begin(QStringLiteral("Claude Code"), 0.1);
    fixture.tally.add(1); // 200 ms after the last addition's report, but not after begin's
    EXPECT_EQ(fixture.reports.size(), 3u);
}

} // namespace
} // namespace corvane
