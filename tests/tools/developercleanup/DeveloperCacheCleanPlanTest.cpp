/*
 * Checks how ticked cleanup rules are split into a folder cleanup and a rule-based one, and which
 * path prefixes each must leave alone. The split depends on whether the scanned root is the home
 * folder, a fact passed to make() as a flag and decided separately by homeRoot().
 */
#include "tools/developercleanup/DeveloperCacheCleanPlan.h"

#include "access/AuthorizedScanRoot.h"
#include "access/AuthorizedScanRootBuiltIns.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

const QString derivedData = QStringLiteral("developer.xcode.derived-data.v1");
const QString xcodeCache = QStringLiteral("developer.xcode.cache.v1");
const QString oldLogs = QStringLiteral("general.old-logs.v1");

// Uses the id as display name and as last path part, so equal ids give equal breakdowns and whole
// values can be compared.
DeveloperCleanupBreakdown breakdown(const QString& id)
{
    return DeveloperCleanupBreakdown{id, id, QStringLiteral("Library/Developer/Xcode/DerivedData/") + id, 10, 1,
                                     {}, {}};
}

TEST(DeveloperCacheCleanPlanTest, FolderCategoriesGoToTheFolderCleanupOnlyForTheHomeRoot)
{
    const QSet<QString> pinned{QStringLiteral("Library/Developer/Xcode/DerivedData/Keep")};
    const QHash<QString, QList<DeveloperCleanupBreakdown>> breakdowns{{derivedData, {breakdown(QStringLiteral("a"))}}};

    // Three ticked rules, two of them folder categories: those two become folderCategories, and
    // only the old logs rule stays in verifiedRules.
    const DeveloperCacheCleanPlan home =
        DeveloperCacheCleanPlan::make({derivedData, xcodeCache, oldLogs}, breakdowns, pinned, true);
    EXPECT_EQ(home.folderCategories,
              (QList<DeveloperCleanupCategory>{DeveloperCleanupCategory::xcodeDerivedData,
                                               DeveloperCleanupCategory::xcodeCache}));
    EXPECT_EQ(home.folderBreakdowns, QList<DeveloperCleanupBreakdown>{breakdown(QStringLiteral("a"))})
        << "a ticked folder category without breakdowns adds none";
    EXPECT_EQ(home.verifiedRules, QSet<QString>{oldLogs});
    // Without an explicit KeptPlaces argument, the Maven repository is kept in addition to the
    // pinned prefixes.
    EXPECT_EQ(home.keptPrefixes, (pinned | QSet<QString>{QStringLiteral(".m2/repository")}));
    // The folder cleanup already covers DerivedData, so the rule-based part has to exclude it,
    // along with the pinned prefix.
    EXPECT_TRUE(home.verifiedExcludedPrefixes.contains(QStringLiteral("Library/Developer/Xcode/DerivedData")));
    EXPECT_TRUE(home.verifiedExcludedPrefixes.contains(*pinned.begin()));

    // The Developer Files page keeps only what it gives; a ticked Maven repository is cleaned.
    const DeveloperCacheCleanPlan page = DeveloperCacheCleanPlan::make({derivedData}, breakdowns, pinned, true,
                                                                       DeveloperCacheCleanPlan::KeptPlaces::givenOnly);
    EXPECT_EQ(page.keptPrefixes, pinned);

    // With the flag off, even a folder category such as the Xcode cache goes to verifiedRules, and
    // no folder prefix is excluded because no folder cleanup takes it over.
    const DeveloperCacheCleanPlan elsewhere = DeveloperCacheCleanPlan::make({xcodeCache}, breakdowns, pinned, false);
    EXPECT_TRUE(elsewhere.folderCategories.isEmpty());
    EXPECT_TRUE(elsewhere.folderBreakdowns.isEmpty());
    EXPECT_EQ(elsewhere.verifiedRules, QSet<QString>{xcodeCache});
    EXPECT_EQ(elsewhere.verifiedExcludedPrefixes, pinned) << "only the pinned prefixes are left out";
}

// The root comes back unchanged when it is the built-in home root. Another built-in root, or no
// root at all, gives an empty optional, so callers may pass an optional straight in.
TEST(DeveloperCacheCleanPlanTest, OnlyTheHomeFoldersBuiltInRootIsTheHomeRoot)
{
    const QDateTime added(QDate(2025, 6, 1), QTime(8, 0), Qt::UTC);
    const AuthorizedScanRoot home{homeRootID, QStringLiteral("User Home"), "home", false, added};
    const AuthorizedScanRoot applications{applicationsRootID, QStringLiteral("Applications"), "apps", false, added};
    EXPECT_EQ(DeveloperCacheCleanPlan::homeRoot(home), home);
    EXPECT_FALSE(DeveloperCacheCleanPlan::homeRoot(applications));
    EXPECT_FALSE(DeveloperCacheCleanPlan::homeRoot(std::nullopt));
}

} // namespace
