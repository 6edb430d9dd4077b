// Times maintenance-helper requests of one user while the examination of another user's peer
// hangs, as it would on an executable whose file system stalls: the listener and the real
// examination (the walk of every descriptor table for the connection's holders) run in this
// process, which stands for the application. Takes a request count; ends with
// "requests=<n> mean_seconds=<s> max_seconds=<s>".
#include "helper/HelperCommandRunner.h"
#include "helper/MaintenanceHelperListener.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"
#include "platform/ipc/MessageFrames.h"
#include "platform/ipc/SocketPeer.h"
#include "platform/ipc/UnixSockets.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>

// Runs the listener on a second thread while the main thread plays every client. One connection is
// parked inside its examination first; then the requests are timed one after another, each on a
// connection of its own. Two promises tie the threads together: one reports that the examination
// hangs, the other lets it go before the listener is stopped.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // A wrong argument count or text that is no number gives 0, which ends in the usage line.
    const int count = argc == 2 ? std::atoi(argv[1]) : 0;
    if (count < 1) {
        std::fprintf(stderr, "usage: %s <requests>\n", argv[0]);
        return 2;
    }
    QTemporaryDir root;
    const QString runtime = root.filePath("run/corvane-maintenance-helper");
    if (!root.isValid() || !QDir().mkpath(runtime) || ::chmod(QFile::encodeName(runtime).constData(), 0700) != 0)
        return 1;

    using namespace corvane;
    // All clients are this one process and would share a user, so the stalled one is given a
    // different identifier.
    constexpr std::uint32_t stalledUser = 5001;
    const MaintenanceClientValidator validator(QCoreApplication::applicationFilePath());
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    std::promise<void> entered;
    std::atomic<bool> first{true};
    MaintenanceListenerSettings settings;
    settings.readPeer = [&](int socket, SocketPeer* peer) {
        const int error = readSocketPeer(socket, peer);
        // The exchange yields true once, so the first peer read successfully becomes 5001 and
        // later ones keep their real user. A failed read does not use up the flag.
        if (error == 0 && first.exchange(false))
            peer->userIdentifier = stalledUser;
        return error;
    };
    settings.examine = [&](const MaintenanceClientConnection& connection,
                           std::chrono::steady_clock::time_point deadline) {
        if (connection.peer->userIdentifier == stalledUser) {
            // A promise can be set only once, so this relies on a single examination with the
            // stalled user.
            entered.set_value();
            released.wait();
        }
        return validator.examine(connection, deadline);
    };
    // Long enough that the stalled one is still pending at the end.
    settings.examinationLimit = std::chrono::hours(1);
    HelperCommandRunner runner(runtime);
    MaintenanceHelperListener listener(validator, runner, SystemLocations::underRoot(root.path()), {},
                                       std::move(settings));
    const QString path = root.filePath("helper.sock");
    UniqueDescriptor listening;
    if (listenOnUnixSocket(path, &listening) != 0)
        return 1;
    // The socket already listens here, so clients can connect before the loop first accepts.
    std::thread loop([&] { listener.run(listening.get()); });

    const QJsonObject version = MaintenanceRequestMessage{MaintenanceRequest::protocolVersion, {}}.toJson();
    UniqueDescriptor stalled;
    connectUnixSocket(path, &stalled);
    sendMessageFrame(stalled.get(), version);
    // Without this wait, requests could be timed before anything hangs.
    entered.get_future().wait();

    double total = 0;
    double longest = 0;
    int answered = 0;
    for (int index = 0; index < count; ++index) {
        const auto start = std::chrono::steady_clock::now();
        UniqueDescriptor socket;
        // A failure ends the timing but still passes through the release and the join below.
        if (connectUnixSocket(path, &socket) != 0 || sendMessageFrame(socket.get(), version) != 0)
            break;
        if (receiveMessageFrame(socket.get()).status != MessageFrameReceipt::Status::message)
            break;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        longest = std::max(longest, seconds);
        ++answered;
    }
    // Released before the stop, so the examination is not left waiting; the thread must be joined
    // before its destructor runs.
    release.set_value();
    listener.stop();
    loop.join();
    // The mean covers answered requests only: 0.006 seconds over 3 gives 0.002.
    std::printf("requests=%d mean_seconds=%.6f max_seconds=%.6f\n", answered, answered > 0 ? total / answered : 0.0,
                longest);
    return answered == count ? 0 : 1;
}
