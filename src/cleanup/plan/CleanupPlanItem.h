#pragma once

#include "cleanup/plan/CleanupPlanSafetyState.h"
#include "storage/FileInventoryRecord.h"

namespace corvane {

// One row of the cleanup plan: the found item and the verdict of its latest safety check.
// Identified by the record's id, so a row keeps its identity while its verdict changes.
struct CleanupPlanItem {
    FileInventoryRecord record;
    CleanupPlanSafetyState safety = CleanupPlanSafetyState::checking();

    const QString& id() const { return record.id; }

    bool operator==(const CleanupPlanItem&) const = default;
};

} // namespace corvane
