#pragma once

#include "platform/foundation/SystemLocations.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"
#include "tools/maintenance/PrivilegedMaintenanceExecuting.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace corvane {

// The application's client of the maintenance helper: every request on a connection of its own,
// to the socket the system's socket unit listens at. It does not look at the helper's status;
// callers send requests only while it is `enabled`.
class PrivilegedMaintenanceExecutionService final : public PrivilegedMaintenanceExecuting {
public:
    explicit PrivilegedMaintenanceExecutionService(const SystemLocations& locations = SystemLocations::production());

    void flushDNSCache() const override;
    void rebuildSpotlightIndex() const override;
    // Nothing in the application asks for it; it waits out the helper's own long budget.
    void repairUserPermissions() const override;
    void thinLocalSnapshots() const override;
    void freeMemory() const override;

    // Connects, checks the helper's protocol version, sends the one request with its payload and
    // waits for its answer at most `limitSeconds` after the version request went out; the
    // connection is closed in every case. Returns the helper's answer, success or failure;
    // throws MaintenanceExecutionError helperConnectionFailed, incompatibleHelper or helperTimedOut
    // when there is none. Blocks the calling worker thread.
    MaintenanceReply execute(MaintenanceRequest request, const std::optional<QByteArray>& payload,
                             double limitSeconds) const;

private:
    // execute without a payload; a failure answer throws commandFailed naming the request.
    void perform(MaintenanceRequest request, double limitSeconds) const;

    QString socketPath_;
};

} // namespace corvane
