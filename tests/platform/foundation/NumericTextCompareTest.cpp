#include "platform/foundation/NumericTextCompare.h"

#include <QString>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(NumericTextCompare, DigitRunsGoByValueAndEverythingElseByCodeUnit)
{
    const struct {
        const char16_t* left;
        const char16_t* right;
        int expected;
    } cases[] = {
        {u"b2", u"b10", -1},
        {u"007", u"7", 0},
        {u"99999999999999999999", u"100000000000000000000", -1}, // past 64 bits
        {u"2a", u"2", 1}, // the longer text after an equal start
        {u"", u"", 0},
        {u"", u"0", -1},
        {u"B1", u"a1", -1}, // case is a code unit like any other
        {u"1-2", u"1.2", -1},
        {u"\u0663", u"4", 1}, // digits of other scripts are plain characters
    };
    for (const auto& c : cases) {
        const QString left = QString::fromUtf16(c.left);
        const QString right = QString::fromUtf16(c.right);
        EXPECT_EQ(numericTextCompare(left, right), c.expected) << left.toStdString() << " vs " << right.toStdString();
        EXPECT_EQ(numericTextCompare(right, left), -c.expected) << right.toStdString() << " vs " << left.toStdString();
    }
}

} // namespace
} // namespace corvane
