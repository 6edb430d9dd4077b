/*
 * Pins the total order that compareUpdateVersions gives to version texts. Each pair is compared in
 * both directions, so a comparison that is right one way and not antisymmetric still fails.
 */
#include "selfupdate/UpdateVersion.h"

#include <QString>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(UpdateVersion, OrdersVersions)
{
    // Parts compare as numbers, so 1.9 comes before 1.10, and twenty nines exceed any 64-bit
    // integer yet must still order. A letter suffix ranks below the bare version: 2.0b1 is older
    // than 2.0.
    const struct {
        const char* older;
        const char* newer;
    } ordered[] = {
        {"1.0", "1.1"},      {"1.9", "1.10"},
        {"1.2", "1.2.1"},    {"0.9.9", "1"},
        {"2.0b1", "2.0"},    {"2.0a2", "2.0b1"},
        {"2.0b2", "2.0b10"}, {"2.0b5", "2.0.1"},
        {"1.0.0b", "1"},     {"99999999999999999999", "100000000000000000000"},
        {"1", "01.1"},       {"", "0.1"},
    };
    for (const auto& c : ordered) {
        SCOPED_TRACE(std::string(c.older) + " < " + c.newer);
        EXPECT_LT(compareUpdateVersions(QString::fromLatin1(c.older), QString::fromLatin1(c.newer)), 0);
        EXPECT_GT(compareUpdateVersions(QString::fromLatin1(c.newer), QString::fromLatin1(c.older)), 0);
    }
}

TEST(UpdateVersion, EqualVersions)
{
    // Trailing zero parts, leading zeros, letter case and the choice of dash or dot make no
    // difference.
    const struct {
        const char* left;
        const char* right;
    } equal[] = {
        {"1.2", "1.2"},     {"1.2", "1.2.0"}, {"1.2.0.0", "1.2"}, {"1.02", "1.2"},
        {"2.0B1", "2.0b1"}, {"1-2", "1.2"},   {"", ""},           {"0", ""},
    };
    for (const auto& c : equal) {
        SCOPED_TRACE(std::string(c.left) + " = " + c.right);
        EXPECT_EQ(compareUpdateVersions(QString::fromLatin1(c.left), QString::fromLatin1(c.right)), 0);
        EXPECT_EQ(compareUpdateVersions(QString::fromLatin1(c.right), QString::fromLatin1(c.left)), 0);
    }
}

} // namespace
