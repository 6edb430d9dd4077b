/*
 * Tests the conversions between database values and dates, booleans and UUIDs. Dates are covered
 * by fixed examples in both directions, by texts that must be refused, and by a sweep over three
 * centuries that compares each result with Qt's formatter. The readers of dates and UUIDs return
 * an empty optional for text they do not accept, so callers must expect a missing value.
 */
#include "platform/foundation/DatabaseValues.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace corvane;

TEST(DatabaseValues, DatesAreUtcTextWithMilliseconds)
{
    struct Case {
        QDateTime date;
        const char* text;
    };
    const Case cases[] = {
        {QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6, 789), Qt::UTC), "2001-02-03 04:05:06.789"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 0), Qt::UTC), "2024-12-31 23:59:59.000"},
        // A time with an offset is written as the same instant in UTC.
        {QDateTime(QDate(2024, 1, 1), QTime(1, 30, 0, 5), Qt::OffsetFromUTC, 2 * 3600), "2023-12-31 23:30:00.005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(databaseDateText(c.date), QString::fromLatin1(c.text));
        // QDateTime compares instants, so the row with an offset equals the UTC date read back
        // from its text.
        EXPECT_EQ(dateFromDatabaseText(QString::fromLatin1(c.text)), c.date);
    }
}

TEST(DatabaseValues, DateTextReading)
{
    // Milliseconds may be left out when reading, though if present they need exactly three digits.
    // In many time zones this hour is skipped on that day for summer time; it must survive because
    // the text is read as UTC.
    EXPECT_EQ(dateFromDatabaseText(u"2024-03-31 02:30:00"), QDateTime(QDate(2024, 3, 31), QTime(2, 30), Qt::UTC));
    // Several of these would get past a lenient reader: "+024", "-12" and " 2" can all be taken
    // for integers, second 60 looks like a leap second, and 29 February is wrong only because 2023
    // is no leap year.
    const char16_t* unreadable[] = {u"",
                                    u"2024-03-31",
                                    u"2024-13-01 00:00:00.000",
                                    u"2024-03-31T02:30:00.000",
                                    u"yesterday",
                                    u"2024-03-31 25:00:00.000",
                                    u"2023-02-29 00:00:00.000",
                                    u"2024-03-31 02:30:60.000",
                                    u"2024-03-31 02:30:00.5",
                                    u"2024-03-31 02:30:00.0000",
                                    u"2024-3-31 02:30:00.000",
                                    u"+024-03-31 02:30:00.000",
                                    u"2024-03-31 02:30:00,000",
                                    u"2024-03-31 02:30:00.-12",
                                    u"2024-03-31  2:30:00.000"};
    for (const char16_t* text : unreadable)
        EXPECT_FALSE(dateFromDatabaseText(text).has_value()) << QString::fromUtf16(text).toStdString();
}

// Dates are written and read by hand; Qt's own formatter and parser are the reference.
TEST(DatabaseValues, DateTextAgreesWithQtsOwnFormatAcrossTheCalendar)
{
    const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
    // A step of a prime number of milliseconds visits every month, leap days and time of day.
    const QDateTime first(QDate(1900, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime last(QDate(2200, 12, 31), QTime(23, 59, 59, 999), Qt::UTC);
    // The step is about 91 days and 16 hours, which makes roughly 1,200 dates over the whole
    // range.
    const qint64 step = 7'919'993'377;
    int checked = 0;
    for (QDateTime date = first; date <= last; date = date.addMSecs(step), ++checked) {
        // The C locale keeps digits and separators the same whatever the system's language
        // settings are.
        const QString expected = QLocale::c().toString(date, format);
        // Fatal assertions stop at the first mismatch; a systematic error would otherwise be
        // reported for date after date.
        ASSERT_EQ(databaseDateText(date), expected);
        ASSERT_EQ(dateFromDatabaseText(expected), date) << expected.toStdString();
    }
    // The sweep need not land on its last millisecond, so that is checked by itself, together with
    // the leap day of a century year, which exists because 2000 is divisible by 400.
    for (const QDateTime& edge : {last, QDateTime(QDate(2000, 2, 29), QTime(12, 0, 0, 1), Qt::UTC)}) {
        EXPECT_EQ(dateFromDatabaseText(databaseDateText(edge)), edge);
        EXPECT_EQ(databaseDateText(edge), QLocale::c().toString(edge, format));
    }
    // Guards against a loop that ends early or never runs and would pass without having compared
    // anything.
    EXPECT_GT(checked, 1000);
}

TEST(DatabaseValues, BooleansAreOneAndZero)
{
    EXPECT_EQ(databaseInteger(true), 1);
    EXPECT_EQ(databaseInteger(false), 0);
    EXPECT_TRUE(boolFromDatabaseInteger(1));
    // Reading is wider than writing: true is written as 1, but -1 is read as true as well.
    EXPECT_TRUE(boolFromDatabaseInteger(-1));
    EXPECT_FALSE(boolFromDatabaseInteger(0));
}

TEST(DatabaseValues, UuidsAreCanonicalUpperCaseText)
{
    const QUuid uuid = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-0000000000a1"));
    EXPECT_EQ(databaseUuidText(uuid), QStringLiteral("00000000-0000-0000-0000-0000000000A1"));
    EXPECT_EQ(uuidFromDatabaseText(u"00000000-0000-0000-0000-0000000000A1"), uuid);
    // QUuid's own parser takes braces, so the reader has to refuse them itself.
    EXPECT_FALSE(uuidFromDatabaseText(u"{00000000-0000-0000-0000-0000000000A1}").has_value());
}
