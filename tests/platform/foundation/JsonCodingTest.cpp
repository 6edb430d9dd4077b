/*
 * Tests how dates, UUIDs, bytes and plain values are turned into JSON and read back, and how the
 * ordered writers serialise objects and arrays. Decoders return an optional that is empty when the
 * type or the content does not fit. The ordered writers exist beside QJsonObject, which sorts its
 * keys; their output is compared byte for byte, in one test with what QJsonDocument writes for the
 * same data.
 */
#include "platform/foundation/JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

using namespace corvane;

namespace {

QDateTime utc(qint64 millisecondsSinceUnixEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceUnixEpoch, Qt::UTC);
}

} // namespace

TEST(JsonCoding, DatesCountSecondsFrom2001)
{
    struct Case {
        QDateTime date;
        double seconds;
    };
    // The encoded number is the Unix time less 978307200 seconds, the distance from 1970 to 2001.
    // For noon on 29 February 2024 that is 1709208000 - 978307200 = 730900800. Dates before 2001
    // come out negative.
    const Case cases[] = {
        {utc(978307200000LL), 0.0}, // 2001-01-01T00:00:00Z
        {utc(978307201500LL), 1.5},
        {utc(0), -978307200.0}, // the Unix epoch lies before
        {QDateTime(QDate(2024, 2, 29), QTime(12, 0), Qt::UTC), 730900800.0},
        {QDateTime(QDate(2001, 1, 1), QTime(1, 0), Qt::OffsetFromUTC, 3600), 0.0}, // the same instant
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODateWithMs).toStdString());
        const QJsonValue encoded = encodeDate(c.date);
        ASSERT_TRUE(encoded.isDouble());
        EXPECT_DOUBLE_EQ(encoded.toDouble(), c.seconds);
        // Equality is by instant, so the row with an offset matches although its date is not
        // written in UTC.
        EXPECT_EQ(decodeDate(encoded), c.date);
    }
    // The milliseconds must come out as a short decimal; a remainder left by floating-point
    // subtraction would show up as extra digits here.
    EXPECT_EQ(compactJson(encodeDate(utc(978307200123LL))), QByteArray("0.123"));
}

TEST(JsonCoding, DateDecodingRefusesWhatIsNoDate)
{
    // Neither a numeric string nor a boolean is converted to a number. 1e300 is a number, but lies
    // far outside the range of milliseconds a QDateTime can hold.
    const QJsonValue cases[] = {QJsonValue(QStringLiteral("0")), QJsonValue(true), QJsonValue(), QJsonValue(1e300),
                                QJsonValue(QJsonValue::Undefined)};
    for (const QJsonValue& value : cases)
        EXPECT_FALSE(decodeDate(value).has_value()) << compactJson(value).constData();
    EXPECT_TRUE(decodeDate(QJsonValue(qint64(5))).has_value()); // a whole number is a date too
}

