#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace corvane {

// Whether the privileged maintenance helper can take requests; only `enabled` lets the fixes
// that need it run.
enum class MaintenanceHelperStatus {
    notRegistered,
    requiresApproval,
    enabled,
    requiresInstallation,
    notFound,
    unavailable,
};

QString toString(MaintenanceHelperStatus status); // the case name
std::optional<MaintenanceHelperStatus> maintenanceHelperStatusFromString(QStringView text); // exact, case-sensitive

} // namespace corvane
