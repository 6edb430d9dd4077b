/*
 * Carries one case from the place where a cleanup run gives up to whoever catches it, with
 * description() supplying the text.
 */
#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

// Why a cleanup service refused or ended a run.
class CleanupExecutionError final : public AppError {
public:
    enum class Case {
        transactionUnavailable,
        receiptUnavailable,
        invalidTransactionState,
        itemSetMismatch,
        unsafeTestLocation,
        vaultUnavailable,
        // Takes the place of the store's own error, because an item is now left away from its
        // original place.
        persistenceFailedAfterMove,
    };

    explicit CleanupExecutionError(Case errorCase)
        : case_(errorCase)
    {
    }

    Case errorCase() const { return case_; }
    QString description() const override;

    bool operator==(const CleanupExecutionError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

} // namespace corvane
