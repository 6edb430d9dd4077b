/*
 * Checks the wording of how long ago a date was, measured against a now that the caller passes in,
 * so no result depends on the clock. One table of UTC pairs drives the first test, and the last
 * test runs it again with now as local time and as an explicit zone, which must agree. That last
 * test changes the process's TZ variable, so it has to put it back before it ends.
 */
#include "platform/foundation/RelativeDateTimePhrase.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTimeZone>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <ctime>

using namespace corvane;

namespace {

// The trailing Z in the table's texts makes the result a UTC time.
QDateTime at(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

struct Case {
    const char* date;
    const char* now;
    const char* phrase;
};

// Each boundary both sides: the largest whole calendar unit decides.
const Case cases[] = {
    {"2026-03-10T12:00:00Z", "2026-03-10T12:00:00Z", "now"},
    {"2026-03-11T12:00:00Z", "2026-03-10T12:00:00Z", "now"}, // tomorrow
    {"2030-01-01T00:00:00Z", "2026-03-10T12:00:00Z", "now"},
    {"2026-03-10T11:59:01Z", "2026-03-10T12:00:00Z", "now"},
    {"2026-03-10T11:59:00Z", "2026-03-10T12:00:00Z", "1 minute ago"},
    {"2026-03-10T11:15:00Z", "2026-03-10T12:00:00Z", "45 minutes ago"},
    {"2026-03-10T11:00:00Z", "2026-03-10T12:00:00Z", "1 hour ago"},
    {"2026-03-09T12:00:01Z", "2026-03-10T12:00:00Z", "23 hours ago"},
    {"2026-03-09T12:00:00Z", "2026-03-10T12:00:00Z", "yesterday"},
    {"2026-03-08T12:00:00Z", "2026-03-10T12:00:00Z", "2 days ago"},
    {"2026-03-03T12:00:01Z", "2026-03-10T12:00:00Z", "6 days ago"},
    {"2026-03-03T12:00:00Z", "2026-03-10T12:00:00Z", "last week"},
    {"2026-02-24T12:00:00Z", "2026-03-10T12:00:00Z", "2 weeks ago"},
    {"2026-02-10T12:00:00Z", "2026-03-10T12:00:00Z", "last month"},
    {"2026-02-10T12:00:01Z", "2026-03-10T12:00:00Z", "3 weeks ago"},
    {"2025-11-10T12:00:00Z", "2026-03-10T12:00:00Z", "4 months ago"},
    {"2025-03-10T12:00:00Z", "2026-03-10T12:00:00Z", "last year"},
    {"2025-03-10T12:00:01Z", "2026-03-10T12:00:00Z", "11 months ago"},
    {"2023-12-31T23:00:00Z", "2026-01-01T00:00:00Z", "2 years ago"},
    {"2024-02-29T12:00:00Z", "2025-02-28T12:00:00Z", "last year"},
};

} // namespace

TEST(RelativeDateTimePhraseTest, NamesTheLargestWholeUnitThatHasPassed)
{
    for (const Case& test : cases) {
        SCOPED_TRACE(test.date);
        EXPECT_EQ(relativeDateTimePhrase(at(test.date), at(test.now)), QString::fromLatin1(test.phrase));
    }
}

TEST(RelativeDateTimePhraseTest, CountsCalendarDaysInTheZoneOfNow)
{
    // Noon to noon across the switch to summer time is 23 hours, and still yesterday.
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    const QDateTime now(QDate(2026, 3, 29), QTime(12, 0), berlin);
    const QDateTime date(QDate(2026, 3, 28), QTime(12, 0), berlin);
    // Noon on the 28th is 11:00 UTC and noon on the 29th is 10:00 UTC, so this proves that the
    // case really is an hour short of a day.
    ASSERT_EQ(date.secsTo(now), 23 * 3600);
    // The date goes in as UTC, so only now can supply the zone: counted in UTC the two are less
    // than a day apart.
    EXPECT_EQ(relativeDateTimePhrase(date.toUTC(), now), QStringLiteral("yesterday"));
}

TEST(RelativeDateTimePhraseTest, ALocalNowCountsAsTheSystemsTimeZone)
{
    // Null if TZ was unset, which differs from set but empty; the restore below depends on it.
    const QByteArray zoneBefore = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library read TZ again.
    tzset();
    const QTimeZone system = QTimeZone::systemTimeZone();
    if (system.id() == "Europe/Berlin") {
        // Across the switch to summer time, and the table's dates, in local time and in the zone.
        const QDateTime localNow(QDate(2026, 3, 29), QTime(12, 0), Qt::LocalTime);
        EXPECT_EQ(relativeDateTimePhrase(QDateTime(QDate(2026, 3, 28), QTime(12, 0), Qt::LocalTime).toUTC(), localNow),
                  QStringLiteral("yesterday"));
        for (const Case& test : cases) {
            SCOPED_TRACE(test.date);
            const QDateTime now = at(test.now);
            // Both forms of now are the same instant and differ only in how they carry their zone.
            EXPECT_EQ(relativeDateTimePhrase(at(test.date), now.toLocalTime()),
                      relativeDateTimePhrase(at(test.date), now.toTimeZone(system)));
        }
    }
    if (zoneBefore.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zoneBefore);
    tzset();
    // Checked last, because an assertion that returned early would leave TZ changed for later
    // tests.
    EXPECT_EQ(system.id(), "Europe/Berlin") << "the zone could not be set for the test";
}
