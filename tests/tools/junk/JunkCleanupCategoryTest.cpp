/*
 * Pins the stored texts, the screen texts, the folding rule and the hash of the junk categories.
 * The tests share no state and mostly walk allJunkCleanupCategories, so a category added to that
 * list is checked without a new test. Values spelled out as literals guard exact wording, while
 * the loops guard rules that hold across the list.
 */
#include "tools/junk/JunkCleanupCategory.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using C = JunkCleanupCategory;

TEST(JunkCleanupCategoryTest, StoredTextIsTheCaseNameAndNothingElseReadsBack)
{
    EXPECT_EQ(junkCleanupCategoryFromString(QStringLiteral("applicationCaches")), C::applicationCaches);
    // Reading is exact: a capital first letter, an inserted space or an empty text gives nullopt,
    // not the nearest match or a default category.
    for (const QString& other : {QStringLiteral("ApplicationCaches"), QStringLiteral("application Caches"), QString()})
        EXPECT_EQ(junkCleanupCategoryFromString(other), std::nullopt) << other.toStdString();

    QSet<QString> seen;
    for (const C category : allJunkCleanupCategories) {
        EXPECT_EQ(junkCleanupCategoryFromString(toString(category)), category) << toString(category).toStdString();
        seen.insert(toString(category));
    }
    // The set drops repeated texts, so 16 here also means that no two categories share one. A new
    // category needs this number raised.
    EXPECT_EQ(seen.size(), 16);
    EXPECT_EQ(allJunkCleanupCategories.front(), C::applicationCaches);
    EXPECT_EQ(allJunkCleanupCategories.back(), C::xcodeCaches);
    EXPECT_EQ(toString(C::xcodeSimulatorRuntimes), QStringLiteral("xcodeSimulatorRuntimes"));
}

TEST(JunkCleanupCategoryTest, TextsOfTheScreens)
{
    EXPECT_EQ(title(C::crashReports), QStringLiteral("Crash Reports & Diagnostics"));
    EXPECT_EQ(subtitle(C::oldLogs), QStringLiteral("Rotated and inactive logs older than 30 days"));
    EXPECT_EQ(systemImage(C::xcodeCaches), QStringLiteral("externaldrive.badge.timemachine"));
    EXPECT_EQ(
        explanation(C::languageFiles),
        QStringLiteral(
            "These localizations are not among your preferred languages. They are reported by application, but "
            "signed app resources remain scan-only because direct removal can invalidate the app\u2019s signature."));
    EXPECT_EQ(possibleEffect(C::systemCaches), QStringLiteral("macOS may rebuild or download the cache again."));

    EXPECT_EQ(possibleEffect(C::oldLogs), possibleEffect(C::systemLogs));
    EXPECT_EQ(possibleEffect(C::oldLogs), possibleEffect(C::crashReports));
    EXPECT_EQ(systemImage(C::developerCaches), QStringLiteral("hammer"));
    EXPECT_EQ(systemImage(C::xcodeDerivedData), QStringLiteral("hammer"));
    for (const C category : allJunkCleanupCategories) {
        SCOPED_TRACE(toString(category).toStdString());
        EXPECT_FALSE(title(category).isEmpty());
        EXPECT_FALSE(subtitle(category).isEmpty());
        EXPECT_FALSE(explanation(category).isEmpty());
        EXPECT_FALSE(possibleEffect(category).isEmpty());
    }
}

TEST(JunkCleanupCategoryTest, OnlyTheCacheAndLogCategoriesFoldTheirItems)
{
    // The expectation rests on the order in which the enum declares its cases: those from
    // brokenLoginItems on are listed in full, those before it are folded. A new case declared on
    // the wrong side changes what is expected here.
    for (const C category : allJunkCleanupCategories)
        EXPECT_EQ(listsEveryItem(category), category >= C::brokenLoginItems) << toString(category).toStdString();
    EXPECT_FALSE(listsEveryItem(C::crashReports));
    EXPECT_TRUE(listsEveryItem(C::brokenLoginItems));
}

TEST(JunkCleanupCategoryTest, HashesLikeItsStoredText)
{
    // Both sides need the same seed, since the seed takes part in the result.
    for (const C category : allJunkCleanupCategories)
        EXPECT_EQ(qHash(category, 7), qHash(toString(category), 7));
    QHash<C, qint64> bytes{{C::trash, 5}};
    bytes[C::trash] += 2;
    EXPECT_EQ(bytes.value(C::trash), 7);
}

} // namespace
} // namespace corvane
