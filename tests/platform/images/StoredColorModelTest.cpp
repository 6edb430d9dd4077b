#include "platform/images/StoredColorModel.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// A plug-in may report a format number past the enumeration: it has no colour model, and is
// never taken for a QImage::Format.
TEST(StoredColorModelTest, DecodedFormatsOutsideQtsAreUnknown)
{
    struct Case {
        int format;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {QImage::Format_Mono, QStringLiteral("Gray")},
        {QImage::Format_Grayscale16, QStringLiteral("Gray")},
        {QImage::Format_Indexed8, QStringLiteral("RGB")},
        {QImage::Format_ARGB32, QStringLiteral("RGB")},
        {QImage::Format_Invalid, QStringLiteral("RGB")},
        {QImage::NImageFormats - 1, QStringLiteral("RGB")},
        {QImage::NImageFormats, std::nullopt},
        {1000, std::nullopt},
        {-1, std::nullopt},
        {std::numeric_limits<int>::max(), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colorModelOfDecodedFormat(c.format), c.expected) << c.format;
}

} // namespace
} // namespace corvane
