/*
 * Checks the short texts and the bar length shown for the compiling folder. The last scan's date
 * and size are written to user defaults and read back as one tag, while the bar fill is computed
 * from a plain fraction.
 */
#include "tools/developer/screens/CompilingFolderTag.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

TEST(CompilingFolderTagTest, TellsTheLastScanFromItsOwnKeys)
{
    const QTimeZone utc = QTimeZone::utc();
    // Clock and time zone are passed in, so "last week" does not depend on the day the test runs.
    const QDateTime now(QDate(2026, 3, 20), QTime(15, 0), utc);
    struct Row {
        const char* name;
        QVariant date;
        QVariant bytes;
        QString expected;
    };
    // The date decides: without a real date the bytes are ignored, while a date without bytes
    // counts as zero.
    const Row rows[] = {
        {"ten days ago", now.addDays(-10), 3'000'000'000.0, QStringLiteral("3 GB \u00B7 last week")},
        {"nothing stored", {}, {}, QStringLiteral("never checked")},
        {"a date of another type", QStringLiteral("2026-03-10"), 3'000'000'000.0, QStringLiteral("never checked")},
        {"a date without bytes", now.addDays(-10), {}, QStringLiteral("Zero KB \u00B7 last week")},
    };
    // Holds the current default locale, which is process-wide and is put back after the loop.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::TemporaryDirectory dir;
        UserDefaults defaults(dir.filePath("defaults.plist"));
        if (row.date.isValid())
            defaults.setValue(QLatin1String(CompilingFolder::kLastScanDateKey), row.date);
        if (row.bytes.isValid())
            defaults.setValue(QLatin1String(CompilingFolder::kLastScanBytesKey), row.bytes);
        EXPECT_EQ(CompilingFolder::lastScanTag(now, defaults, utc), row.expected);
    }
    QLocale::setDefault(saved);
}

TEST(CompilingFolderTagTest, FillsTheBarBetweenItsLeastAndAllOfIt)
{
    // Below 0.04 the bar keeps its least length, and above 1 it is full. NaN has its own row
    // because comparisons with it are false, so a plain clamp would let it through.
    const std::pair<double, double> rows[] = {
        {0, 0.04}, {0.02, 0.04}, {std::numeric_limits<double>::quiet_NaN(), 0.04}, {-1, 0.04}, {0.2, 0.2}, {0.5, 0.5},
        {1, 1},    {1.5, 1},     {std::numeric_limits<double>::infinity(), 1},
    };
    for (const auto& [fraction, fill] : rows) {
        SCOPED_TRACE(fraction);
        EXPECT_DOUBLE_EQ(CompilingFolder::barFill(fraction), fill);
    }
    EXPECT_EQ(CompilingFolder::clearedText(3'000'000'000), "3 GB cleared");
}

} // namespace
} // namespace corvane
