#pragma once

#include "cleanup/preflight/PreflightCheckKind.h"

#include <QString>

#include <optional>

class QJsonValue;

namespace corvane {

class OrderedJsonObject;

// A check that the run did not come to is absent from the report, so there is no third status.
enum class PreflightCheckStatus { passed, failed };

QString toString(PreflightCheckStatus status);
std::optional<PreflightCheckStatus> preflightCheckStatusFromString(QStringView text);

// The outcome of one check, with the sentence that explains it. Identified by its kind.
struct PreflightCheck {
    PreflightCheckKind kind = PreflightCheckKind::rule;
    PreflightCheckStatus status = PreflightCheckStatus::failed;
    QString message;

    bool operator==(const PreflightCheck&) const = default;

    QString id() const { return toString(kind); }

    static PreflightCheck passed(PreflightCheckKind kind, QString message)
    {
        return {kind, PreflightCheckStatus::passed, std::move(message)};
    }
    static PreflightCheck failed(PreflightCheckKind kind, QString message)
    {
        return {kind, PreflightCheckStatus::failed, std::move(message)};
    }

    // Keys "kind", "status", "message".
    OrderedJsonObject toJson() const;
    static std::optional<PreflightCheck> fromJson(const QJsonValue& value);
};

} // namespace corvane
