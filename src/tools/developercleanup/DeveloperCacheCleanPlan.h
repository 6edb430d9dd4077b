#pragma once

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "tools/scanning/DeveloperCleanupBreakdown.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

struct AuthorizedScanRoot;

// How the developer step of a Smart Scan clean splits the ticked developer rules between its
// two roads: the three categories removed as whole folders (only when the active root is the
// home folder's) and the verified cleanup of every other rule.
struct DeveloperCacheCleanPlan {
    // What the folder cleanup keeps: Smart Scan's clean adds the always-kept places to the
    // pinned ones; the Developer Files page keeps exactly the places it was given, so a
    // place the user ticked there is cleaned.
    enum class KeptPlaces { givenAndAlwaysKept, givenOnly };

    QList<DeveloperCleanupCategory> folderCategories; // in the categories' order
    QSet<QString> keptPrefixes; // by the folder cleanup
    // The recorded breakdowns of the folder categories' rules, concatenated; a rule without
    // any adds none.
    QList<DeveloperCleanupBreakdown> folderBreakdowns;
    QSet<QString> verifiedRules;
    // Left out of the verified plan: the pinned prefixes and the places of the folder
    // categories, so it never holds what the folder cleanup handled.
    QSet<QString> verifiedExcludedPrefixes;

    // The active root when it is the home folder's built-in root.
    static std::optional<AuthorizedScanRoot> homeRoot(const std::optional<AuthorizedScanRoot>& activeRoot);

    static DeveloperCacheCleanPlan make(const QSet<QString>& developerRules,
                                        const QHash<QString, QList<DeveloperCleanupBreakdown>>& breakdowns,
                                        const QSet<QString>& pinnedPrefixes, bool hasHomeRoot,
                                        KeptPlaces kept = KeptPlaces::givenAndAlwaysKept);

    bool operator==(const DeveloperCacheCleanPlan&) const = default;
};

} // namespace corvane
