/*
 * Words each reason the vault folder is refused, and builds the one error that carries figures,
 * the bytes needed and the bytes available.
 */
#include "cleanup/vault/RecoveryVaultLocationError.h"

namespace corvane {

// The only place that sets the two figures. Building this case with the plain constructor would
// leave both at zero and the sentence without meaning.
RecoveryVaultLocationError RecoveryVaultLocationError::insufficientCapacity(qint64 required, qint64 available)
{
    RecoveryVaultLocationError error(Case::insufficientCapacity);
    error.required_ = required;
    error.available_ = available;
    return error;
}

QString RecoveryVaultLocationError::description() const
{
    switch (case_) {
    case Case::insufficientCapacity:
        // Each arg() fills the lowest marker left, so the order of the calls matters: 500 needed
        // and 200 available read "needs 500 bytes, but only 200 bytes are available".
        return QStringLiteral("The Recovery Vault needs %1 bytes, but only %2 bytes are available.")
            .arg(required_)
            .arg(available_);
    case Case::invalidRequiredCapacity:
        return QStringLiteral("The required Recovery Vault capacity is invalid.");
    case Case::applicationSupportUnavailable:
        return QStringLiteral("The application-owned storage location is unavailable.");
    case Case::directoryCreationFailed:
        return QStringLiteral("The Recovery Vault directory could not be created.");
    case Case::invalidDirectory:
        return QStringLiteral("The Recovery Vault location is not a directory.");
    case Case::symbolicLink:
        return QStringLiteral("The Recovery Vault location may not contain a symbolic link.");
    case Case::outsideApplicationOwnedDirectory:
        return QStringLiteral("The Recovery Vault resolved outside Corvane’s application-owned directory.");
    case Case::sourceVaultOverlap:
        return QStringLiteral("The Recovery Vault may not overlap an authorized source folder.");
    case Case::capacityUnavailable:
        return QStringLiteral("Available Recovery Vault capacity could not be verified.");
    }
    // Reached only by a value outside the enumeration, which gets the same sentence as
    // invalidDirectory.
    return QStringLiteral("The Recovery Vault location is not a directory.");
}

} // namespace corvane
