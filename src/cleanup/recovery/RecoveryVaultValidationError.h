#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

// A recovery record that breaks the rules of what may be stored, or a stored row that cannot be read.
class RecoveryVaultValidationError final : public AppError {
public:
    enum class Case {
        invalidTransaction,
        invalidReceipt,
        invalidRelativePath,
        mismatchedTransaction,
        duplicateItemIdentifier,
        transactionNotFound,
        itemNotFound,
        invalidTransactionTransition,
        invalidItemTransition,
        invalidRestorationAttempt,
        invalidStoredRecord,
    };

    explicit RecoveryVaultValidationError(Case errorCase)
        : case_(errorCase)
    {
    }

    Case errorCase() const { return case_; }
    QString description() const override;

    bool operator==(const RecoveryVaultValidationError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

} // namespace corvane
