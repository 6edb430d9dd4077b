#pragma once

#include "tools/maintenance/MaintenanceHelperStatus.h"

namespace corvane {

// The one place every screen with a helper action asks about the maintenance helper and turns
// it on. Turning it on: registerHelper, then currentStatus, then openApprovalSettings when that
// reads `requiresApproval`.
class PrivilegedMaintenanceHelperManaging {
public:
    virtual ~PrivilegedMaintenanceHelperManaging() = default;

    // Asks the system afresh; never fails.
    virtual MaintenanceHelperStatus currentStatus() const = 0;
    // Throws the system's error unchanged when registering fails.
    virtual void registerHelper() const = 0;
    virtual void openApprovalSettings() const = 0;
};

} // namespace corvane
