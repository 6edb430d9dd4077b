#pragma once

#include "cleanup/recovery/RecoveryStates.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// One file or folder of a verified cleanup: where it came from and what became of it.
struct RecoveryVaultItemRecord {
    QUuid id;
    QUuid transactionIdentifier;
    QString inventoryRecordIdentifier;
    QUuid originalAuthorizedRootIdentifier;
    QString originalRelativePath;
    std::optional<QString> vaultRelativePath;
    std::optional<QString> originalVolumeIdentifier;
    std::optional<QString> originalFileResourceIdentifier;
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    std::optional<QDateTime> removalDate;
    std::optional<QDateTime> expirationDate;
    std::optional<QByteArray> checksum;
    RecoveryVaultItemState restorationState = RecoveryVaultItemState::planned;
    std::optional<QString> statusMessage;

    bool operator==(const RecoveryVaultItemRecord&) const = default;
};

} // namespace corvane
