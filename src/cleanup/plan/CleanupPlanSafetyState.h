#pragma once

#include "cleanup/preflight/CleanupPreflightReport.h"

#include <QString>

#include <variant>

namespace corvane {

// The verdict of a plan item's latest safety check. Passed and blocked carry their report so
// the row can list the checks.
class CleanupPlanSafetyState {
public:
    enum class Case { checking, passed, blocked, unavailable };

    static CleanupPlanSafetyState checking() { return CleanupPlanSafetyState(Checking{}); }
    static CleanupPlanSafetyState passed(CleanupPreflightReport report)
    {
        return CleanupPlanSafetyState(Passed{std::move(report)});
    }
    static CleanupPlanSafetyState blocked(CleanupPreflightReport report)
    {
        return CleanupPlanSafetyState(Blocked{std::move(report)});
    }
    // The check did not run; `message` says why.
    static CleanupPlanSafetyState unavailable(QString message)
    {
        return CleanupPlanSafetyState(Unavailable{std::move(message)});
    }
    // Passed when the report has checks and none failed, blocked otherwise.
    static CleanupPlanSafetyState fromReport(CleanupPreflightReport report);

    Case kind() const { return static_cast<Case>(value_.index()); }
    // The report of a passed or blocked state, else null.
    const CleanupPreflightReport* report() const;

    // The sentence shown under the item's row.
    QString displayText() const;

    bool operator==(const CleanupPlanSafetyState&) const = default;

private:
    struct Checking {
        bool operator==(const Checking&) const = default;
    };
    struct Passed {
        CleanupPreflightReport report;
        bool operator==(const Passed&) const = default;
    };
    struct Blocked {
        CleanupPreflightReport report;
        bool operator==(const Blocked&) const = default;
    };
    struct Unavailable {
        QString message;
        bool operator==(const Unavailable&) const = default;
    };
    // Alternatives in the order of Case.
    using Value = std::variant<Checking, Passed, Blocked, Unavailable>;

    explicit CleanupPlanSafetyState(Value value)
        : value_(std::move(value))
    {
    }

    Value value_;
};

} // namespace corvane
