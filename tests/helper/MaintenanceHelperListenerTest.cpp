/*
 * Runs MaintenanceHelperListener on a real Unix socket in a second thread while the test acts as
 * its clients. Two settings are replaced to make the cases repeatable: the clock moves only when a
 * test advances it, and the first connections accepted are reported as another user's. The tests
 * then check that one user's stalled or idle connections neither block a second user nor outlive
 * their time limit. A test calls start() before it connects, and TearDown() stops the thread.
 */
#include "helper/MaintenanceHelperListener.h"

#include "helper/HelperCommandRunner.h"
#include "platform/ipc/MessageFrames.h"
#include "platform/ipc/SocketPeer.h"
#include "platform/ipc/UnixSockets.h"
#include "support/HelperProcess.h"
#include "support/HelperTestRoot.h"
#include "support/LogCapture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace corvane {
namespace {

using namespace std::chrono_literals;

// The user the test stands in for: connections the peer source marks as this user's.
constexpr std::uint32_t otherUser = 5001;

// The helper's listener on a thread of the test, its clock moved by hand, the first `otherUserConnections`
// connections it accepts counted as another user's.
class MaintenanceHelperListenerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::optional<std::string> why = test::whyTheHelperServesNoOne())
            GTEST_SKIP() << *why;
    }

    // The functions set here run for the listener while the test's thread goes on, so the elapsed
    // time and the connection count they share are atomic.
    void start(int otherUserConnections, MaintenanceListenerSettings::Examination examine = {})
    {
        MaintenanceListenerSettings settings;
        settings.clock = [this] { return base_ + std::chrono::milliseconds(elapsed_.load()); };
        settings.readPeer = [this, otherUserConnections](int socket, SocketPeer* peer) {
            const int error = readSocketPeer(socket, peer);
            // Only connections whose peer could be read are counted. With otherUserConnections at
            // 1, the first sees 0 < 1 and is relabelled, the second sees 1 < 1 and keeps its real
            // user.
            if (error == 0 && accepted_++ < otherUserConnections)
                peer->userIdentifier = otherUser;
            return error;
        };
        settings.examine = std::move(examine);
        listener_ =
            std::make_unique<MaintenanceHelperListener>(MaintenanceClientValidator(test::testProgramPath()), runner_,
                                                        locations_, BackgroundItemRemovalHost{}, std::move(settings));
        // The socket listens before the thread starts, so a client can connect as soon as start()
        // returns. If listening fails, no thread is made and TearDown() has nothing to join.
        ASSERT_EQ(listenOnUnixSocket(socketPath(), &listening_), 0);
        thread_ = std::thread([this] { listener_->run(listening_.get()); });
    }

    void TearDown() override
    {
        // False for a skipped test, which never started a thread. Otherwise stop() must come
        // before join(), or the join would wait for a loop that has no reason to end.
        if (thread_.joinable()) {
            listener_->stop();
            thread_.join();
        }
    }

    QString socketPath() const { return root_.filePath("helper.sock"); }

    // A failed connection is not reported here; a caller that depends on it checks isOpen() on the
    // result.
    UniqueDescriptor connect() const
    {
        UniqueDescriptor socket;
        connectUnixSocket(socketPath(), &socket);
        return socket;
    }

    // Time spent really waiting does not count towards a limit. The clock moves first and the
    // check follows, so that check already sees the new time.
    void advance(std::chrono::milliseconds by)
    {
        elapsed_ += by.count();
        listener_->checkDeadlines();
    }

    static bool hasNothingToRead(int socket)
    {
        // A timeout of 0 makes poll return at once. It reports a closed peer as well as waiting
        // data, so true means the connection is both open and silent.
        pollfd watched{socket, POLLIN, 0};
        return ::poll(&watched, 1, 0) == 0;
    }

    // The listener is built with runner_ and locations_, which both come from root_, so these
    // stand before it and are destroyed after it.
    test::HelperTestRoot root_;
    HelperCommandRunner runner_{root_.runtimeFolder()};
    SystemLocations locations_ = SystemLocations::underRoot(root_.path());
    std::chrono::steady_clock::time_point base_ = std::chrono::steady_clock::now();
    std::atomic<long long> elapsed_{0};
    std::atomic<int> accepted_{0};
    UniqueDescriptor listening_;
    std::unique_ptr<MaintenanceHelperListener> listener_;
    std::thread thread_;
};

