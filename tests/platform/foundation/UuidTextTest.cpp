/*
 * Checks that uuidText writes a UUID in upper case with hyphens and no braces, and that
 * uuidFromText reads that form back and refuses near misses of it.
 */
#include "platform/foundation/UuidText.h"

#include <QUuid>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(UuidText, UpperCaseWithHyphensAndReadBack)
{
    struct Case {
        const char* given;
        const char* text;
    };
    const Case cases[] = {
        {"{00000000-0000-0000-0000-000000000000}", "00000000-0000-0000-0000-000000000000"},
        {"{0123abcd-ef01-4567-89ab-cdef01234567}", "0123ABCD-EF01-4567-89AB-CDEF01234567"},
        {"{ffffffff-ffff-ffff-ffff-ffffffffffff}", "FFFFFFFF-FFFF-FFFF-FFFF-FFFFFFFFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        const QUuid uuid = QUuid::fromString(QLatin1StringView(c.given));
        EXPECT_EQ(uuidText(uuid), QLatin1StringView(c.text));
        EXPECT_EQ(uuidFromText(uuidText(uuid)), uuid);
    }
    // Random UUIDs are compared with Qt's own text in upper case, which covers digit mixes that
    // the fixed cases lack.
    for (int round = 0; round < 64; ++round) {
        const QUuid uuid = QUuid::createUuid();
        EXPECT_EQ(uuidText(uuid), uuid.toString(QUuid::WithoutBraces).toUpper());
    }
}

TEST(UuidText, OnlyTheCanonicalFormReadsBack)
{
    // In turn: empty, one digit short, a plus for the first hyphen, braces around too few digits,
    // and a G as the last digit.
    for (const char* text : {"", "0123ABCD-EF01-4567-89AB-CDEF0123456", "0123ABCD+EF01-4567-89AB-CDEF01234567",
                             "{0123ABCD-EF01-4567-89AB-CDEF0123456}", "0123ABCD-EF01-4567-89AB-CDEF0123456G"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(uuidFromText(QString::fromLatin1(text)));
    }
}

} // namespace
} // namespace corvane
