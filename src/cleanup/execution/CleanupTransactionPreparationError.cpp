/*
 * Builds the errors that refuse a draft cleanup and words each one as an English sentence. Callers
 * go through the named factories, since the constructor is private, and each factory fills just
 * the texts its case's sentence uses, so description() reads them without checking.
 */
#include "cleanup/execution/CleanupTransactionPreparationError.h"

namespace corvane {

CleanupTransactionPreparationError::CleanupTransactionPreparationError(Case errorCase, QString displayName,
                                                                       QString reason)
    : case_(errorCase)
    , displayName_(std::move(displayName))
    , reason_(std::move(reason))
{
}

CleanupTransactionPreparationError CleanupTransactionPreparationError::authorizationUnavailable(QString displayName)
{
    return {Case::authorizationUnavailable, std::move(displayName), {}};
}

CleanupTransactionPreparationError CleanupTransactionPreparationError::preflightFailed(QString displayName,
                                                                                       QString reason)
{
    return {Case::preflightFailed, std::move(displayName), std::move(reason)};
}

CleanupTransactionPreparationError CleanupTransactionPreparationError::noSelection()
{
    return {Case::noSelection, {}, {}};
}

CleanupTransactionPreparationError CleanupTransactionPreparationError::inconsistentScan()
{
    return {Case::inconsistentScan, {}, {}};
}

QString CleanupTransactionPreparationError::description() const
{
    switch (case_) {
    case Case::authorizationUnavailable:
        return QStringLiteral("The saved folder authorization for ") + displayName_
            + QStringLiteral(" is unavailable.");
    case Case::preflightFailed:
        // The first part ends in a space because the reason follows as a sentence of its own; an
        // empty reason leaves that space at the end.
        return displayName_ + QStringLiteral(" no longer passes the final safety check. ") + reason_;
    case Case::noSelection:
        return QStringLiteral("Select at least one eligible item before reviewing the confirmation.");
    case Case::inconsistentScan:
        return QStringLiteral("The selected items do not belong to the latest inventory.");
    }
    // Reached only when case_ holds none of the enumerators. The switch has no default, which lets
    // a compiler warn when a new case lacks its sentence.
    return QStringLiteral("The selected items do not belong to the latest inventory.");
}

bool CleanupTransactionPreparationError::operator==(const CleanupTransactionPreparationError& other) const
{
    // The texts count too, so preflightFailed for two differently named items compares unequal.
    return case_ == other.case_ && displayName_ == other.displayName_ && reason_ == other.reason_;
}

} // namespace corvane
