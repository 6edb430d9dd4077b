/*
 * Runs the profile description reader over two well-formed profiles, one of each tag kind, and
 * over copies that are cut short or patched at fixed byte offsets; the malformed ones have to give
 * no value rather than an empty text.
 */
#include "platform/images/IccProfileDescription.h"

#include "support/ImageFixtures.h"

#include <gtest/gtest.h>

#include <optional>

namespace corvane {
namespace {

TEST(IccProfileDescriptionTest, ReadsBothTagKindsAndRefusesMalformedProfiles)
{
    const QByteArray ascii = test::iccProfileNamed(QStringLiteral("Generic Gray Gamma 2.2 Profile"), false);
    const QByteArray unicode = test::iccProfileNamed(QStringLiteral("Display P3 – Büro"), true);
    QByteArray pointingOutside = ascii;
    pointingOutside[128 + 4 + 4 + 3] = char(0x7F); // the tag's offset now lies past the end
    QByteArray unknownType = ascii;
    // The one tag's data begins at 144: a header of 128 bytes, a tag count of 4 and one table
    // entry of 12. Its first four bytes name the type, and the replacement is as long, so nothing
    // else moves.
    unknownType.replace(128 + 4 + 12, 4, "text");

    struct Case {
        const char* name;
        QByteArray profile;
        std::optional<QString> description;
    };
    // The table is cut at 130 bytes, halfway through the four-byte tag count.
    const Case cases[] = {
        {"version 2 ASCII text", ascii, QStringLiteral("Generic Gray Gamma 2.2 Profile")},
        {"version 4 en-US entry, not the first", unicode, QStringLiteral("Display P3 – Büro")},
        {"cut inside the tag", ascii.first(ascii.size() - 10), std::nullopt},
        {"cut inside the tag table", ascii.first(130), std::nullopt},
        {"offset outside the profile", pointingOutside, std::nullopt},
        {"another tag type", unknownType, std::nullopt},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(iccProfileDescription(example.profile), example.description);
    }
}

} // namespace
} // namespace corvane
