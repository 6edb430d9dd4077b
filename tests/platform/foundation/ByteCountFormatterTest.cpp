/*
 * Pins the text formatByteCount produces under three settings: the default style with units of
 * 1000, the same style with zero written as a number, and the memory style with units of 1024.
 * Many rows sit right beside a rounding or unit boundary, where a small change in the arithmetic
 * would show.
 */
#include "platform/foundation/ByteCountFormatter.h"

#include <gtest/gtest.h>

#include <limits>

using namespace corvane;

TEST(ByteCountFormatter, FileStyle)
{
    struct Case {
        qint64 bytes;
        const char* text;
    };
    // Precision grows with the unit: no decimals for KB, up to one for MB and up to two from GB
    // on, with zeros at the end dropped. So 1234567 gives "1.2 MB" but 1234000000 gives "1.23 GB".
    // Halves round up, as 1500 to "2 KB". The lowest qint64 has no positive counterpart in that
    // type, so its sign cannot simply be flipped.
    const Case cases[] = {
        {0, "Zero KB"},
        {1, "1 byte"},
        {2, "2 bytes"},
        {999, "999 bytes"},
        {1000, "1 KB"},
        {1499, "1 KB"},
        {1500, "2 KB"},
        {12345, "12 KB"},
        {999499, "999 KB"},
        {999500, "1 MB"}, // rounds up into the next unit, never "1000 KB"
        {1000000, "1 MB"},
        {1050000, "1.1 MB"},
        {1234567, "1.2 MB"},
        {12345678, "12.3 MB"},
        {99999999, "100 MB"},
        {999949999, "999.9 MB"},
        {999950000, "1 GB"},
        {1000000000, "1 GB"},
        {1200000000, "1.2 GB"},
        {1230000000, "1.23 GB"},
        {1234000000, "1.23 GB"},
        {1235000000, "1.24 GB"},
        {2000000000, "2 GB"},
        {10000000000, "10 GB"},
        {123456789012, "123.46 GB"},
        {1999999999999, "2 TB"},
        {1000000000000000, "1 PB"},
        {1000000000000000000, "1 EB"},
        {std::numeric_limits<qint64>::max(), "9.22 EB"},
        {-1, "-1 byte"},
        {-2000000000, "-2 GB"},
        {std::numeric_limits<qint64>::min(), "-9.22 EB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatByteCount(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}

TEST(ByteCountFormatter, NumericZero)
{
    // Turning the option off changes the wording of zero; the other two counts read as in the
    // default style.
    const ByteCountFormat numeric{.allowsNonnumericFormatting = false};
    EXPECT_EQ(formatByteCount(0, numeric), QStringLiteral("0 bytes"));
    EXPECT_EQ(formatByteCount(1, numeric), QStringLiteral("1 byte"));
    EXPECT_EQ(formatByteCount(1500000, numeric), QStringLiteral("1.5 MB"));
}

TEST(ByteCountFormatter, MemoryStyleCountsInUnitsOf1024)
{
    struct Case {
        qint64 bytes;
        const char* text;
    };
    // 1536 is one and a half units and rounds to 2 KB. 1048575 is one byte short of 1024 KB,
    // rounds up to it and so moves on to "1 MB".
    const Case cases[] = {
        {0, "Zero KB"},    {1000, "1 KB"},        {1024, "1 KB"},         {1536, "2 KB"},
        {1048575, "1 MB"}, {536870912, "512 MB"}, {9985000000, "9.3 GB"}, {17179869184, "16 GB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatByteCount(c.bytes, {.style = ByteCountStyle::memory}), QString::fromLatin1(c.text)) << c.bytes;
}
