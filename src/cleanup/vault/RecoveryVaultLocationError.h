/*
 * Carries the reason the vault was refused as a case for callers to branch on, with byte figures
 * that mean something for insufficientCapacity alone.
 */
#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

// Why the Recovery Vault folder cannot be used.
class RecoveryVaultLocationError final : public AppError {
public:
    enum class Case {
        insufficientCapacity,
        invalidRequiredCapacity,
        applicationSupportUnavailable,
        directoryCreationFailed,
        invalidDirectory,
        symbolicLink,
        outsideApplicationOwnedDirectory,
        sourceVaultOverlap,
        capacityUnavailable,
    };

    // Leaves both figures at zero, which suits the cases other than insufficientCapacity.
    explicit RecoveryVaultLocationError(Case errorCase)
        : case_(errorCase)
    {
    }
    static RecoveryVaultLocationError insufficientCapacity(qint64 required, qint64 available);

    Case errorCase() const { return case_; }
    qint64 required() const { return required_; }
    qint64 available() const { return available_; }
    QString description() const override;

    // Figures are compared for every case. Outside insufficientCapacity they are zero on both
    // sides, so the case alone decides.
    bool operator==(const RecoveryVaultLocationError& other) const
    {
        return case_ == other.case_ && required_ == other.required_ && available_ == other.available_;
    }

private:
    Case case_;
    qint64 required_ = 0;
    qint64 available_ = 0;
};

} // namespace corvane
