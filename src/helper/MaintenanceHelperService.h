#pragma once

#include "helper/HelperCommandRunner.h"
#include "helper/MaintenanceClientProcess.h"
#include "helper/PrivilegedLegacyBackgroundItemRemovalService.h"
#include "helper/SystemActGate.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>

namespace corvane {

// What one accepted connection is served by: it answers the version at once and runs each
// maintenance request under the process-wide operation lock, which it only ever tries to take,
// within the request's budget. A system-wide act and the repair first pass the gate, and a
// removal its approval, before the lock: no one's wait for an answer or turn holds it. Lives as
// long as its connection; keeps nothing between requests.
class MaintenanceHelperService {
public:
    // `client` is the connection's process and effective user id; `operationLock` and `systemActs`
    // are the ones every connection of the process shares. Without a gate no system-wide act runs,
    // and the repair runs as often as it is asked.
    MaintenanceHelperService(MaintenanceClientProcess client, HelperCommandRunning& runner,
                             const SystemLocations& locations, std::mutex& operationLock,
                             BackgroundItemRemovalHost removalHost = {}, SystemActGate* systemActs = nullptr);

    std::uint32_t clientUserIdentifier() const { return client_.userIdentifier; }

    // Blocks until the request's work is done; never throws.
    MaintenanceReply handle(const MaintenanceRequestMessage& request);

private:
    using Body = std::function<void(HelperDeadline)>;

    // `act` names the request the body is; the gate decides on the acts it limits.
    MaintenanceReply performExclusiveOperation(const QString& name, double budgetSeconds, const Body& body,
                                               MaintenanceRequest act);
    // Runs a tool found at its system path and fails with its status unless it exits 0.
    void runCheckedCommand(QStringView absolutePath, const QStringList& arguments, HelperDeadline deadline);
    void freeMemory();
    MaintenanceReply removeLegacyBackgroundItems(const QByteArray& request);

    MaintenanceClientProcess client_;
    HelperCommandRunning& runner_;
    const SystemLocations& locations_;
    std::mutex& operationLock_;
    SystemActGate* systemActs_;
    BackgroundItemRemovalHost removalHost_;
};

// The reply of a request that finds another operation running.
inline constexpr char16_t maintenanceBusySentence[] = u"Another maintenance operation is already running.";

} // namespace corvane
