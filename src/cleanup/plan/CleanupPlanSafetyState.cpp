/*
 * Maps a safety state to its report and its row text. A report is kept whole in either verdict, so
 * callers can read it back through `report()`, which borrows from the state and is valid only
 * while that state lives unchanged.
 */
#include "cleanup/plan/CleanupPlanSafetyState.h"

namespace corvane {

CleanupPlanSafetyState CleanupPlanSafetyState::fromReport(CleanupPreflightReport report)
{
    if (report.passed())
        return passed(std::move(report));
    return blocked(std::move(report));
}

const CleanupPreflightReport* CleanupPlanSafetyState::report() const
{
    if (const auto* state = std::get_if<Passed>(&value_))
        return &state->report;
    if (const auto* state = std::get_if<Blocked>(&value_))
        return &state->report;
    return nullptr;
}

QString CleanupPlanSafetyState::displayText() const
{
    switch (kind()) {
    case Case::checking:
        return QStringLiteral("Running a fresh safety check\u2026");
    case Case::passed:
        return QStringLiteral("Ready to include in the preview.");
    case Case::blocked:
        // `report()` cannot be null here, because a blocked state carries its report.
        if (const std::optional<PreflightCheck> failed = report()->firstFailedCheck())
            return failed->message;
        return QStringLiteral("This item did not pass preflight.");
    case Case::unavailable:
        return std::get<Unavailable>(value_).message;
    }
    return {};
}

} // namespace corvane
