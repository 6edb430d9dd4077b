/*
 * Opens, adopts and accepts local stream sockets, reporting failure as an errno value. Connecting
 * and listening share their first steps: the path becomes a socket address, a close-on-exec socket
 * is made, and the caller's descriptor is replaced only after the last system call has succeeded.
 * A socket from the service manager is instead taken over at a fixed descriptor number, once the
 * environment and the descriptor have been checked. Reading that environment also clears it, so a
 * second call ends in ENOENT.
 */
#include "platform/ipc/UnixSockets.h"

#include <QFile>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace corvane {

namespace {

constexpr int serviceManagerFirstDescriptor = 3;
constexpr int listenBacklog = 64;

// EINVAL for an empty path or one with a NUL, ENAMETOOLONG when it does not fit.
int socketAddress(const QString& path, sockaddr_un* address)
{
    const QByteArray encoded = QFile::encodeName(path);
    if (encoded.isEmpty() || encoded.contains('\0'))
        return EINVAL;
    // Counted in encoded bytes, not characters, with one byte left for the closing NUL: of the 108
    // bytes Linux gives sun_path, a path may fill 107.
    if (static_cast<std::size_t>(encoded.size()) >= sizeof address->sun_path)
        return ENAMETOOLONG;
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    std::memcpy(address->sun_path, encoded.constData(), static_cast<std::size_t>(encoded.size()));
    return 0;
}

int newStreamSocket(UniqueDescriptor* socket)
{
    socket->reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return socket->isOpen() ? 0 : errno;
}

// A decimal of digits only; anything else is none.
long strictDecimal(const char* text)
{
    if (text == nullptr || *text == '\0')
        return -1;
    char* end = nullptr;
    // strtol reports overflow through errno and leaves it alone on success, so an older error
    // would otherwise make a good number look bad.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    return errno == 0 && *end == '\0' && value >= 0 ? value : -1;
}

// The value of an integer socket option; -1 when it cannot be read.
int socketOption(int socket, int option)
{
    int value = 0;
    socklen_t size = sizeof value;
    return ::getsockopt(socket, SOL_SOCKET, option, &value, &size) == 0 ? value : -1;
}

} // namespace

int connectUnixSocket(const QString& path, UniqueDescriptor* socket)
{
    sockaddr_un address{};
    if (const int error = socketAddress(path, &address))
        return error;
    UniqueDescriptor opened;
    if (const int error = newStreamSocket(&opened))
        return error;
    while (::connect(opened.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0) {
        if (errno != EINTR)
            return errno;
    }
    *socket = std::move(opened);
    return 0;
}

int listenOnUnixSocket(const QString& path, UniqueDescriptor* socket)
{
    sockaddr_un address{};
    if (const int error = socketAddress(path, &address))
        return error;
    UniqueDescriptor opened;
    if (const int error = newStreamSocket(&opened))
        return error;
    if (::bind(opened.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) < 0)
        return errno;
    if (::listen(opened.get(), listenBacklog) < 0)
        return errno;
    *socket = std::move(opened);
    return 0;
}

int takeServiceManagerSocket(UniqueDescriptor* socket)
{
    const long forProcess = strictDecimal(::getenv("LISTEN_PID"));
    const long count = strictDecimal(::getenv("LISTEN_FDS"));
    ::unsetenv("LISTEN_PID");
    ::unsetenv("LISTEN_FDS");
    ::unsetenv("LISTEN_FDNAMES");
    // The variables are inherited, so they may have been meant for a parent process; only a
    // matching process number makes descriptor 3 ours.
    if (forProcess != static_cast<long>(::getpid()) || count < 1)
        return ENOENT;

    const int descriptor = serviceManagerFirstDescriptor;
    // SO_ACCEPTCONN is 1 only after listen, which rules out a connected stream. A closed
    // descriptor or a plain file reads as -1 and fails the comparisons too.
    const bool isListeningLocalStream = socketOption(descriptor, SO_TYPE) == SOCK_STREAM
        && socketOption(descriptor, SO_DOMAIN) == AF_UNIX && socketOption(descriptor, SO_ACCEPTCONN) == 1;
    if (!isListeningLocalStream)
        return ENOTSOCK;
    // Handed over without close-on-exec; the tools the helper starts must not inherit it.
    const int flags = ::fcntl(descriptor, F_GETFD);
    if (flags < 0 || ::fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC) < 0)
        return errno;
    socket->reset(descriptor);
    return 0;
}

int acceptUnixConnection(int listeningSocket, UniqueDescriptor* connection)
{
    for (;;) {
        // Close-on-exec is set in the same call, so a program started meanwhile by another thread
        // cannot inherit the connection.
        const int accepted = ::accept4(listeningSocket, nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted >= 0) {
            connection->reset(accepted);
            return 0;
        }
        if (errno != EINTR)
            return errno;
    }
}

} // namespace corvane
