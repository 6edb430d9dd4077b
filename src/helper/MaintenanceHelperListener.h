#pragma once

#include "helper/MaintenanceClientValidator.h"
#include "helper/PrivilegedLegacyBackgroundItemRemovalService.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UniqueDescriptor.h"

#include <mutex>

namespace corvane {

class HelperCommandRunning;

// Takes the helper's connections. Each one is checked as it arrives; an accepted one gets its
// own service object, with the peer's process and user id, on a thread of its own, so requests on
// different connections run side by side. The operation lock they all share lives here.
class MaintenanceHelperListener {
public:
    MaintenanceHelperListener(MaintenanceClientValidator validator, HelperCommandRunning& runner,
                              SystemLocations locations, BackgroundItemRemovalHost removalHost = {});
    MaintenanceHelperListener(const MaintenanceHelperListener&) = delete;
    MaintenanceHelperListener& operator=(const MaintenanceHelperListener&) = delete;

    // Takes connections for as long as the socket works; then returns the errno that ended it.
    // Connections being served go on after it returns: keep this object for the process's life.
    int run(int listeningSocket);

    // Serves the connection when its peer runs the application's file; otherwise closes it.
    void acceptHelperConnection(UniqueDescriptor connection);

private:
    MaintenanceClientValidator validator_;
    HelperCommandRunning& runner_;
    SystemLocations locations_;
    BackgroundItemRemovalHost removalHost_;
    std::mutex operationLock_;
};

} // namespace corvane
