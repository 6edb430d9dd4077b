/*
 * Carries the reason a rule or rule set is refused, as a case to branch on and a sentence to show.
 * The repeated identifier travels with the duplicate case, through its own factory.
 */
#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

// Why a rule, or a set of rules, may not be used.
class CleanupRuleValidationError final : public AppError {
public:
    enum class Case {
        duplicateIdentifier,
        missingIdentifier,
        invalidVersion,
        missingAllowedRoot,
        emptyExplanation,
        invalidMinimumAge,
        invalidAllowedFileExtension,
        unsignedRemoteRule,
        expiredRemoteRule,
        unverifiedRemoteRule,
    };

    // Leaves the identifier empty, so a duplicate should be built with the factory below or its
    // sentence names nothing.
    explicit CleanupRuleValidationError(Case errorCase)
        : case_(errorCase)
    {
    }
    static CleanupRuleValidationError duplicateIdentifier(QString identifier)
    {
        CleanupRuleValidationError error(Case::duplicateIdentifier);
        error.identifier_ = std::move(identifier);
        return error;
    }

    Case errorCase() const { return case_; }
    const QString& identifier() const { return identifier_; } // duplicateIdentifier only
    QString description() const override;

    // The identifier counts for duplicates only: two of them naming "a" and "b" differ, while two
    // missingIdentifier errors are equal.
    bool operator==(const CleanupRuleValidationError& other) const
    {
        return case_ == other.case_ && (case_ != Case::duplicateIdentifier || identifier_ == other.identifier_);
    }

private:
    Case case_;
    QString identifier_;
};

} // namespace corvane
