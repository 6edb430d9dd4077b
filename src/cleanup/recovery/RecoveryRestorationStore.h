#pragma once

#include "cleanup/recovery/RecoveryVaultStore.h"

#include <QDateTime>
#include <QString>

namespace corvane {

// One attempt to put a vaulted item back; kept even when it failed.
struct RestorationAttemptRecord {
    QUuid id;
    QUuid transactionIdentifier;
    QUuid vaultItemIdentifier;
    QDateTime attemptedAt;
    QUuid destinationAuthorizedRootIdentifier;
    QString destinationRelativePath;
    QString outcome;
    QString message;

    bool operator==(const RestorationAttemptRecord&) const = default;
};

// The recovery database with the log of restoration attempts on top. Holders of this type that
// only record cleanups use the RecoveryVaultStore part.
class RecoveryRestorationStore : public RecoveryVaultStore {
public:
    // Throws invalidRestorationAttempt for a blank outcome or an unsafe destination path,
    // itemNotFound when the item is not stored under that transaction.
    virtual void recordRestorationAttempt(const RestorationAttemptRecord& attempt) = 0;
    // Oldest first.
    virtual std::vector<RestorationAttemptRecord> restorationAttempts(const QUuid& vaultItemIdentifier) = 0;
};

} // namespace corvane
