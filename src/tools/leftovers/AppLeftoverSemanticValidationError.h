/*
 * Pairs the reason a removal was stopped with the bundle identifier of the owner concerned, and
 * description() makes a sentence of the two.
 */
#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// Why a reviewed finding may no longer be removed; checked just before anything moves.
class AppLeftoverSemanticValidationError final : public AppError {
public:
    // The first means the owner is in use again, the second that the finding no longer meets the
    // policy it was reviewed under.
    enum class Case { ownerBecameActive, findingNoLongerSelectable };

    AppLeftoverSemanticValidationError(Case errorCase, QString bundleIdentifier)
        : case_(errorCase)
        , bundleIdentifier_(std::move(bundleIdentifier))
    {
    }

    Case errorCase() const { return case_; }
    const QString& bundleIdentifier() const { return bundleIdentifier_; }
    QString description() const override;

    // The same reason for another owner is a different error.
    bool operator==(const AppLeftoverSemanticValidationError& other) const
    {
        return case_ == other.case_ && bundleIdentifier_ == other.bundleIdentifier_;
    }

private:
    Case case_;
    QString bundleIdentifier_;
};

} // namespace corvane
