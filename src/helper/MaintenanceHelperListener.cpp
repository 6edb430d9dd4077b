/*
 * Runs the helper's socket service as one poll loop plus a thread for each request. The loop
 * accepts sockets and collects request bytes; a whole request takes its connection from reading to
 * waiting to working, where a thread examines the peer, runs the request, sends the reply and
 * posts a result. An eventfd wakes the loop, which joins the thread and reads on or closes. The
 * maps and counters carry no lock because the loop's thread alone touches them; results come back
 * through a locked list.
 */
#include "helper/MaintenanceHelperListener.h"

#include "helper/HelperLogging.h"
#include "helper/MaintenanceHelperService.h"
#include "helper/MaintenanceRequestReader.h"
#include "platform/foundation/SystemErrorText.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"
#include "platform/ipc/MessageFrames.h"
#include "platform/ipc/SocketPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <map>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace corvane {

namespace {

using TimePoint = std::chrono::steady_clock::time_point;

// Out of descriptors or memory: the condition passes as connections end, so accepting pauses a
// moment rather than spin.
bool isPassingShortage(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

// A user's refusals are logged at the first and then at every hundredth while the cap holds.
bool isLoggedRefusal(int count)
{
    return count == 1 || count % 100 == 0;
}

// Looks up without inserting, so asking about a user with nothing open leaves no zero entry
// behind, as operator[] would.
int countOf(const std::map<std::uint32_t, int>& counts, std::uint32_t user)
{
    const auto found = counts.find(user);
    return found == counts.end() ? 0 : found->second;
}

qint64 seconds(std::chrono::milliseconds duration)
{
    return std::chrono::duration_cast<std::chrono::seconds>(duration).count();
}

// Only the loop changes the stage. Sockets are polled in reading alone, so bytes that arrive
// during the other stages stay in the socket until the reply is out.
enum class Stage {
    reading,
    // A whole request waits for a thread.
    waiting,
    // Once the thread has started, only takeFinished ends this stage.
    working,
};

// Who settles an examination's outcome: the thread that finished it, or the listener that gave up on it.
enum class Examination { running, finished, abandoned };

// While a thread works on a connection it reads the socket, peer, start time and request without a
// lock. Until that thread is joined the loop may touch only the deadline and the atomic
// examination, and shut the socket down.
struct Connection {
    // Key in the connections map. It counts up, whereas the kernel hands a descriptor number out
    // again after a close.
    std::uint64_t number = 0;
    UniqueDescriptor socket;
    SocketPeer peer;
    std::optional<std::uint64_t> startTime;
    MaintenanceRequestReader reader{0};
    Stage stage = Stage::reading;
    TimePoint deadline;
    QJsonObject request;
    std::atomic<Examination> examination{Examination::running};
};

// What a thread hands back as its last act. nextDeadline counts only together with keepOpen; the
// thread id is the key under which takeFinished finds the thread to join.
struct Finished {
    std::shared_ptr<Connection> connection;
    bool keepOpen = false;
    TimePoint nextDeadline;
    std::thread::id thread;
};

} // namespace

// Refers to the listener and its settings instead of copying them, so it must not outlive the
// listener.
struct MaintenanceHelperListener::Loop {
    explicit Loop(MaintenanceHelperListener& listener)
        : owner(listener)
        , settings(listener.settings_)
    {
    }

    // Adds 1 to the eventfd, which makes poll return. A poke that comes while the loop is busy is
    // kept for its next poll, and several merge into one wake-up. The result is dropped: a write
    // refused because the counter is full finds the descriptor readable anyway.
    void poke() const
    {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(wake.get(), &one, sizeof one);
    }

    int run(int listeningSocket);

