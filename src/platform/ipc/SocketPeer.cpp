#include "platform/ipc/SocketPeer.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QList>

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
    // The link jumps straight to the open file, and the cached status is enough for the device and
    // inode: a file system that stalls its requests (a user's FUSE mount) is never asked.
    struct statx status {};
    if (::statx(AT_FDCWD, link.c_str(), AT_STATX_DONT_SYNC, STATX_INO, &status) < 0)
        return std::nullopt;
    // Still alive after the read: the number was not handed to another process meanwhile.
    if (::syscall(SYS_pidfd_send_signal, peer.processDescriptor.get(), 0, nullptr, 0) < 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(::makedev(status.stx_dev_major, status.stx_dev_minor)),
                        static_cast<std::uint64_t>(status.stx_ino)};
}

std::optional<std::uint64_t> peerProcessStartTime(const SocketPeer& peer)
{
    if (!peer.processDescriptor.isOpen())
        return std::nullopt;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(peer.processIdentifier));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold blanks and parentheses of its own; the fields
    // after its last ")" start with the third, the state, so the start time is the 20th of them.
    const qsizetype nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0)
        return std::nullopt;
    const QList<QByteArray> fields = line.mid(nameEnd + 1).simplified().split(' ');
    constexpr qsizetype startTimeField = 22 - 3;
    if (fields.size() <= startTimeField)
        return std::nullopt;
    bool ok = false;
    const qulonglong startTime = fields.at(startTimeField).toULongLong(&ok);
    if (!ok || ::syscall(SYS_pidfd_send_signal, peer.processDescriptor.get(), 0, nullptr, 0) < 0)
        return std::nullopt;
    return startTime;
}

} // namespace corvane
