#pragma once

namespace corvane {

// The maintenance requests the privileged helper serves. Each blocks its worker thread until the
// helper answers or the request's time limit passes (never call one on the GUI thread), returns
// when the helper reports success and throws MaintenanceExecutionError otherwise.
class PrivilegedMaintenanceExecuting {
public:
    virtual ~PrivilegedMaintenanceExecuting() = default;

    virtual void flushDNSCache() const = 0;
    virtual void rebuildSpotlightIndex() const = 0;
    virtual void repairUserPermissions() const = 0;
    virtual void thinLocalSnapshots() const = 0;
    virtual void freeMemory() const = 0;
};

} // namespace corvane