    MaintenanceHelperListener& owner;
    const MaintenanceListenerSettings& settings;
    UniqueDescriptor wake{::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)};
    std::atomic<bool> stopping{false};

private:
    // The listening thread's.
    void admit(UniqueDescriptor socket);
    // 0, or the errno that ends the listening.
    int acceptPending(int listeningSocket);
    void readRequest(const std::shared_ptr<Connection>& connection);
    void dispatch();
    void takeFinished();
    void expire();
    void close(const std::shared_ptr<Connection>& connection);
    void closeAllButWorking();
    // On the request's own thread.
    void serve(const std::shared_ptr<Connection>& connection);
    void post(Finished done);

    // Guards the list below, which request threads fill and the loop empties.
    std::mutex finishedLock;
    std::vector<Finished> finished;

    // Ordered by number and so by time of accept: dispatch offers free threads to the oldest
    // connections first.
    std::map<std::uint64_t, std::shared_ptr<Connection>> connections;
    std::map<std::uint32_t, int> connectionsOfUser;
    std::map<std::uint32_t, int> refusalsOfUser;
    int refusalsOverall = 0;
    std::map<std::uint32_t, int> requestsOfUser;
    int requestsInFlight = 0;
    std::map<std::thread::id, std::thread> threads;
    std::uint64_t nextNumber = 1;
    // Measured on the real steady clock, not settings.clock, so a clock moved by hand does not
    // stretch the pause.
    std::optional<TimePoint> acceptingPausedUntil;
};

MaintenanceHelperListener::MaintenanceHelperListener(MaintenanceClientValidator validator, HelperCommandRunning& runner,
                                                     SystemLocations locations, BackgroundItemRemovalHost removalHost,
                                                     MaintenanceListenerSettings settings)
    : validator_(std::move(validator))
    , runner_(runner)
    , locations_(std::move(locations))
    , removalHost_(std::move(removalHost))
    , settings_(std::move(settings))
    , systemActs_(settings_.systemActAuthority, settings_.systemActsPerMinute, [this] { return settings_.clock(); })
{
    // The lambda given to the gate reads settings_.clock when it is called, so the default filled
    // in here serves the gate too.
    if (!settings_.clock)
        settings_.clock = [] { return std::chrono::steady_clock::now(); };
    if (!settings_.readPeer)
        settings_.readPeer = &readSocketPeer;
    if (!settings_.examine) {
        settings_.examine = [this](const MaintenanceClientConnection& connection, TimePoint deadline) {
            return validator_.examine(connection, deadline);
        };
    }
    loop_ = std::make_unique<Loop>(*this);
}

// Defined here because unique_ptr needs the complete Loop to destroy it. run must have returned
// before, since it works on the members destroyed here.
MaintenanceHelperListener::~MaintenanceHelperListener() = default;

void MaintenanceHelperListener::stop()
{
    // The flag is set before the poke: the other way round the loop could wake, see no stop and go
    // back to sleep.
    loop_->stopping = true;
    loop_->poke();
}

void MaintenanceHelperListener::checkDeadlines()
{
    // A wake-up is enough, since expire follows poll and reads the clock afresh.
    loop_->poke();
}

int MaintenanceHelperListener::run(int listeningSocket)
{
    return loop_->run(listeningSocket);
}

