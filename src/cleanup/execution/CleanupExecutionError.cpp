/*
 * Gives each CleanupExecutionError case the sentence returned by description(); the run code
 * throws the cases and does no wording itself.
 */
#include "cleanup/execution/CleanupExecutionError.h"

namespace corvane {

QString CleanupExecutionError::description() const
{
    switch (case_) {
    case Case::transactionUnavailable:
        return QStringLiteral("The cleanup transaction is unavailable.");
    case Case::receiptUnavailable:
        return QStringLiteral("The cleanup receipt is unavailable.");
    case Case::invalidTransactionState:
        return QStringLiteral("The cleanup transaction is not ready to begin.");
    case Case::itemSetMismatch:
        return QStringLiteral("The cleanup request does not match its stored plan.");
    case Case::unsafeTestLocation:
        return QStringLiteral("This cleanup executor is restricted to temporary test directories.");
    case Case::vaultUnavailable:
        return QStringLiteral("The temporary Recovery Vault is unavailable.");
    // The recorder raises this one when the store refuses a write and at least one moved item does
    // not go back.
    case Case::persistenceFailedAfterMove:
        return QStringLiteral("The cleanup record failed and the moved item could not be returned.");
    }
    // Reached only for a value outside the enumerators; the text is that of itemSetMismatch.
    return QStringLiteral("The cleanup request does not match its stored plan.");
}

} // namespace corvane
