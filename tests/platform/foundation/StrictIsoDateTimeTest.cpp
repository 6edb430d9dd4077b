/*
 * Checks a strict date parser that accepts a full date and time with Z or a colon-separated
 * offset, and gives no value for other spellings or impossible times.
 */
#include "platform/foundation/StrictIsoDateTime.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(StrictIsoDateTimeTest, ReadsInternetDatesWithTheirZone)
{
    // Every accepted text names this instant: 01:05:09 on 1 March at +02:00 is 23:05:09 UTC the
    // day before, and 20:35:09 at -02:30 is two and a half hours later in UTC.
    const QDateTime expected(QDate(2024, 2, 29), QTime(23, 5, 9), Qt::UTC);
    const std::pair<const char*, std::optional<QDateTime>> cases[] = {
        {"2024-02-29T23:05:09Z", expected},          {"2024-03-01T01:05:09+02:00", expected},
        {"2024-02-29T20:35:09-02:30", expected},     {"2024-02-29T23:05:09+00:00", expected},
        {"2024-02-29T23:05:09.5Z", std::nullopt}, // fractional seconds
        {"2024-02-29T23:05:09", std::nullopt}, // no zone
        {"2024-02-29 23:05:09Z", std::nullopt},      {"2024-02-29t23:05:09z", std::nullopt},
        {"2024-02-29T23:05:09+0200", std::nullopt},  {"2023-02-29T23:05:09Z", std::nullopt}, // no such day
        {"2024-02-29T24:00:00Z", std::nullopt},      {"2024-02-29T23:05:60Z", std::nullopt},
        {"2024-02-29T23:05:09+24:00", std::nullopt}, {"+024-02-29T23:05:09Z", std::nullopt},
        {"2024-02-29T23:05:09Z ", std::nullopt},     {"", std::nullopt},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(parseStrictIsoDateTime(QString::fromLatin1(text)), date) << text;
}

} // namespace
} // namespace corvane