// After poll each pass takes finished requests, accepts, reads, expires and dispatches, in that
// order. Finished requests thus free their places before dispatch hands them out, and a request
// past its deadline is closed rather than started.
int MaintenanceHelperListener::Loop::run(int listeningSocket)
{
    const int on = 1;
    // Every piece of every request then names the process that wrote it, also what a client
    // writes before it is accepted; accepted sockets take the option from the listening one.
    if (::setsockopt(listeningSocket, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) != 0)
        return errno;
    // acceptPending calls accept4 until nothing is left; on a blocking socket the last call would
    // hold up every connection.
    const int flags = ::fcntl(listeningSocket, F_GETFL);
    if (flags < 0 || ::fcntl(listeningSocket, F_SETFL, flags | O_NONBLOCK) != 0)
        return errno;
    if (!wake.isOpen())
        return errno;

    int failure = 0;
    std::vector<pollfd> watched;
    std::vector<std::shared_ptr<Connection>> watchedConnections;
    for (;;) {
        // The loop goes on after a stop until each request thread is joined, because those threads
        // use this object and the listener.
        if (stopping) {
            closeAllButWorking();
            if (threads.empty())
                return failure;
        }
        const bool accepting =
            !stopping && (!acceptingPausedUntil || std::chrono::steady_clock::now() >= *acceptingPausedUntil);
        watched.clear();
        watchedConnections.clear();
        watched.push_back({wake.get(), POLLIN, 0});
        // poll skips a negative descriptor, so this slot keeps its place while accepting rests and
        // the connections start at index 2 either way.
        watched.push_back({accepting ? listeningSocket : -1, POLLIN, 0});
        std::optional<TimePoint> earliest;
        for (auto& [number, connection] : connections) {
            if (connection->stage == Stage::reading) {
                watched.push_back({connection->socket.get(), POLLIN, 0});
                watchedConnections.push_back(connection);
            }
            if (!earliest || connection->deadline < *earliest)
                earliest = connection->deadline;
        }
        // -1 waits without limit. The time left is rounded up: 0.4 ms becomes 1 ms, where 0 would
        // make the loop spin until the deadline. A deadline already past is clamped to 0.
        int timeout = -1;
        if (earliest && *earliest != TimePoint::max()) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(*earliest - settings.clock()).count();
            timeout = int(std::clamp<long long>(left, 0, INT_MAX));
        }
        // The resting listening socket cannot wake poll, so the wait is cut to 100 ms to get back
        // to it.
        if (acceptingPausedUntil && !accepting)
            timeout = timeout < 0 ? 100 : std::min(timeout, 100);
        const int ready = ::poll(watched.data(), nfds_t(watched.size()), timeout);
        // An interrupted poll goes on below with ready at -1: no revents are read, but results and
        // deadlines are still looked after.
        if (ready < 0 && errno != EINTR) {
            failure = errno;
            stopping = true;
            continue;
        }
        // Drained before the results are taken. A result posted after that raises the eventfd
        // again and gets the next pass; draining afterwards could swallow its wake-up.
        if (ready > 0 && (watched[0].revents & POLLIN) != 0) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t drained = ::read(wake.get(), &count, sizeof count);
        }
        takeFinished();
        if (ready > 0 && accepting && watched[1].revents != 0) {
            acceptingPausedUntil.reset();
            if (const int error = acceptPending(listeningSocket)) {
                failure = error;
                stopping = true;
            }
        }
        // watchedConnections[0] belongs to watched[2], after the eventfd and the listening socket.
        // This vector's pointers keep a connection alive while readRequest closes it.
        for (std::size_t index = 0; ready > 0 && index < watchedConnections.size(); ++index) {
            const std::shared_ptr<Connection>& connection = watchedConnections[index];
            if (watched[index + 2].revents != 0 && connections.count(connection->number) != 0
                && connection->stage == Stage::reading)
                readRequest(connection);
        }
        expire();
        dispatch();
    }
}

