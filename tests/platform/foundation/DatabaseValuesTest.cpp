#include "platform/foundation/DatabaseValues.h"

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
        EXPECT_EQ(dateFromDatabaseText(QString::fromLatin1(c.text)), c.date);
    }
}

TEST(DatabaseValues, DateTextReading)
{
    EXPECT_EQ(dateFromDatabaseText(u"2024-03-31 02:30:00"), QDateTime(QDate(2024, 3, 31), QTime(2, 30), Qt::UTC));
    const char16_t* unreadable[] = {u"", u"2024-03-31", u"2024-13-01 00:00:00.000", u"2024-03-31T02:30:00.000",
                                    u"yesterday", u"2024-03-31 25:00:00.000"};
    for (const char16_t* text : unreadable)
        EXPECT_FALSE(dateFromDatabaseText(text).has_value()) << QString::fromUtf16(text).toStdString();
}

TEST(DatabaseValues, BooleansAreOneAndZero)
{
    EXPECT_EQ(databaseInteger(true), 1);
    EXPECT_EQ(databaseInteger(false), 0);
    EXPECT_TRUE(boolFromDatabaseInteger(1));
    EXPECT_TRUE(boolFromDatabaseInteger(-1));
    EXPECT_FALSE(boolFromDatabaseInteger(0));
}

TEST(DatabaseValues, UuidsAreCanonicalUpperCaseText)
{
    const QUuid uuid = QUuid::fromString(QStringLiteral("00000000-0000-0000-0000-0000000000a1"));
    EXPECT_EQ(databaseUuidText(uuid), QStringLiteral("00000000-0000-0000-0000-0000000000A1"));
    EXPECT_EQ(uuidFromDatabaseText(u"00000000-0000-0000-0000-0000000000A1"), uuid);
    EXPECT_FALSE(uuidFromDatabaseText(u"{00000000-0000-0000-0000-0000000000A1}").has_value());
}
