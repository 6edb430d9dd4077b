/*
 * Checks the short text built from the last scan's stored size and date, such as "2.5 GB · this
 * week". Each row writes up to two values into its own defaults file, then compares the text for a
 * fixed moment and time zone. The date decides whether there is a scan to report; a missing or
 * unusable size merely counts as zero.
 */
#include "tools/aiclutter/view/AIClutterIdleTag.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// A fixed zone and moment keep the day boundaries the same on every machine.
const QTimeZone utc = QTimeZone::utc();
const QDateTime now(QDate(2025, 3, 20), QTime(15, 0), utc);

TEST(AIClutterIdleTagTest, ReadsTheLastScansSizeAndDay)
{
    struct Row {
        const char* name;
        QVariant date; // invalid: not stored
        QVariant bytes; // invalid: not stored
        QString expected;
    };
    const QDateTime threeDaysAgo = now.addDays(-3);
    // Ages are not plain calendar months: twenty days before 20 March is 28 February, still "this
    // month", while forty days before is 8 February, named by its month. A size beyond 64 bits is
    // held at the largest qint64.
    const Row rows[] = {
        {"nothing stored", {}, {}, QStringLiteral("never checked")},
        {"a date of another type", QStringLiteral("2025-03-17"), 2'500'000'000.0, QStringLiteral("never checked")},
        {"bytes without a date", {}, 2'500'000'000.0, QStringLiteral("never checked")},
        {"three days ago", threeDaysAgo, 2'500'000'000.0, QStringLiteral("2.5 GB \u00B7 this week")},
        {"twenty days ago", now.addDays(-20), 2'500'000'000.0, QStringLiteral("2.5 GB \u00B7 this month")},
        {"yesterday, stored as an integer", now.addDays(-1), qint64(1'200'000'000),
         QStringLiteral("1.2 GB \u00B7 yesterday")},
        {"a date without bytes", threeDaysAgo, {}, QStringLiteral("Zero KB \u00B7 this week")},
        {"bytes of another type", threeDaysAgo, QStringLiteral("lots"), QStringLiteral("Zero KB \u00B7 this week")},
        {"a fraction of a byte is dropped", threeDaysAgo, 999.9, QStringLiteral("999 bytes \u00B7 this week")},
        {"not a number", threeDaysAgo, std::numeric_limits<double>::quiet_NaN(),
         QStringLiteral("Zero KB \u00B7 this week")},
        {"beyond the 64-bit range", threeDaysAgo, 1e300,
         formatByteCount(std::numeric_limits<qint64>::max()) + QStringLiteral(" \u00B7 this week")},
        {"forty days ago", now.addDays(-40), 2'500'000'000.0, QStringLiteral("2.5 GB \u00B7 in February")},
    };
    // Holds the default locale so it can be put back after the loop; the expected texts need
    // English names and a decimal point.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::TemporaryDirectory dir;
        // A new file for each row, so a key left out is really absent and not left over from the
        // row before.
        UserDefaults defaults(dir.filePath("defaults.plist"));
        if (row.date.isValid())
            defaults.setValue(QLatin1String(AIClutterFolder::kLastScanDateKey), row.date);
        if (row.bytes.isValid())
            defaults.setValue(QLatin1String(AIClutterFolder::kLastScanBytesKey), row.bytes);
        EXPECT_EQ(AIClutterFolder::idleTag(now, defaults, utc), row.expected);
    }
    QLocale::setDefault(saved);
}

} // namespace
} // namespace corvane
