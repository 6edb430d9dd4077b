#include "platform/foundation/RelativeDateTimePhrase.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace corvane {
namespace {

QDateTime local(int year, int month, int day, int hour = 12, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

TEST(RelativeDateTimePhrase, NamesTheLargestWholeUnit)
{
    const QDateTime now = local(2026, 6, 15, 9, 30);
    const struct {
        QDateTime date;
        const char* phrase;
    } cases[] = {
        {now, "now"},
        {now.addSecs(-1), "1 second ago"},
        {now.addSecs(-59), "59 seconds ago"},
        {now.addSecs(-60), "1 minute ago"},
        {now.addSecs(-3599), "59 minutes ago"},
        {now.addSecs(-3600), "1 hour ago"},
        {local(2026, 6, 15, 0, 5), "9 hours ago"},
        // A calendar day back is yesterday even when fewer than 24 hours passed.
        {local(2026, 6, 14, 23, 0), "yesterday"},
        {local(2026, 6, 12, 9, 30), "3 days ago"},
        {local(2026, 6, 9, 9, 30), "6 days ago"},
        {local(2026, 6, 8, 9, 30), "last week"},
        {local(2026, 5, 25, 9, 30), "3 weeks ago"},
        // A month counts once its day is reached.
        {local(2026, 5, 16, 9, 30), "4 weeks ago"},
        {local(2026, 5, 15, 9, 30), "last month"},
        {local(2026, 3, 20, 9, 30), "2 months ago"},
        {local(2025, 6, 15, 9, 30), "last year"},
        {local(2023, 1, 1, 9, 30), "3 years ago"},
        {local(2026, 6, 16, 9, 0), "tomorrow"},
        {local(2026, 6, 29, 9, 30), "in 2 weeks"},
        {now.addSecs(120), "in 2 minutes"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(relativeDateTimePhrase(c.date, now), QString::fromUtf8(c.phrase))
            << c.date.toString(Qt::ISODate).toStdString();
}

} // namespace
} // namespace corvane
