/*
 * Checks how per-category totals become the findings shown to the user. Places are added to an
 * aggregate with a size and an optional date, and developerCleanupFindings() turns the totals into
 * ordered findings with texts, risk and sorted breakdowns. Group, risk and identifier follow from
 * the category alone.
 */
#include "tools/developercleanup/DeveloperCleanupFindings.h"

#include "tools/scanning/ScanFinding.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using C = DeveloperCleanupCategory;

// The prefix serves as both identifier and path, so places with the same prefix count as one.
DeveloperCleanupBreakdownDescriptor place(const QString& prefix, const QString& name)
{
    return {prefix, name, prefix};
}

TEST(DeveloperCleanupFindingsTest, OneFindingPerCategoryWithFilesInCategoryOrder)
{
    // Categories are filled in a different order from the one expected back, so the result cannot
    // simply follow insertion.
    DeveloperCleanupTotals totals;
    totals[C::trash].add(place(QStringLiteral(".Trash/a"), QStringLiteral("a")), 5, std::nullopt);
    totals[C::packageDownloadCache].add(place(QStringLiteral(".npm/_cacache"), QStringLiteral("npm")), 7, std::nullopt);
    totals[C::xcodeDerivedData].add(place(QStringLiteral("DD/App-x"), QStringLiteral("App")), 3, std::nullopt);
    // Five categories are present but four findings come out: this one has no items and is
    // skipped. The archives have an item count and no places, so they still yield a finding, with
    // empty breakdowns.
    totals[C::oldLogs] = Aggregate{}; // present with nothing counted
    totals[C::xcodeArchive].itemCount = 2; // files, but no places

    const QList<ScanFinding> findings = developerCleanupFindings(totals);
    ASSERT_EQ(findings.size(), 4);
    EXPECT_EQ(findings.at(0).ruleIdentifier, QStringLiteral("developer.xcode.derived-data.v1"));
    EXPECT_EQ(findings.at(1).name, QStringLiteral("Package Download Caches"));
    EXPECT_EQ(findings.at(1).category, QStringLiteral("Package Managers"));
    EXPECT_EQ(findings.at(2).name, QStringLiteral("Trash"));
    EXPECT_EQ(findings.at(2).risk, CleanupRisk::moderate);
    EXPECT_EQ(findings.at(2).possibleEffect,
              QStringLiteral("Items leave the system Trash and follow your configured Corvane recovery policy."));
    EXPECT_EQ(findings.at(3).category, QStringLiteral("Xcode"));
    EXPECT_TRUE(findings.at(3).breakdowns.isEmpty());
    for (const ScanFinding& finding : findings)
        EXPECT_TRUE(finding.isRecoverable) << finding.name.toStdString();

    // The same category is the same finding in every scan.
    EXPECT_EQ(findings.at(0).id, findingIdentifier(C::xcodeDerivedData));
    // A second call on the same totals must give the same identifier, so a finding can be
    // recognised again from one scan to the next.
    EXPECT_EQ(developerCleanupFindings(totals).at(0).id, findings.at(0).id);
    EXPECT_TRUE(developerCleanupFindings({}).isEmpty());
}

TEST(DeveloperCleanupFindingsTest, PlacesCarryTheConsequenceLargestFirstThenByName)
{
    DeveloperCleanupTotals totals;
    Aggregate& derived = totals[C::xcodeDerivedData];
    const QDateTime older = QDateTime::fromSecsSinceEpoch(1'000, Qt::UTC);
    const QDateTime newer = QDateTime::fromSecsSinceEpoch(2'000, Qt::UTC);
    // Both Pod places have 4 bytes, so the name decides. Numbers inside names compare by value,
    // which puts "Pod 2" before "Pod 10"; a plain character comparison would reverse them.
    derived.add(place(QStringLiteral("d/Pod 10"), QStringLiteral("Pod 10")), 4, newer);
    derived.add(place(QStringLiteral("d/Pod 2"), QStringLiteral("Pod 2")), 4, older);
    // The same place is added twice and must merge into one breakdown: 3 + 3 = 6 bytes and 2
    // items. The older date comes second, so keeping the last date seen would fail; the newest has
    // to win.
    derived.add(place(QStringLiteral("d/Zed"), QStringLiteral("Zed")), 3, newer);
    derived.add(place(QStringLiteral("d/Zed"), QStringLiteral("Zed")), 3, older);

    const ScanFinding finding = developerCleanupFindings(totals).at(0);
    // 4 + 4 + 3 + 3 = 14 bytes from four additions, though only three breakdowns result.
    EXPECT_EQ(finding.bytes, 14);
    EXPECT_EQ(finding.itemCount, 4);
    ASSERT_EQ(finding.breakdowns.size(), 3);
    // Sorting uses the merged size: Zed leads with 6 against 4, although neither of its additions
    // is larger than a Pod's.
    EXPECT_EQ(finding.breakdowns.at(0),
              (DeveloperCleanupBreakdown{QStringLiteral("d/Zed"), QStringLiteral("Zed"), QStringLiteral("d/Zed"), 6, 2,
                                         newer, QStringLiteral("The next build may take longer.")}));
    EXPECT_EQ(finding.breakdowns.at(1).displayName, QStringLiteral("Pod 2"));
    EXPECT_EQ(finding.breakdowns.at(2).displayName, QStringLiteral("Pod 10"));
    for (const auto& breakdown : finding.breakdowns)
        EXPECT_EQ(breakdown.consequence, QStringLiteral("The next build may take longer."));
}

TEST(DeveloperCleanupFindingsTest, ArchivesAreFiledUnderXcode)
{
    // Archives and simulator data share one group, so a group name does not identify a category.
    EXPECT_EQ(developerCleanupGroup(C::xcodeArchive), QStringLiteral("Xcode"));
    EXPECT_EQ(developerCleanupGroup(C::simulatorData), QStringLiteral("Xcode"));
    EXPECT_EQ(developerCleanupGroup(C::knownTemporaryResource), QStringLiteral("Temporary Resources"));
    EXPECT_EQ(developerCleanupRisk(C::deviceBackup), CleanupRisk::moderate);
}

} // namespace
} // namespace corvane
