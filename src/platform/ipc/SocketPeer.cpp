#include "platform/ipc/SocketPeer.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace corvane {

int readSocketPeer(int socket, SocketPeer* peer)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) < 0)
        return errno;
    // A peer in another process namespace shows as 0.
    if (credentials.pid <= 0)
        return ESRCH;
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, credentials.pid, 0));
    if (descriptor < 0)
        return errno;
    peer->processIdentifier = credentials.pid;
    peer->userIdentifier = credentials.uid;
    peer->processDescriptor.reset(descriptor);
    return 0;
}

std::optional<FileIdentity> peerExecutableIdentity(const SocketPeer& peer)
{
    if (!peer.processDescriptor.isOpen())
        return std::nullopt;
    const std::string link = "/proc/" + std::to_string(peer.processIdentifier) + "/exe";
    struct stat status {};
    if (::stat(link.c_str(), &status) < 0)
        return std::nullopt;
    // Still alive after the read: the number was not handed to another process meanwhile.
    if (::syscall(SYS_pidfd_send_signal, peer.processDescriptor.get(), 0, nullptr, 0) < 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

} // namespace corvane
