#pragma once

#include "platform/foundation/DistributionEdition.h"

#include <QList>
#include <QString>

#include <stop_token>
#include <vector>

namespace corvane {

struct AuthorizedScanRoot;
struct FileInventoryRecord;
struct InventoryScanSession;
struct PreparedCleanupTransaction;

// Turns the records the user ticked into a draft cleanup after a final safety check of each.
// Writes nothing. Blocking: call it off the GUI thread.
class CleanupTransactionPreparationService {
public:
    virtual ~CleanupTransactionPreparationService() = default;

    // Throws CleanupTransactionPreparationError, CancellationError once `stop` is requested,
    // or the draft validation's RecoveryVaultValidationError.
    virtual PreparedCleanupTransaction prepare(const std::vector<FileInventoryRecord>& records,
                                               const InventoryScanSession& session,
                                               const QList<AuthorizedScanRoot>& roots,
                                               const QString& applicationVersion, DistributionEdition edition,
                                               std::stop_token stop = {}) = 0;
};

} // namespace corvane
