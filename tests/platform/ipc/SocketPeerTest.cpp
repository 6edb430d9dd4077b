#include "platform/ipc/SocketPeer.h"

#include "platform/foundation/UniqueDescriptor.h"
#include "platform/ipc/UnixSockets.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace corvane {
namespace {

TEST(SocketPeer, ThePeerIsTheConnectingProcessWithItsUserAndExecutable)
{
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    const UniqueDescriptor first(ends[0]);
    const UniqueDescriptor second(ends[1]);

    SocketPeer peer;
    ASSERT_EQ(readSocketPeer(first.get(), &peer), 0);
    EXPECT_EQ(peer.processIdentifier, ::getpid());
    EXPECT_EQ(peer.userIdentifier, ::geteuid());
    EXPECT_TRUE(peer.processDescriptor.isOpen());

    struct stat own {};
    ASSERT_EQ(::stat("/proc/self/exe", &own), 0);
    EXPECT_EQ(peerExecutableIdentity(peer), (FileIdentity{std::uint64_t(own.st_dev), std::uint64_t(own.st_ino)}));
}

TEST(SocketPeer, NoDescriptorNoExecutable)
{
    SocketPeer peer;
    peer.processIdentifier = ::getpid();
    EXPECT_EQ(peerExecutableIdentity(peer), std::nullopt);
}

TEST(SocketPeer, APeerThatHasEndedRunsNothing)
{
    const test::TemporaryDirectory directory;
    const QString path = directory.filePath("socket");
    UniqueDescriptor listening;
    ASSERT_EQ(listenOnUnixSocket(path, &listening), 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));

    // Only async-signal-safe calls in the child: it connects and waits to be killed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (socket < 0 || ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0)
            ::_exit(1);
        for (;;)
            ::pause();
    }
    UniqueDescriptor connection;
    ASSERT_EQ(acceptUnixConnection(listening.get(), &connection), 0);
    SocketPeer peer;
    ASSERT_EQ(readSocketPeer(connection.get(), &peer), 0);
    EXPECT_EQ(peer.processIdentifier, child);
    EXPECT_TRUE(peerExecutableIdentity(peer).has_value());

    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(peerExecutableIdentity(peer), std::nullopt);
}

} // namespace
} // namespace corvane
