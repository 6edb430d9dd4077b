#pragma once

#include "cleanup/recovery/CleanupReceiptRecord.h"
#include "cleanup/recovery/CleanupTransactionRecord.h"
#include "cleanup/recovery/RecoveryVaultItemRecord.h"

#include <vector>

namespace corvane {

// A finished run: the transaction and receipt as last written, and the items in the store's order.
struct CleanupExecutionResult {
    CleanupTransactionRecord transaction;
    CleanupReceiptRecord receipt;
    std::vector<RecoveryVaultItemRecord> items;

    bool operator==(const CleanupExecutionResult&) const = default;
};

} // namespace corvane
