#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

// Why background items were not sent to, or not understood from, the maintenance helper.
class BackgroundItemRemovalError final : public AppError {
public:
    enum class Case { noSelection, helperNotEnabled, invalidResponse };

    explicit BackgroundItemRemovalError(Case errorCase)
        : case_(errorCase)
    {
    }

    Case errorCase() const { return case_; }
    QString description() const override;

    bool operator==(const BackgroundItemRemovalError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

} // namespace corvane
