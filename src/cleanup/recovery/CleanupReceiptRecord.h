#pragma once

#include "platform/foundation/DistributionEdition.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// The totals of one verified cleanup; every byte total counts allocated sizes.
struct CleanupReceiptRecord {
    QUuid transactionIdentifier;
    QUuid scanIdentifier;
    QDateTime startedAt;
    std::optional<QDateTime> completedAt;
    QString applicationVersion;
    DistributionEdition edition = DistributionEdition::direct;
    qint64 selectedBytes = 0;
    qint64 verifiedReclaimedBytes = 0;
    qint64 recoverableBytes = 0;
    qint64 permanentBytes = 0;
    qint64 processedItemCount = 0;
    qint64 skippedItemCount = 0;
    qint64 failedItemCount = 0;
    std::optional<QDateTime> recoveryExpiration;

    bool operator==(const CleanupReceiptRecord&) const = default;

    // The fields an update may not change: the cleanup it belongs to and what was selected.
    bool hasSameIdentity(const CleanupReceiptRecord& other) const;
};

} // namespace corvane
