#include "platform/foundation/StrictUtf8.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(StrictUtf8, OnlyWhollyValidBytesHaveText)
{
    EXPECT_EQ(strictUtf8Text("caf\xc3\xa9"), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(strictUtf8Text(QByteArray()), QString());
    // Cut inside "é", a stray continuation byte, an overlong slash.
    EXPECT_EQ(strictUtf8Text("caf\xc3"), std::nullopt);
    EXPECT_EQ(strictUtf8Text("a\x80z"), std::nullopt);
    EXPECT_EQ(strictUtf8Text("\xc0\xaf"), std::nullopt);
}

} // namespace
} // namespace corvane
