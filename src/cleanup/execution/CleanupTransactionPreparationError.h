#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

// Why the records the user ticked could not be turned into a draft cleanup.
class CleanupTransactionPreparationError final : public AppError {
public:
    enum class Case {
        authorizationUnavailable, // displayName
        preflightFailed, // displayName, reason
        noSelection,
        inconsistentScan,
    };

    static CleanupTransactionPreparationError authorizationUnavailable(QString displayName);
    static CleanupTransactionPreparationError preflightFailed(QString displayName, QString reason);
    static CleanupTransactionPreparationError noSelection();
    static CleanupTransactionPreparationError inconsistentScan();

    Case errorCase() const { return case_; }
    // Empty for the cases that carry no display name or reason.
    const QString& displayName() const { return displayName_; }
    const QString& reason() const { return reason_; }

    QString description() const override;

    bool operator==(const CleanupTransactionPreparationError& other) const;

private:
    CleanupTransactionPreparationError(Case errorCase, QString displayName, QString reason);

    Case case_;
    QString displayName_;
    QString reason_;
};

} // namespace corvane
