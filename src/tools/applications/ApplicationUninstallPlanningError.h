#pragma once

#include "platform/foundation/AppError.h"

#include <cstdint>

namespace corvane {

// Why a plan cannot be made or an application cannot be inspected for removal.
class ApplicationUninstallPlanningError final : public AppError {
public:
    enum class Case : std::uint8_t {
        systemApplication,
        applicationRunning,
        applicationBundleMissing,
        applicationContainsSymbolicLinks,
        unsafeCandidate,
        noSelection,
    };

    explicit ApplicationUninstallPlanningError(Case errorCase)
        : case_(errorCase)
    {
    }

    Case errorCase() const { return case_; }
    QString description() const override;

    bool operator==(const ApplicationUninstallPlanningError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

} // namespace corvane
