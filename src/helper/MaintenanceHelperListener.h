#pragma once

#include "helper/MaintenanceClientValidator.h"
#include "helper/PrivilegedLegacyBackgroundItemRemovalService.h"
#include "helper/SystemActGate.h"
#include "platform/foundation/SystemLocations.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace corvane {

class HelperCommandRunning;
class SharedItemAuthorizing;
struct SocketPeer;

// How long the listener waits and how much it takes on. Tests replace the clock, the source of
// peer credentials (to stand for other users) and the examination.
struct MaintenanceListenerSettings {
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using PeerReader = std::function<int(int socket, SocketPeer* peer)>;
    using Examination = std::function<MaintenanceClientVerdict(const MaintenanceClientConnection& connection,
                                                               std::chrono::steady_clock::time_point deadline)>;

    // For a whole request to arrive, from the accept or from the last reply.
    std::chrono::milliseconds requestWait{5000};
    // For the examination of the peer at a request.
    std::chrono::milliseconds examinationLimit{5000};
    int connectionsPerUser = 16;
    int connections = 256;
    // Requests examined or being served at once, each on a thread of its own.
    int requestsPerUser = 2;
    int requests = 32;
    // How often each user may have each system-wide act done (freeing memory, the DNS flush, the
    // locate rebuild, snapshot thinning), and the permission repair: more than a person asks for,
    // few enough that repeating one cannot wear on everyone's computer or keep other users'
    // requests from their turn.
    int systemActsPerMinute = 3;
    // Approves each system-wide act for its client; none refuses them all.
    const SharedItemAuthorizing* systemActAuthority = nullptr;

    Clock clock; // the steady clock when empty
    PeerReader readPeer; // readSocketPeer when empty
    Examination examine; // the validator's when empty
};

// Takes the helper's connections on one thread that never waits on anything but its sockets: it
// accepts, counts each user's connections against a cap, gathers each request as its bytes
// arrive, and closes a connection whose request does not arrive in time. A whole request goes to
// a thread of its own (a few per user, a bounded number in all), which examines the peer and then
// serves the request with a service object of its own; an examination that overruns its limit
// gets its connection closed while the listener goes on. The operation lock every request shares
// and the gate of system-wide acts live here. Refusals are logged, a user's repeated ones sparingly.
class MaintenanceHelperListener {
public:
    MaintenanceHelperListener(MaintenanceClientValidator validator, HelperCommandRunning& runner,
                              SystemLocations locations, BackgroundItemRemovalHost removalHost = {},
                              MaintenanceListenerSettings settings = {});
    ~MaintenanceHelperListener();
    MaintenanceHelperListener(const MaintenanceHelperListener&) = delete;
    MaintenanceHelperListener& operator=(const MaintenanceHelperListener&) = delete;

    // Takes connections until the socket fails, then returns the errno that ended it; or until
    // stop(), then ends the connections, waits for the requests in flight and returns 0.
    int run(int listeningSocket);

    // Any thread.
    void stop();
    // Any thread: looks at the deadlines again now, for a clock moved by hand.
    void checkDeadlines();

private:
    struct Loop;

    MaintenanceClientValidator validator_;
    HelperCommandRunning& runner_;
    SystemLocations locations_;
    BackgroundItemRemovalHost removalHost_;
    MaintenanceListenerSettings settings_;
    std::mutex operationLock_;
    SystemActGate systemActs_;
    std::unique_ptr<Loop> loop_;
};

} // namespace corvane
