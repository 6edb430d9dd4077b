/*
 * Builds the findings, junk items, trash finds and reports that the smart scan tests feed to a
 * view model, so that a test spells out only the values it checks. Small builders supply larger
 * ones: findings go into reportWith, junk items into junkResultOf, and a caller adds the junk,
 * trash finds or leftovers to the report afterwards. Reports and junk results share one fixed
 * date. The /home/user paths are plain strings, and no file is made for them.
 */
#pragma once

#include "support/TemporaryDirectory.h"
#include "tools/smartscan/SmartScanReport.h"
#include "tools/smartscan/SmartScanViewModel.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane::smartscan_fixtures {

// Given in UTC so that it names the same instant whatever the time zone of the machine running the
// tests.
inline const QDateTime reportDate = QDateTime(QDate(2025, 6, 1), QTime(9, 30), Qt::UTC);

// A view model's surroundings inside a temporary folder: the home folder "home", the system's
// folders under "system", a disk-work turn of the test's own and a fixed clock.
inline SmartScanViewModel::Environment temporaryEnvironment(const test::TemporaryDirectory& dir,
                                                            DiskWorkCoordinator& diskWork, const QDateTime& now)
{
    SmartScanViewModel::Environment environment;
    // Just the address is stored, so the coordinator must outlive the environment and any view
    // model built from it.
    environment.diskWork = &diskWork;
    environment.paths = AppPaths(AppPaths::Locations{dir.filePath(QStringLiteral("home")),
                                                     dir.filePath(QStringLiteral("data")),
                                                     dir.filePath(QStringLiteral("cache")),
                                                     {},
                                                     dir.filePath(QStringLiteral("tmp"))});
    environment.system = SystemLocations::underRoot(dir.filePath(QStringLiteral("system")));
    // Captures a copy, because the clock is called long after the reference parameter's own call
    // has ended.
    environment.now = [now] { return now; };
    return environment;
}

// The defaults give a low-risk finding that opens no tool, the kind a new review ticks by itself.
// Pass a higher risk or a route to get one that starts unticked.
inline ScanFinding finding(const QString& ruleIdentifier, qint64 bytes, CleanupRisk risk = CleanupRisk::low,
                           std::optional<AppRoute> opens = std::nullopt)
{
    ScanFinding made;
    made.name = ruleIdentifier;
    made.category = QStringLiteral("System Junk");
    made.bytes = bytes;
    made.itemCount = 1;
    made.risk = risk;
    made.ruleIdentifier = ruleIdentifier;
    made.opens = opens;
    return made;
}

// The same in the folder (category) given.
inline ScanFinding findingIn(const QString& category, const QString& ruleIdentifier, qint64 bytes,
                             CleanupRisk risk = CleanupRisk::low, std::optional<AppRoute> opens = std::nullopt)
{
    ScanFinding made = finding(ruleIdentifier, bytes, risk, opens);
    made.category = category;
    return made;
}

// The group is used twice, as the folder in the path and as the group identifier: id "log" in
// group "Group" lies at /home/user/Library/Caches/Group/log, whatever its category.
inline JunkCleanupItem junkItem(const QString& id, JunkCleanupCategory category, qint64 bytes, const QString& group)
{
    JunkCleanupItem item;
    item.id = id;
    item.url = QStringLiteral("/home/user/Library/Caches/") + group + QLatin1Char('/') + id;
    item.category = category;
    item.displayName = id;
    item.displayPath = item.url;
    // Both sizes are equal, so a test's expected bytes hold whichever of the two a total is made
    // from.
    item.logicalSize = bytes;
    item.allocatedSize = bytes;
    item.groupIdentifier = group;
    return item;
}

// A junk result of the items, each category holding its items in the given order.
inline JunkCleanupScanResult junkResultOf(const QList<JunkCleanupItem>& items)
{
    // The outer loop follows allJunkCleanupCategories, so categories come out in that order even
    // when the items arrive mixed.
    QList<JunkCleanupCategoryResult> categories;
    for (JunkCleanupCategory category : allJunkCleanupCategories) {
        QList<JunkCleanupItem> inCategory;
        for (const JunkCleanupItem& item : items) {
            if (item.category == category)
                inCategory.append(item);
        }
        // A category without items is left out rather than added empty.
        if (!inCategory.isEmpty())
            categories.append(JunkCleanupCategoryResult(category, inCategory));
    }
    return JunkCleanupScanResult(categories, items.size(), 0, reportDate);
}

// A junk clean's receipt that deletes every item it is given.
inline JunkCleanupReceipt deletingEvery(const QList<JunkCleanupItem>& items)
{
    // Reports each item's allocated size as its freed bytes and touches no file. An empty list
    // gives a receipt without outcomes.
    JunkCleanupReceipt receipt;
    for (const JunkCleanupItem& item : items)
        receipt.outcomes.append(
            JunkCleanupOutcome{item.id, JunkCleanupOutcomeDisposition::deleted, item.allocatedSize, {}});
    return receipt;
}

// The rule identifier ties the find to the finding of the same rule in a report. The id doubles as
// a relative path, so "a/build" becomes /home/user/a/build.
inline TrashFind trashFind(const QString& id, const QString& ruleIdentifier, qint64 bytes)
{
    TrashFind find;
    find.id = id;
    find.url = QStringLiteral("/home/user/") + id;
    find.group = TrashFindGroup::projectBuild;
    find.ruleIdentifier = ruleIdentifier;
    find.bytes = bytes;
    find.isFolder = true;
    return find;
}

inline OwnedApplicationItem ownedItem(const QString& candidateId, qint64 allocatedSize)
{
    OwnedApplicationItem item;
    item.candidate.id = candidateId;
    item.candidate.url = QStringLiteral("/home/user/Library/Application Support/") + candidateId;
    item.candidate.logicalSize = allocatedSize;
    item.candidate.allocatedSize = allocatedSize;
    item.category = ApplicationDataCategory::applicationSupport;
    // Names the same category as the item itself; change both together.
    item.evidence = ApplicationOwnershipEvidence::exactBundleIdentifier(ApplicationDataCategory::applicationSupport);
    item.exclusivity = ApplicationExclusivityLevel::exclusive;
    return item;
}

// Fills in the cleanup and performance modules and the date. Junk, trash finds and leftovers keep
// their defaults until the caller sets them.
inline SmartScanReport reportWith(QList<ScanFinding> findings)
{
    SmartScanReport report;
    report.cleanup =
        SmartScanModuleResult<CleanupScanResult>::completed({ScanResult{std::move(findings), reportDate}, {}});
    report.performance = SmartScanModuleResult<PerformanceAssessment>::unavailable(
        QStringLiteral("Open Performance separately for sustained system observations."));
    report.generatedAt = reportDate;
    return report;
}

} // namespace corvane::smartscan_fixtures
