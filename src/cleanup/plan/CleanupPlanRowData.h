#pragma once

#include <QVariantMap>

namespace corvane {

struct CleanupPlanItem;

// What the plan row view reads of one item, as plain values:
//   id, displayName, relativePath, cleanupRisk, sizeText (file-style byte count),
//   safety ("checking", "passed", "blocked" or "unavailable"), summary (the safety state's
//   sentence), hasReport, and checks: a list of {kind, title, passed, message} in report order.
QVariantMap cleanupPlanRowData(const CleanupPlanItem& item);

} // namespace corvane