// Owns the socket by value, so each early return closes it and the refused client just sees the
// end of the connection.
void MaintenanceHelperListener::Loop::admit(UniqueDescriptor socket)
{
    auto connection = std::make_shared<Connection>();
    if (settings.readPeer(socket.get(), &connection->peer) != 0)
        return;
    if (!owner.validator_.clientRequirement()) {
        qCCritical(lcHelperXpc) << "Rejected an XPC client: the helper couldn't read its own team";
        return;
    }
    const std::uint32_t user = connection->peer.userIdentifier;
    const int open = countOf(connectionsOfUser, user);
    // With a cap of 16 the seventeenth connection is refused. It is not added to the count, which
    // covers admitted connections only.
    if (open >= settings.connectionsPerUser) {
        const int refused = ++refusalsOfUser[user];
        if (isLoggedRefusal(refused)) {
            qCWarning(lcHelperXpc).noquote()
                << QStringLiteral(
                       "Refused a connection of user %1: %2 of its connections are open already (%3 "
                       "refused while it holds them)")
                       .arg(user)
                       .arg(open)
                       .arg(refused);
        }
        return;
    }
    if (int(connections.size()) >= settings.connections) {
        if (isLoggedRefusal(++refusalsOverall)) {
            qCWarning(lcHelperXpc).noquote()
                << QStringLiteral("Refused a connection of user %1: %2 connections are open already (%3 refused)")
                       .arg(user)
                       .arg(connections.size())
                       .arg(refusalsOverall);
        }
        return;
    }
    const int on = 1;
    ::setsockopt(socket.get(), SOL_SOCKET, SO_PASSCRED, &on, sizeof on);
    connection->number = nextNumber++;
    connection->socket = std::move(socket);
    connection->startTime = peerProcessStartTime(connection->peer);
    connection->reader = MaintenanceRequestReader(connection->peer.processIdentifier);
    connection->deadline = settings.clock() + settings.requestWait;
    // Taken back in close; the refusals above return before this point.
    ++connectionsOfUser[user];
    connections.emplace(connection->number, std::move(connection));
}

