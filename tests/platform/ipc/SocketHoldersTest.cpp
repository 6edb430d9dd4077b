#include "platform/ipc/SocketHolders.h"

#include "platform/foundation/UniqueDescriptor.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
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

TEST_F(SocketHoldersTest, HoldersAreToldApartAndADescriptorWithoutCloseOnExecIsNoticed)
{
    const std::uint64_t client = inodeOf(client_.get());
    SocketHolders alone = findSocketHolders(client, ::getpid(), later());
    EXPECT_TRUE(alone.complete);
    EXPECT_TRUE(alone.processHolds);
    EXPECT_FALSE(alone.processHoldsAcrossExec);
    EXPECT_FALSE(alone.othersHold);

    // Asked about another process, this one is among the others.
    const SocketHolders forParent = findSocketHolders(client, ::getppid(), later());
    EXPECT_FALSE(forParent.processHolds);
    EXPECT_TRUE(forParent.othersHold);

    {
        const UniqueDescriptor inheritable(::dup(client_.get()));
        ASSERT_TRUE(inheritable.isOpen());
        EXPECT_TRUE(findSocketHolders(client, ::getpid(), later()).processHoldsAcrossExec);
    }

    int hold[2];
    ASSERT_EQ(::pipe2(hold, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(hold[1]);
        char byte = 0;
        [[maybe_unused]] const ssize_t ended = ::read(hold[0], &byte, 1);
        ::_exit(0);
    }
    ::close(hold[0]);
    const SocketHolders shared = findSocketHolders(client, ::getpid(), later());
    ::close(hold[1]);
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(shared.processHolds);
    EXPECT_TRUE(shared.othersHold);

    // Nothing is said once the deadline has passed.
    EXPECT_FALSE(findSocketHolders(client, ::getpid(), std::chrono::steady_clock::now()).complete);
}

} // namespace
} // namespace corvane
