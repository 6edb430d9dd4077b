#pragma once

#include "storage/InventoryScanStatus.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// One scan of one authorized folder. Completing it sets status, completedAt and both counts
// together.
struct InventoryScanSession {
    QUuid id;
    QUuid authorizedRootIdentifier;
    QString rootDisplayName; // as the root was named when the scan began
    QDateTime startedAt;
    std::optional<QDateTime> completedAt; // absent while the scan runs
    InventoryScanStatus status = InventoryScanStatus::scanning;
    qint64 scannedItemCount = 0;
    qint64 inaccessibleItemCount = 0;

    bool operator==(const InventoryScanSession& other) const;

    // Keys in field order, status as its text. An invalid start date throws InventoryCodingError.
    QByteArray toJson() const;
    // Throws InventoryCodingError, also for a status text that is not one of the four.
    static InventoryScanSession fromJson(const QByteArray& payload);
};

} // namespace corvane
