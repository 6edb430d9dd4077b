#pragma once

#include "cleanup/recovery/CleanupReceiptRecord.h"
#include "cleanup/recovery/CleanupTransactionRecord.h"

#include <QString>

#include <optional>

namespace corvane {

// Why a verified cleanup ended failed, with the records as they were stored when it is known.
struct CleanupExecutionFailure {
    QString message;
    std::optional<CleanupTransactionRecord> transaction;
    std::optional<CleanupReceiptRecord> receipt;

    bool operator==(const CleanupExecutionFailure&) const = default;
};

} // namespace corvane
