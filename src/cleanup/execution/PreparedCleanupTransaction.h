#pragma once

#include "cleanup/preflight/CleanupPreflightReport.h"
#include "cleanup/recovery/CleanupReceiptRecord.h"
#include "cleanup/recovery/CleanupTransactionRecord.h"
#include "cleanup/recovery/RecoveryVaultItemRecord.h"

#include <vector>

namespace corvane {

// The draft of a verified cleanup, not yet stored: the transaction, its receipt, one planned
// item per selected record (ordered by relative path) and the passing reports of the final
// safety check (in the order the records were handed in).
struct PreparedCleanupTransaction {
    CleanupTransactionRecord transaction;
    CleanupReceiptRecord receipt;
    std::vector<RecoveryVaultItemRecord> items;
    std::vector<CleanupPreflightReport> preflightReports;

    bool operator==(const PreparedCleanupTransaction&) const = default;
};

} // namespace corvane
