#pragma once

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "storage/CleanupRisk.h"
#include "tools/developercleanup/DeveloperCleanupAggregate.h"

#include <QList>
#include <QString>

namespace corvane {

struct ScanFinding;

// One finding per category that holds files, in category order, with the category's own texts
// and its places largest first (equal sizes in name order).
QList<ScanFinding> developerCleanupFindings(const DeveloperCleanupTotals& totals);

// The group a category's finding and its inventory records are filed under ("Xcode", "Logs"...).
QString developerCleanupGroup(DeveloperCleanupCategory category);
QString developerCleanupExplanation(DeveloperCleanupCategory category);
// What removing the category's files may cost; also each of its places' consequence.
QString developerCleanupPossibleEffect(DeveloperCleanupCategory category);
CleanupRisk developerCleanupRisk(DeveloperCleanupCategory category);

} // namespace corvane
