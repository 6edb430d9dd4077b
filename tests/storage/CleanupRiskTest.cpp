/*
 * Checks that each cleanup risk converts to its text and back, and hashes like that text under the
 * same seed.
 */
#include "storage/CleanupRisk.h"

#include <QSet>

#include <gtest/gtest.h>

namespace corvane {
namespace {

TEST(CleanupRiskTest, TextIsExactAndHashingFollowsIt)
{
    const std::pair<CleanupRisk, QString> risks[] = {
        {CleanupRisk::low, QStringLiteral("low")},         {CleanupRisk::moderate, QStringLiteral("moderate")},
        {CleanupRisk::high, QStringLiteral("high")},       {CleanupRisk::protected_, QStringLiteral("protected")},
        {CleanupRisk::unknown, QStringLiteral("unknown")},
    };
    QSet<CleanupRisk> all;
    for (const auto& [risk, text] : risks) {
        EXPECT_EQ(toString(risk), text);
        EXPECT_EQ(cleanupRiskFromString(text), risk);
        EXPECT_EQ(qHash(risk, 7), qHash(text, 7)) << text.toStdString();
        all.insert(risk);
    }
    EXPECT_EQ(all.size(), 5);
    // Parsing neither trims nor ignores case, and a text it does not know gives no value rather
    // than CleanupRisk::unknown.
    for (const char* wrong : {"Low", "LOW", " low", "low ", ""})
        EXPECT_EQ(cleanupRiskFromString(QString::fromLatin1(wrong)), std::nullopt) << wrong;
}

} // namespace
} // namespace corvane
