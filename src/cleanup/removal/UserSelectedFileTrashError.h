/*
 * Carries the cause as a value the removal service can branch on, so a missing file may become an
 * outcome while a path mismatch is rethrown; description() supplies the text.
 */
#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

class UserSelectedFileTrashError final : public AppError {
public:
    enum class Case {
        noSelection,
        authorizationUnavailable,
        pathMismatch,
        unsafeSymbolicLink,
        fileUnavailable,
    };

    explicit UserSelectedFileTrashError(Case errorCase)
        : case_(errorCase)
    {
    }

    Case errorCase() const { return case_; }
    QString description() const override;

    bool operator==(const UserSelectedFileTrashError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

} // namespace corvane
