/*
 * Gives the sentence that describes a refused or unreadable recovery record, chosen by its case
 * alone.
 */
#include "cleanup/recovery/RecoveryVaultValidationError.h"

namespace corvane {

QString RecoveryVaultValidationError::description() const
{
    // There is no default label, so a compiler that checks switches over enums can point out a
    // newly added case that has no sentence yet.
    switch (case_) {
    case Case::invalidTransaction:
        return QStringLiteral("The cleanup transaction is not valid.");
    case Case::invalidReceipt:
        return QStringLiteral("The cleanup receipt contains inconsistent totals.");
    case Case::invalidRelativePath:
        return QStringLiteral("A Recovery Vault item contains an unsafe relative path.");
    case Case::mismatchedTransaction:
        return QStringLiteral("The Recovery Vault records belong to different transactions.");
    case Case::duplicateItemIdentifier:
        return QStringLiteral("A Recovery Vault item identifier appears more than once.");
    case Case::transactionNotFound:
        return QStringLiteral("The cleanup transaction could not be found.");
    case Case::itemNotFound:
        return QStringLiteral("The Recovery Vault item could not be found.");
    case Case::invalidTransactionTransition:
        return QStringLiteral("The cleanup transaction cannot enter that state.");
    case Case::invalidItemTransition:
        return QStringLiteral("The Recovery Vault item cannot enter that state.");
    case Case::invalidRestorationAttempt:
        return QStringLiteral("The restoration attempt is not valid.");
    // Shares its sentence with the fallback below; code that must tell cases apart should use
    // errorCase(), not the text.
    case Case::invalidStoredRecord:
        return QStringLiteral("A stored Recovery Vault record is invalid.");
    }
    // Reached only when case_ holds a value outside the enumerators; a function returning QString
    // must still return one.
    return QStringLiteral("A stored Recovery Vault record is invalid.");
}

} // namespace corvane
