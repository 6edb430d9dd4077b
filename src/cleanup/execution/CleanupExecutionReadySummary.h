#pragma once

#include <QDateTime>
#include <QUuid>

#include <optional>

namespace corvane {

// What the confirmation step shows of a staged cleanup.
struct CleanupExecutionReadySummary {
    QUuid transactionIdentifier;
    qint64 itemCount = 0;
    qint64 selectedBytes = 0;
    std::optional<QDateTime> recoveryExpiration;

    bool operator==(const CleanupExecutionReadySummary&) const = default;
};

} // namespace corvane