int MaintenanceHelperListener::Loop::acceptPending(int listeningSocket)
{
    for (;;) {
        const int accepted = ::accept4(listeningSocket, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (accepted >= 0) {
            admit(UniqueDescriptor(accepted));
            continue;
        }
        const int error = errno;
        // A signal, or a fault of that one pending connection: the next is tried.
        if (error == EINTR || error == ECONNABORTED || error == EPROTO)
            continue;
        if (error == EAGAIN || error == EWOULDBLOCK)
            return 0;
        if (isPassingShortage(error)) {
            qCWarning(lcHelperXpc).noquote() << "Could not take a connection:" << systemErrorText(error);
            // The pending connection stays queued, so without a pause poll would report the socket
            // ready again at once. Returning 0 keeps the loop running.
            acceptingPausedUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
            return 0;
        }
        return error;
    }
}

void MaintenanceHelperListener::Loop::readRequest(const std::shared_ptr<Connection>& connection)
{
    using Progress = MaintenanceRequestReader::Progress;
    switch (connection->reader.readFrom(connection->socket.get())) {
    case Progress::partial:
        return;
    case Progress::complete:
        connection->request = connection->reader.message();
        // The deadline is not renewed: with a wait of 5 s, a request complete 3 s after the accept
        // has 2 s left to get a thread.
        connection->stage = Stage::waiting;
        return;
    case Progress::fromAnotherProcess:
        qCWarning(lcHelperXpc).noquote()
            << QStringLiteral(
                   "Closed a connection of user %1 without a reply: a request came from a process "
                   "other than the one that connected")
                   .arg(connection->peer.userIdentifier);
        break;
    case Progress::closed:
    case Progress::invalid:
    case Progress::failed:
        break;
    }
    close(connection);
}

void MaintenanceHelperListener::Loop::dispatch()
{
    // Not a structured binding: the thread's lambda captures the connection, which clang 14 refuses for one.
    for (auto& entry : connections) {
        const std::shared_ptr<Connection>& connection = entry.second;
        if (connection->stage != Stage::waiting)
            continue;
        const std::uint32_t user = connection->peer.userIdentifier;
        // The overall limit ends the pass, as nothing more could start. The user's limit below
        // skips just this connection, so one user's backlog does not hold up the others: with 2
        // allowed, a user's third request waits until takeFinished has taken back one of the two.
        if (requestsInFlight >= settings.requests)
            return;
        if (countOf(requestsOfUser, user) >= settings.requestsPerUser)
            continue;
        // Reset before the thread starts: an earlier request on this connection left it at
        // finished, and the exchange in serve succeeds only from running.
        connection->examination = Examination::running;
        connection->stage = Stage::working;
        connection->deadline = settings.clock() + settings.examinationLimit;
        try {
            // The lambda copies the shared pointer. Even a thread that ends at once is found in
            // the map and counted, since takeFinished runs on this same thread and cannot come in
            // between.
            std::thread thread([this, connection] { serve(connection); });
            threads.emplace(thread.get_id(), std::move(thread));
        } catch (const std::system_error& error) {
            qCWarning(lcHelperXpc).noquote() << "Could not serve a connection:" << error.what();
            // Nothing has run, so the request waits again and a later pass retries it.
            connection->stage = Stage::waiting;
            return;
        }
        ++requestsInFlight;
        ++requestsOfUser[user];
    }
}

void MaintenanceHelperListener::Loop::serve(const std::shared_ptr<Connection>& connection)
{
    const MaintenanceClientConnection examined{connection->socket.get(), &connection->peer, connection->startTime};
    // The limit here runs on the real steady clock, while the loop's own deadline for the
    // examination follows settings.clock.
    const MaintenanceClientVerdict verdict =
        settings.examine(examined, std::chrono::steady_clock::now() + settings.examinationLimit);
    Finished done{connection, false, {}, std::this_thread::get_id()};
    Examination running = Examination::running;
    // Just one side can move the state away from running. If expire came first, the client is cut
    // off already and the request is not run, even when the verdict was to serve it.
    if (!connection->examination.compare_exchange_strong(running, Examination::finished)) {
        post(std::move(done));
        return;
    }
    const std::uint32_t user = connection->peer.userIdentifier;
    const auto refuse =
        [user](const char* reason) {
            qCWarning(lcHelperXpc).noquote()
                << QStringLiteral("Closed a connection of user %1 without a reply: %2").arg(user).arg(reason);
        };
    switch (verdict) {
    case MaintenanceClientVerdict::serve:
        if (const std::optional<MaintenanceRequestMessage> request =
                MaintenanceRequestMessage::fromJson(connection->request)) {
            MaintenanceHelperService service(
                MaintenanceClientProcess{user, connection->peer.processIdentifier, connection->startTime},
                owner.runner_, owner.locations_, owner.operationLock_, owner.removalHost_, &owner.systemActs_);
            const MaintenanceReply reply = service.handle(*request);
            // Taken before the send, so time spent sending the reply comes off the wait for the
            // next request.
            done.nextDeadline = settings.clock() + settings.requestWait;
            done.keepOpen = sendMessageFrame(connection->socket.get(), reply.toJson(),
                                             std::chrono::steady_clock::now() + settings.requestWait)
                == 0;
        }
        break;
    case MaintenanceClientVerdict::notTheApplication:
    case MaintenanceClientVerdict::processChanged:
        break;
    case MaintenanceClientVerdict::noRequirement:
        qCCritical(lcHelperXpc) << "Rejected an XPC client: the helper couldn't read its own team";
        break;
    case MaintenanceClientVerdict::socketHeldElsewhere:
        refuse("another process holds its end of the connection, or its process does not");
        break;
    case MaintenanceClientVerdict::socketFromBeforeExec:
        refuse("its end of the connection may date from before its process started the application");
        break;
    case MaintenanceClientVerdict::clientEndUnknown:
        refuse("the kernel's socket records do not name its end of the connection");
        break;
    case MaintenanceClientVerdict::undecided:
        refuse("its process could not be examined in time");
        break;
    }
    // Refusals are posted too: without a result the thread would not be joined, its place would
    // stay taken and a stop would wait for ever.
    post(std::move(done));
}

void MaintenanceHelperListener::Loop::post(Finished done)
{
    {
        std::lock_guard lock(finishedLock);
        finished.push_back(std::move(done));
    }
    // Poked once the item is in the list, so the woken loop finds it.
    poke();
}

void MaintenanceHelperListener::Loop::takeFinished()
{
    std::vector<Finished> done;
    {
        // Swapping the list out keeps the lock short: no thread that wants to post waits behind
        // the joins below.
        std::lock_guard lock(finishedLock);
        done.swap(finished);
    }
    for (Finished& item : done) {
        const auto thread = threads.find(item.thread);
        if (thread != threads.end()) {
            // The wait is brief, as posting is the thread's last act. The join must precede the
            // erase, because destroying a joinable std::thread ends the program.
            thread->second.join();
            threads.erase(thread);
        }
        const std::uint32_t user = item.connection->peer.userIdentifier;
        --requestsInFlight;
        if (--requestsOfUser[user] <= 0)
            requestsOfUser.erase(user);
        // After a stop the connection is closed even though its reply went out.
        if (item.keepOpen && !stopping && item.connection->examination == Examination::finished) {
            item.connection->stage = Stage::reading;
            item.connection->deadline = item.nextDeadline;
        } else {
            close(item.connection);
        }
    }
}

void MaintenanceHelperListener::Loop::expire()
{
    const TimePoint now = settings.clock();
    // Gathered first and closed after the walk, because close erases from the map being walked.
    std::vector<std::shared_ptr<Connection>> ended;
    for (auto& [number, connection] : connections) {
        if (connection->deadline > now)
            continue;
        const std::uint32_t user = connection->peer.userIdentifier;
        switch (connection->stage) {
        case Stage::reading:
            qCInfo(lcHelperXpc).noquote()
                << QStringLiteral("Closed a connection of user %1 that sent no whole request within %2 s")
                       .arg(user)
                       .arg(seconds(settings.requestWait));
            ended.push_back(connection);
            break;
        case Stage::waiting:
            qCWarning(lcHelperXpc).noquote()
                << QStringLiteral(
                       "Closed a connection of user %1 without a reply: its earlier requests still hold "
                       "every thread it may use")
                       .arg(user);
            ended.push_back(connection);
            break;
        case Stage::working: {
            Examination running = Examination::running;
            // When the exchange fails, the thread has finished the examination and may be running
            // the request, which has no time limit here, so it is left alone.
            if (connection->examination.compare_exchange_strong(running, Examination::abandoned)) {
                qCWarning(lcHelperXpc).noquote()
                    << QStringLiteral(
                           "Closed a connection of user %1 without a reply: its process could not be "
                           "examined within %2 s")
                           .arg(user)
                           .arg(seconds(settings.examinationLimit));
                // The thread still examining keeps the descriptor until it ends; the client sees the end now.
                ::shutdown(connection->socket.get(), SHUT_RDWR);
            }
            // Nothing more is timed until the thread posts its result. Left in the past, the
            // deadline would make poll return at once on every pass.
            connection->deadline = TimePoint::max();
            break;
        }
        }
    }
    for (const std::shared_ptr<Connection>& connection : ended)
        close(connection);
}

// Not for a connection whose thread still runs. The caller passes a pointer of its own, not the
// one in the map, which the erase at the end destroys.
void MaintenanceHelperListener::Loop::close(const std::shared_ptr<Connection>& connection)
{
    const std::uint32_t user = connection->peer.userIdentifier;
    const int left = --connectionsOfUser[user];
    if (left <= 0)
        connectionsOfUser.erase(user);
    // Below the cap the refusal count starts over: with a cap of 16, closing one of 16 leaves 15,
    // and the next refusal is logged as a first one.
    if (left < settings.connectionsPerUser)
        refusalsOfUser.erase(user);
    if (int(connections.size()) <= settings.connections)
        refusalsOverall = 0;
    connections.erase(connection->number);
}

void MaintenanceHelperListener::Loop::closeAllButWorking()
{
    // Working connections are left to takeFinished, which closes them after joining their threads.
    std::vector<std::shared_ptr<Connection>> idle;
    for (auto& [number, connection] : connections) {
        if (connection->stage != Stage::working)
            idle.push_back(connection);
    }
    for (const std::shared_ptr<Connection>& connection : idle)
        close(connection);
}

} // namespace corvane