TEST(JsonCoding, UuidsAreUpperCaseWithoutBraces)
{
    const QUuid uuid = QUuid::fromString(QStringLiteral("{6f1a2b3c-4d5e-6f70-8192-a3b4c5d6e7f8}"));
    EXPECT_EQ(encodeUuid(uuid).toString(), QStringLiteral("6F1A2B3C-4D5E-6F70-8192-A3B4C5D6E7F8"));

    struct Case {
        const char* text;
        bool readable;
    };
    // Reading accepts either letter case but insists on the hyphens and refuses braces. The last
    // three texts contain a letter that is no hex digit, lack one digit, or are empty.
    const Case cases[] = {
        {"6F1A2B3C-4D5E-6F70-8192-A3B4C5D6E7F8", true},
        {"6f1a2b3c-4d5e-6f70-8192-a3b4c5d6e7f8", true},
        {"{6F1A2B3C-4D5E-6F70-8192-A3B4C5D6E7F8}", false},
        {"6F1A2B3C4D5E6F708192A3B4C5D6E7F8", false},
        {"6F1A2B3C-4D5E-6F70-8192-A3B4C5D6E7FG", false},
        {"6F1A2B3C-4D5E-6F70-8192-A3B4C5D6E7F", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto decoded = decodeUuid(QJsonValue(QString::fromLatin1(c.text)));
        EXPECT_EQ(decoded.has_value(), c.readable);
        if (c.readable) {
            EXPECT_EQ(*decoded, uuid);
        }
    }
    EXPECT_FALSE(decodeUuid(QJsonValue(42)).has_value());
}

TEST(JsonCoding, DataIsBase64)
{
    // The length is passed explicitly because the first byte is zero, and a plain C string would
    // end there. The encoded text contains a slash, so it uses the standard Base64 alphabet and
    // not the one for URLs.
    const QByteArray bytes("\x00\xfb\xff hello", 9);
    const QJsonValue encoded = encodeData(bytes);
    EXPECT_EQ(encoded.toString(), QStringLiteral("APv/IGhlbGxv"));
    EXPECT_EQ(decodeData(encoded), bytes);
    EXPECT_EQ(decodeData(QJsonValue(QString())), QByteArray());

    // Decoding must reject the whole text at a foreign character. The last one begins with four
    // valid characters, which a lenient decoder would return while skipping the rest.
    const char* unreadable[] = {"not base64!", "AAA*", "Zm9v\xc3\xa9"};
    for (const char* text : unreadable)
        EXPECT_FALSE(decodeData(QJsonValue(QString::fromUtf8(text))).has_value()) << text;
    EXPECT_FALSE(decodeData(QJsonValue(3)).has_value());
}

TEST(JsonCoding, AbsentOptionalsAreLeftOut)
{
    QJsonObject object;
    // An empty optional encodes to an undefined value, and insertIfDefined then leaves the key out
    // altogether instead of writing null.
    insertIfDefined(object, QStringLiteral("date"), encodeDate(std::optional<QDateTime>()));
    insertIfDefined(object, QStringLiteral("uuid"), encodeUuid(std::optional<QUuid>()));
    insertIfDefined(object, QStringLiteral("data"), encodeData(std::optional<QByteArray>()));
    insertIfDefined(object, QStringLiteral("kept"), encodeData(std::optional<QByteArray>(QByteArray("a"))));
    EXPECT_EQ(object.keys(), QStringList{QStringLiteral("kept")});

    OrderedJsonObject ordered;
    // Undefined and null are different here: the first drops the member, while an explicit null is
    // written out.
    ordered.insert(QStringLiteral("a"), encodeDate(std::optional<QDateTime>()))
        .insert(QStringLiteral("b"), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(ordered.toJson(), QByteArray(R"({"b":null})"));
}

TEST(JsonCoding, OrderedObjectKeepsInsertionOrder)
{
    OrderedJsonObject inner;
    // The keys go in against alphabetical order, so a writer that sorted them would be noticed.
    inner.insert(QStringLiteral("zeta"), 1).insert(QStringLiteral("alpha"), 2);
    OrderedJsonArray list;
    list.append(inner).append(QJsonValue(QStringLiteral("s"))).append(OrderedJsonArray());

    OrderedJsonObject object;
    object.insert(QStringLiteral("id"), QStringLiteral("X"))
        .insert(QStringLiteral("displayName"), QStringLiteral("Home"))
        .insert(QStringLiteral("b"), true)
        .insert(QStringLiteral("a"), list)
        .insert(QStringLiteral("nested"), inner);
    EXPECT_EQ(
        object.toJson(),
        QByteArray(
            R"({"id":"X","displayName":"Home","b":true,"a":[{"zeta":1,"alpha":2},"s",[]],"nested":{"zeta":1,"alpha":2}})"));

    object.insert(QStringLiteral("displayName"), QStringLiteral("Again")); // replaced where it stood
    EXPECT_EQ(object.keys(),
              QStringList({QStringLiteral("id"), QStringLiteral("displayName"), QStringLiteral("b"),
                           QStringLiteral("a"), QStringLiteral("nested")}));
    EXPECT_EQ(OrderedJsonObject().toJson(), QByteArray("{}"));
}

TEST(JsonCoding, OrderedWriterMatchesQtCompactFormForEveryValue)
{
    // The values cover what a hand-written serialiser can easily get wrong: escapes and control
    // characters, text beyond ASCII, doubles that need an exponent, the limits of qint64, and
    // nested containers.
    const QJsonValue values[] = {
        QJsonValue(QStringLiteral("plain")),
        QJsonValue(QStringLiteral("quote \" backslash \\ slash / tab \t newline \n bell \x07")),
        QJsonValue(QStringLiteral("Größe — “x” 😀")),
        QJsonValue(0.1),
        QJsonValue(-1e-7),
        QJsonValue(1e21),
        QJsonValue(123456789.5),
        QJsonValue(qint64(-3)),
        QJsonValue(std::numeric_limits<qint64>::max()),
        QJsonValue(std::numeric_limits<qint64>::min()),
        QJsonValue(false),
        QJsonValue(QJsonValue::Null),
        QJsonValue(QJsonArray{1, QStringLiteral("two")}),
        QJsonValue(QJsonObject{{QStringLiteral("b"), 1}, {QStringLiteral("a"), 2}}),
    };
    for (const QJsonValue& value : values) {
        // Quotes and an accented letter in the key show that keys are escaped in the same way as
        // string values.
        const QString key = QStringLiteral("k\u00e9y \"1\"");
        // With a single member there is no key order to differ in, so Qt's compact output can
        // serve as the reference.
        const QByteArray expected = QJsonDocument(QJsonObject{{key, value}}).toJson(QJsonDocument::Compact);
        OrderedJsonObject ordered;
        ordered.insert(key, value);
        EXPECT_EQ(ordered.toJson(), expected);
    }
}

TEST(JsonCoding, SixtyFourBitIntegersStayExact)
{
    // 9007199254740993 is 2^53 + 1, the first positive integer a double cannot hold. Passing
    // through a double anywhere would turn it into 9007199254740992.
    const qint64 values[] = {9007199254740993LL, -9007199254740993LL, std::numeric_limits<qint64>::max(),
                             std::numeric_limits<qint64>::min()};
    for (const qint64 value : values) {
        OrderedJsonObject object;
        object.insert(QStringLiteral("n"), QJsonValue(value));
        const QByteArray text = object.toJson();
        EXPECT_EQ(text, QByteArray("{\"n\":") + QByteArray::number(value) + '}');
        const QJsonObject parsed = QJsonDocument::fromJson(text).object();
        // Reads back from the written text, so both the writing and the parsing have to keep the
        // integer exact.
        EXPECT_EQ(decodeInt64(parsed.value(QStringLiteral("n"))), value);
    }
}

TEST(JsonCoding, TypedReadsRefuseOtherTypes)
{
    // A double is accepted as an integer when it has no fraction and fits the range: 2.0 gives 2,
    // while 2.5 and 1e30 give nothing.
    EXPECT_EQ(decodeInt64(QJsonValue(2.0)), 2);
    EXPECT_EQ(decodeInt64(QJsonValue(qint64(0))), 0);
    EXPECT_EQ(decodeInt64(QJsonValue(qint64(1))), 1);
    EXPECT_FALSE(decodeInt64(QJsonValue(2.5)).has_value());
    EXPECT_FALSE(decodeInt64(QJsonValue(1e30)).has_value());
    EXPECT_FALSE(decodeInt64(QJsonValue(QStringLiteral("2"))).has_value());
    // The number 1 is not taken for true, unlike in the database conversions, where integers stand
    // for booleans.
    EXPECT_FALSE(decodeBool(QJsonValue(1)).has_value());
    EXPECT_EQ(decodeBool(QJsonValue(false)), false);
    EXPECT_FALSE(decodeString(QJsonValue(QJsonValue::Null)).has_value());
    EXPECT_EQ(decodeString(QJsonValue(QStringLiteral("x"))), QStringLiteral("x"));
    EXPECT_FALSE(decodeDouble(QJsonValue(QStringLiteral("1.5"))).has_value());
    EXPECT_EQ(decodeDouble(QJsonValue(1.5)), 1.5);
}
