/*
 * Splits the ticked rules between whole-folder removal and verified cleanup. Every rule starts on
 * the verified side, and make moves a folder category's rule across when the home root is there,
 * then fills in what each side must leave alone. The exclusions come last because they depend on
 * which categories moved.
 */
#include "tools/developercleanup/DeveloperCacheCleanPlan.h"

#include "access/AuthorizedScanRoot.h"
#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/rules/DeveloperQuickScanCatalog.h"
#include "tools/developercleanup/DeveloperFolderCleanupService.h"

namespace corvane {

std::optional<AuthorizedScanRoot> DeveloperCacheCleanPlan::homeRoot(const std::optional<AuthorizedScanRoot>& activeRoot)
{
    if (activeRoot && activeRoot->id == homeRootID)
        return activeRoot;
    return std::nullopt;
}

DeveloperCacheCleanPlan
DeveloperCacheCleanPlan::make(const QSet<QString>& developerRules,
                              const QHash<QString, QList<DeveloperCleanupBreakdown>>& breakdowns,
                              const QSet<QString>& pinnedPrefixes, bool hasHomeRoot, KeptPlaces kept)
{
    DeveloperCacheCleanPlan plan;
    plan.verifiedRules = developerRules;
    plan.verifiedExcludedPrefixes = pinnedPrefixes;
    if (hasHomeRoot) {
        // In the categories' own order, so the breakdowns come in a fixed order.
        for (const DeveloperCleanupCategory category : DeveloperFolderCleanupService::folderCategories()) {
            const QString rule = ruleIdentifier(category);
            if (!developerRules.contains(rule))
                continue;
            plan.folderCategories.append(category);
            plan.folderBreakdowns.append(breakdowns.value(rule));
            // Taking the rule out keeps the two sides apart: with a folder category's rule and one
            // other ticked, only the other stays verified. Without the home root both stay.
            plan.verifiedRules.remove(rule);
        }
    }
    // With no folder category the kept set stays empty, as it applies to the folder cleanup alone.
    if (!plan.folderCategories.isEmpty()) {
        plan.keptPrefixes = pinnedPrefixes;
        if (kept == KeptPlaces::givenAndAlwaysKept)
            plan.keptPrefixes |= DeveloperFolderCleanupService::alwaysKeptPrefixes();
    }
    for (const DeveloperQuickScanCatalog::Location& location : DeveloperQuickScanCatalog::locations()) {
        if (plan.folderCategories.contains(location.category))
            plan.verifiedExcludedPrefixes.insert(location.relativePath);
    }
    return plan;
}

} // namespace corvane
