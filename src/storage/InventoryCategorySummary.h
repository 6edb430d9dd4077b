#pragma once

#include "storage/InventoryTextComparison.h"

#include <QString>

namespace corvane {

// The totals of one category of one scan.
struct InventoryCategorySummary {
    QString category;
    qint64 allocatedBytes = 0;
    qint64 itemCount = 0;
    qint64 cleanupCandidateBytes = 0; // the part of allocatedBytes that cleanup candidates hold

    bool operator==(const InventoryCategorySummary& other) const
    {
        return canonicallyEqual(category, other.category) && allocatedBytes == other.allocatedBytes
            && itemCount == other.itemCount && cleanupCandidateBytes == other.cleanupCandidateBytes;
    }
};

} // namespace corvane
