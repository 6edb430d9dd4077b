#include "helper/MaintenanceHelperListener.h"

#include "helper/HelperLogging.h"
#include "helper/MaintenanceConnection.h"
#include "helper/MaintenanceHelperService.h"
#include "platform/foundation/SystemErrorText.h"
#include "platform/ipc/SocketPeer.h"
#include "platform/ipc/UnixSockets.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include <time.h>

namespace corvane {

namespace {

// Out of descriptors or memory: the condition passes as connections end, so wait a moment
// rather than spin on accept.
bool isPassingShortage(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

} // namespace

MaintenanceHelperListener::MaintenanceHelperListener(MaintenanceClientValidator validator, HelperCommandRunning& runner,
                                                     SystemLocations locations, BackgroundItemRemovalHost removalHost)
    : validator_(std::move(validator))
    , runner_(runner)
    , locations_(std::move(locations))
    , removalHost_(std::move(removalHost))
{
}

int MaintenanceHelperListener::run(int listeningSocket)
{
    for (;;) {
        UniqueDescriptor connection;
        const int error = acceptUnixConnection(listeningSocket, &connection);
        if (error == 0) {
            acceptHelperConnection(std::move(connection));
        } else if (error == ECONNABORTED || error == EPROTO) {
            continue;
        } else if (isPassingShortage(error)) {
            qCWarning(lcHelperXpc).noquote() << "Could not take a connection:" << systemErrorText(error);
            const timespec pause{0, 100'000'000};
            ::nanosleep(&pause, nullptr);
        } else {
            return error;
        }
    }
}

void MaintenanceHelperListener::acceptHelperConnection(UniqueDescriptor connection)
{
    // Read first, so the process is held as close to its connect as possible.
    SocketPeer peer;
    const bool peerKnown = readSocketPeer(connection.get(), &peer) == 0;
    const std::optional<FileIdentity> requirement = validator_.clientRequirement();
    if (!requirement) {
        qCCritical(lcHelperXpc) << "Rejected an XPC client: the helper couldn't read its own team";
        return;
    }
    if (!peerKnown || !MaintenanceClientValidator::satisfies(peer, *requirement))
        return;

    // The start time with the process number names the client for the authorization of shared items.
    const MaintenanceClientProcess client{peer.userIdentifier, peer.processIdentifier, peerProcessStartTime(peer)};
    try {
        std::thread([this, socket = std::move(connection), client] {
            MaintenanceHelperService service(client, runner_, locations_, operationLock_, removalHost_);
            serveMaintenanceConnection(socket.get(), service);
        }).detach();
    } catch (const std::system_error& error) {
        qCWarning(lcHelperXpc).noquote() << "Could not serve a connection:" << error.what();
    }
}

} // namespace corvane
