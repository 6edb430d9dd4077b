#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

// Why the execution coordinator refused an action or a staged request.
class CleanupExecutionCoordinatorError final : public AppError {
public:
    enum class Case {
        invalidState,
        itemSetMismatch,
        unsafeTestLocation,
    };

    explicit CleanupExecutionCoordinatorError(Case errorCase)
        : case_(errorCase)
    {
    }

    Case errorCase() const { return case_; }
    QString description() const override;

    bool operator==(const CleanupExecutionCoordinatorError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

} // namespace corvane
