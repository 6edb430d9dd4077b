/*
 * Checks the texts and numbers behind the list of running apps: its title, placeholder and
 * show-all label, then the meter, load level and processor text of a row. Readings are built by
 * hand from small helpers, so no live system data is involved. For the memory sort, the scale is
 * first taken from the shown apps and then passed to each meter call.
 */
#include "tools/status/view/StatusAppListTexts.h"
#include "support/TestConstants.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The id also serves as the name; fields not set here keep the defaults of ProcessUsage.
ProcessUsage listedApp(const char* id, double cpu, qint64 memory)
{
    ProcessUsage app;
    app.id = QString::fromLatin1(id);
    app.name = app.id;
    app.cpuPercent = cpu;
    app.memoryBytes = memory;
    return app;
}

// The entries are identical, ids included, because the texts under test depend only on how many
// there are.
SystemStatsReading readingOfApps(int count)
{
    SystemStatsReading reading;
    for (int i = 0; i < count; ++i)
        reading.processes.append(listedApp("app", 1, 1));
    return reading;
}

TEST(StatusAppListTexts, TitlePlaceholderAndShowAll)
{
    // No reading yet and a reading without apps give the same title; a number appears only when
    // there is something to count.
    EXPECT_EQ(statusAppListTitle(std::nullopt), QStringLiteral("Running now"));
    EXPECT_EQ(statusAppListTitle(readingOfApps(0)), QStringLiteral("Running now"));
    EXPECT_EQ(statusAppListTitle(readingOfApps(9)), QStringLiteral("Running now (9)"));
    EXPECT_EQ(statusAppListPlaceholder(false), QStringLiteral("Reading…"));
    EXPECT_EQ(statusAppListPlaceholder(true), QStringLiteral("Nothing to show."));

    // std::nullopt means there is no label to show. Eight apps already fit in the short list, so
    // nine is the first count that gets one, and the flag then picks between expanding and going
    // back to the top 8.
    EXPECT_EQ(statusShowAllTitle(std::nullopt, false), std::nullopt);
    EXPECT_EQ(statusShowAllTitle(readingOfApps(8), false), std::nullopt);
    EXPECT_EQ(statusShowAllTitle(readingOfApps(9), false), QStringLiteral("Show all 9"));
    EXPECT_EQ(statusShowAllTitle(readingOfApps(9), true), QStringLiteral("Show only the top 8"));
}

TEST(StatusAppListTexts, MetersFollowTheSortAndTheirColourTheProcessor)
{
    // Sorted by memory the largest shown app is full and the others in proportion.
    const QList<ProcessUsage> shown{listedApp("a", 95, 4 * test::GB), listedApp("b", 10, 1 * test::GB),
                                    listedApp("c", 0, 0)};
    // The scale is the largest memory among the shown apps, so 1 GB against 4 GB gives 0.25. It
    // never drops below 1, which keeps the division valid when all apps are at 0 bytes.
    const qint64 scale = statusAppMemoryScale(shown);
    EXPECT_EQ(scale, 4 * test::GB);
    EXPECT_EQ(statusAppMeter(shown[0], StatusSort::memory, scale), 1);
    EXPECT_EQ(statusAppMeter(shown[1], StatusSort::memory, scale), 0.25);
    EXPECT_EQ(statusAppMeter(shown[2], StatusSort::memory, scale), 0);
    EXPECT_EQ(statusAppMemoryScale({listedApp("z", 0, 0)}), 1) << "all at 0 bytes";

    // By processor the meter is the percentage over 100, whatever memory scale is passed. An app
    // busy on several cores can exceed 100, so 120 is held at a full meter.
    EXPECT_EQ(statusAppMeter(shown[0], StatusSort::cpu, scale), 0.95);
    EXPECT_EQ(statusAppMeter(listedApp("multi", 120, 0), StatusSort::cpu, scale), 1);

    // Both limits belong to the calmer level: exactly 80 is busy and exactly 40 is calm.
    const std::pair<double, StatusAppLoad> loads[] = {{120, StatusAppLoad::heavy},
                                                      {80.1, StatusAppLoad::heavy},
                                                      {80, StatusAppLoad::busy},
                                                      {40.1, StatusAppLoad::busy},
                                                      {40, StatusAppLoad::calm}};
    for (const auto& [cpu, load] : loads)
        EXPECT_EQ(statusAppLoad(cpu), load) << cpu;
    // Unlike the meter, the text isn't capped, and it always has one decimal.
    EXPECT_EQ(statusAppCpuText(120), QStringLiteral("120.0"));
    EXPECT_EQ(statusAppCpuText(3.14159), QStringLiteral("3.1"));
}

} // namespace
} // namespace corvane
