#include "platform/ipc/SocketHolders.h"

#include "platform/foundation/UniqueDescriptor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane {
namespace {

std::uint64_t inodeOf(int socket)
{
    struct stat status {};
    return ::fstat(socket, &status) == 0 ? std::uint64_t(status.st_ino) : 0;
}

auto later()
{
    return std::chrono::steady_clock::now() + std::chrono::seconds(30);
}

class SocketHoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        int ends[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        server_.reset(ends[0]);
        client_.reset(ends[1]);
    }

    UniqueDescriptor server_;
    UniqueDescriptor client_;
};

TEST_F(SocketHoldersTest, ThePeerEndIsTheOtherSocketOfTheConnection)
{
    EXPECT_EQ(connectedPeerSocketInode(server_.get()), inodeOf(client_.get()));
    EXPECT_EQ(connectedPeerSocketInode(client_.get()), inodeOf(server_.get()));
    int pipeEnds[2];
    ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
    const UniqueDescriptor reading(pipeEnds[0]);
    const UniqueDescriptor writing(pipeEnds[1]);
    EXPECT_EQ(connectedPeerSocketInode(reading.get()), std::nullopt);
}

TEST_F(SocketHoldersTest, TheProcessIsToldApartAndADescriptorWithoutCloseOnExecIsNoticed)
{
    const std::uint64_t client = inodeOf(client_.get());
    const SocketHolders alone = findSocketHolders(client, ::getpid(), ::geteuid(), later());
    EXPECT_TRUE(alone.complete);
    EXPECT_TRUE(alone.processHolds);
    EXPECT_FALSE(alone.processHoldsAcrossExec);
    EXPECT_FALSE(alone.othersHold);

    // Asked about another process of the same user, this one is among the others.
    const SocketHolders forParent = findSocketHolders(client, ::getppid(), ::geteuid(), later());
    EXPECT_FALSE(forParent.processHolds);
    EXPECT_TRUE(forParent.othersHold);

    {
        const UniqueDescriptor inheritable(::dup(client_.get()));
        ASSERT_TRUE(inheritable.isOpen());
        EXPECT_TRUE(findSocketHolders(client, ::getpid(), ::geteuid(), later()).processHoldsAcrossExec);
    }

    // Nothing is said once the deadline has passed.
    EXPECT_FALSE(findSocketHolders(client, ::getpid(), ::geteuid(), std::chrono::steady_clock::now()).complete);
}

// A child that holds the client's end with the real and effective user ids given, dumpable or
// not, until the test lets it go. After the fork it makes async-signal-safe calls only.
class HoldingChild {
public:
    HoldingChild(uid_t real, uid_t effective, bool dumpable)
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(hold_, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(hold_[1]);
            if (::setgroups(0, nullptr) != 0 || ::setresgid(real, real, real) != 0
                || ::setresuid(real, effective, effective) != 0 || ::prctl(PR_SET_DUMPABLE, dumpable ? 1 : 0) != 0)
                ::_exit(2);
            char byte = 'r';
            if (::write(ready[1], &byte, 1) != 1)
                ::_exit(3);
            [[maybe_unused]] const ssize_t ended = ::read(hold_[0], &byte, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold_[0]);
        char byte = 0;
        ready_ = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }

    ~HoldingChild()
    {
        ::close(hold_[1]);
        if (pid_ > 0)
            ::waitpid(pid_, nullptr, 0);
    }

    HoldingChild(const HoldingChild&) = delete;
    HoldingChild& operator=(const HoldingChild&) = delete;

    bool isReady() const { return ready_; }

private:
    pid_t pid_ = -1;
    int hold_[2] = {-1, -1};
    bool ready_ = false;
};

// Only the user's own processes are looked into: those that are not dumpable (whose descriptor
// tables belong to root) and programs the user started with root's rights included. The process
// asked about always is.
TEST_F(SocketHoldersTest, OnlyTheUsersOwnProcessesCountAsOtherHolders)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "holding the socket as other users needs root";
    constexpr uid_t user = 4301;
    constexpr uid_t otherUser = 4302;
    struct Case {
        const char* name;
        uid_t real;
        uid_t effective;
        bool dumpable;
        bool counted;
    };
    const Case cases[] = {
        {"a process of the user", user, user, true, true},
        {"a process of the user that is not dumpable", user, user, false, true},
        {"a program of the user's with root's rights", user, 0, false, true},
        {"a process of another user", otherUser, otherUser, true, false},
        {"a process of another user that is not dumpable", otherUser, otherUser, false, false},
        {"a program of another user's with root's rights", otherUser, 0, false, false},
        {"a process of root's", 0, 0, true, false},
    };
    const std::uint64_t client = inodeOf(client_.get());
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const HoldingChild child(testCase.real, testCase.effective, testCase.dumpable);
        ASSERT_TRUE(child.isReady());
        // This process, root's, is the one asked about: its own table is read whoever it belongs to.
        const SocketHolders holders = findSocketHolders(client, ::getpid(), user, later());
        EXPECT_TRUE(holders.complete);
        EXPECT_TRUE(holders.processHolds);
        EXPECT_EQ(holders.othersHold, testCase.counted);
    }
}

} // namespace
} // namespace corvane