TEST_F(MaintenanceHelperListenerTest, AStalledExaminationHoldsNeitherTheListenerNorAnotherUsersRequest)
{
    // Set from inside the examination, to tell the test that the stall has really begun.
    std::promise<void> entered;
    // Let go however the test ends, so the listener can stop.
    struct Release {
        std::promise<void> promise;
        ~Release() { promise.set_value(); }
    } release;
    std::shared_future<void> released = release.promise.get_future().share();
    const MaintenanceClientValidator validator(test::testProgramPath());
    // The first connection counts as the other user's and hangs in its examination; the next goes
    // through the real validator.
    start(1, [&](const MaintenanceClientConnection& connection, std::chrono::steady_clock::time_point deadline) {
        // Stands for an executable on a file system that does not answer.
        if (connection.peer->userIdentifier == otherUser) {
            entered.set_value();
            released.wait();
        }
        return validator.examine(connection, deadline);
    });
    const test::LogCapture log;

    const UniqueDescriptor stalled = connect();
    ASSERT_EQ(
        sendMessageFrame(stalled.get(), MaintenanceRequestMessage{MaintenanceRequest::protocolVersion, {}}.toJson()),
        0);
    // Without this wait the second request could be answered before the first examination began,
    // and the test would prove nothing.
    entered.get_future().wait();

    // Served while the other examination still hangs.
    const UniqueDescriptor other = connect();
    EXPECT_EQ(test::HelperProcess::ask(other.get(), MaintenanceRequest::protocolVersion),
              MaintenanceReply::versionReply("3"));
    EXPECT_TRUE(hasNothingToRead(stalled.get()));

    // Past its limit the stalled connection ends without a reply, the examination still hanging.
    advance(6s);
    EXPECT_TRUE(test::HelperProcess::wasClosedWithoutReply(stalled.get()));
    EXPECT_EQ(log.matching("Closed a connection of user 5001 without a reply: its process could not be examined "
                           "within 5 s")
                  .size(),
              1);
}

TEST_F(MaintenanceHelperListenerTest, ManyIdleConnectionsOfOneUserLeaveAnotherUserServedAndAreClosedInTime)
{
    constexpr int idle = 2000;
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    // The client ends of all the connections are open in this process, beside those the listener
    // accepts. It asks for 3,024 descriptors, takes less if the hard limit is lower, and skips the
    // test below 2,256.
    const rlim_t wanted = std::min<rlim_t>(limit.rlim_max, idle + 1024);
    if (wanted < idle + 256)
        GTEST_SKIP() << "this process may not open enough descriptors";
    const rlim_t previous = limit.rlim_cur;
    // Never lowers a soft limit that is already higher than what is wanted.
    limit.rlim_cur = std::max(previous, wanted);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    // All 2,000 idle connections count as the other user's. The one opened after them is number
    // 2,001 and keeps the real user, so the cap on the other user does not touch it.
    start(idle);
    const test::LogCapture log;

    std::vector<UniqueDescriptor> connections;
    for (int index = 0; index < idle; ++index) {
        connections.push_back(connect());
        ASSERT_TRUE(connections.back().isOpen()) << index;
    }
    const UniqueDescriptor second = connect();
    EXPECT_EQ(test::HelperProcess::ask(second.get(), MaintenanceRequest::protocolVersion),
              MaintenanceReply::versionReply("3"));
    // The cap turned all but the first few away, at once; the log tells of it without a line each.
    EXPECT_TRUE(test::HelperProcess::wasClosedWithoutReply(connections.back().get()));
    const QStringList refusals = log.matching("Refused a connection of user 5001: 16 of its connections are open");
    EXPECT_GE(refusals.size(), 1);
    // With 16 connections kept, 1,984 are refused, but at most 1 + 2000 / 100 = 21 lines may tell
    // of it.
    EXPECT_LE(refusals.size(), 1 + idle / 100);

    // Those it kept are closed once their time for a request has passed.
    EXPECT_TRUE(hasNothingToRead(connections.front().get()));
    advance(6s);
    EXPECT_TRUE(test::HelperProcess::wasClosedWithoutReply(connections.front().get()));
    // One line for each connection that was kept, which also shows that exactly 16 got past the
    // cap.
    EXPECT_EQ(log.matching("Closed a connection of user 5001 that sent no whole request within 5 s").size(), 16);

    // Closed first, because lowering the limit does not close descriptors that are already open.
    connections.clear();
    limit.rlim_cur = previous;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

} // namespace
} // namespace corvane
