#pragma once

#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// One report of a running cleanup; the three counts are the receipt's at the time, so they
// always add up to completedItemCount.
struct CleanupExecutionProgress {
    QUuid transactionIdentifier;
    qint64 completedItemCount = 0;
    qint64 totalItemCount = 0;
    // The item handled next; none after the last.
    std::optional<QString> currentItemName;
    qint64 processedItemCount = 0;
    qint64 skippedItemCount = 0;
    qint64 failedItemCount = 0;

    bool operator==(const CleanupExecutionProgress&) const = default;
};

} // namespace corvane
