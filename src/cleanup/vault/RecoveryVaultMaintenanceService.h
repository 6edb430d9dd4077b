#pragma once

#include "platform/foundation/DistributionEdition.h"

#include <QDateTime>

#include <functional>
#include <memory>
#include <stop_token>

namespace corvane {

class RecoveryVaultStore;
class RecoveryVaultLocationProvider;
struct RecoveryVaultItemRecord;

// An item without an expiration date never expires; one expiring exactly at `moment` has.
bool isExpired(const RecoveryVaultItemRecord& item, const QDateTime& moment);

struct RecoveryVaultPurgeResult {
    qint64 purgedItemCount = 0;
    qint64 purgedBytes = 0;

    bool operator==(const RecoveryVaultPurgeResult&) const = default;
};

// Deletes the vault copies of finished cleanups whose recovery window has ended and records
// each item as expired, moving its bytes from recoverable to permanent in the receipt.
class RecoveryVaultMaintenanceService {
public:
    RecoveryVaultMaintenanceService(RecoveryVaultStore& store,
                                    const RecoveryVaultLocationProvider& vaultLocationProvider);

    // Stops at the first failure; what was written before stays written. Throws
    // CancellationError when stop is requested before an item.
    RecoveryVaultPurgeResult purgeExpiredItems(const std::function<bool(const RecoveryVaultItemRecord&)>& isItemExpired,
                                               std::stop_token stop = {});

private:
    RecoveryVaultStore& store_;
    const RecoveryVaultLocationProvider& vaultLocationProvider_;
};

// Never fails towards its caller: the next purge retries. Does nothing without a store, or
// with one that keeps no restoration records.
void purgeExpiredRecoveryVaultItems(const std::shared_ptr<RecoveryVaultStore>& store, DistributionEdition edition,
                                    const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace corvane
