#pragma once

#include "cleanup/preflight/PreflightCheck.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// The verdict on one inventory record: the checks in kind order, ending at the first failure.
struct CleanupPreflightReport {
    QString recordIdentifier;
    std::optional<QString> ruleIdentifier; // absent when no rule was found
    std::optional<qint64> ruleVersion; // absent together with the identifier
    QDateTime checkedAt;
    QList<PreflightCheck> checks;

    bool operator==(const CleanupPreflightReport&) const = default;

    // At least one check and none failed; an empty report is blocked.
    bool passed() const;
    std::optional<PreflightCheck> firstFailedCheck() const;

    // Keys "recordIdentifier", "ruleIdentifier", "ruleVersion", "checkedAt", "checks"; the
    // two optionals are left out when absent.
    QByteArray toJson() const;
    static std::optional<CleanupPreflightReport> fromJson(const QByteArray& json);
};

} // namespace corvane
