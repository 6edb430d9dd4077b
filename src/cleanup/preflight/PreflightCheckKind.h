#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

// The sixteen preflight checks, in the order they run and are reported. The stored value
// is the case's name.
enum class PreflightCheckKind {
    rule,
    supportedSystem,
    lowRisk,
    recoverability,
    authorization,
    boundary,
    symlinkSafety,
    allowedPath,
    fileAvailability,
    processConflict,
    identity,
    size,
    modification,
    contentType,
    fileExtension,
    minimumAge,
};

const std::array<PreflightCheckKind, 16>& allPreflightCheckKinds();

QString toString(PreflightCheckKind kind);
// Exact, case-sensitive.
std::optional<PreflightCheckKind> preflightCheckKindFromString(QStringView text);
// The title the plan row shows, e.g. "Validated rule".
QString title(PreflightCheckKind kind);

} // namespace corvane
