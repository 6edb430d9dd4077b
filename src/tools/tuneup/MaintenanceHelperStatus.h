#pragma once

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

} // namespace corvane
