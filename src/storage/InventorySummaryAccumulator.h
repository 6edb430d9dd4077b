#pragma once

#include "storage/InventoryCategorySummary.h"

#include <QHash>
#include <QList>
#include <QString>

namespace corvane {

// Turns a session's records, one at a time, into per-category totals.
class InventorySummaryAccumulator {
public:
    struct Value {
        qint64 bytes = 0;
        qint64 count = 0;
        qint64 cleanupBytes = 0;
    };

    // Every record counts in itemCount; a negative size adds nothing to the byte sums, which
    // stop at the largest qint64.
    void add(const QString& category, qint64 allocatedSize, bool isCleanupCandidate);

    // Largest allocatedBytes first, equal sizes by category in the standard name order.
    QList<InventoryCategorySummary> summaries() const;

private:
    QHash<QString, Value> values_;
};

} // namespace corvane
