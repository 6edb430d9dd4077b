#include "platform/ipc/SingleInstanceGuard.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Logging.h"
#include "platform/foundation/UniqueDescriptor.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvane {

namespace {

CORVANE_LOGGING_CATEGORY(lcInstance, "Instance")

const QByteArray showRequest = QByteArrayLiteral("show\n");
// Reaching a listening socket is immediate; the bound only matters for an instance that hangs.
constexpr int peerTimeoutMilliseconds = 2000;

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Holds an exclusive lock on the file for its lifetime; the kernel drops it when the
// process dies, so a crash never leaves the session locked.
class SessionLock {
public:
    explicit SessionLock(const QString& path)
        : file_(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600))
    {
        if (!file_.isOpen()) {
            error_ = errno;
            return;
        }
        while (::flock(file_.get(), LOCK_EX) != 0) {
            if (errno != EINTR) {
                error_ = errno;
                file_.reset();
                return;
            }
        }
    }

    bool isHeld() const { return file_.isOpen(); }
    int error() const { return error_; }

private:
    UniqueDescriptor file_;
    int error_ = 0;
};

// The socket's folder already keeps others out; this also turns away another account's
// process that reached it some other way (root included).
bool isFromThisUser(const QLocalSocket& connection)
{
    struct ucred peer {};
    socklen_t size = sizeof peer;
    const auto descriptor = static_cast<int>(connection.socketDescriptor());
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(QString socketPath, QObject* parent)
    : QObject(parent)
    , socketPath_(std::move(socketPath))
{
}

SingleInstanceGuard::~SingleInstanceGuard() = default;

SingleInstanceGuard::Outcome SingleInstanceGuard::claim()
{
    const QString lockPath = socketPath_ + QStringLiteral(".lock");
    const SessionLock lock(lockPath);
    if (!lock.isHeld()) {
        qCWarning(lcInstance).noquote() << "Could not lock" << lockPath << "(" + errnoText(lock.error()) + ");"
                                        << "looking for a running instance without it";
    }
    bool foundStale = false;
    if (askRunningInstanceToShow(&foundStale))
        return Outcome::handedOver;
    if (foundStale) {
        qCInfo(lcInstance).noquote() << "Removing the socket of an instance that is no longer running:" << socketPath_;
        QLocalServer::removeServer(socketPath_);
    }
    listen();
    return Outcome::running;
}

bool SingleInstanceGuard::askRunningInstanceToShow(bool* foundStale)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath_, QIODevice::WriteOnly);
    if (!socket.waitForConnected(peerTimeoutMilliseconds)) {
        switch (socket.error()) {
        case QLocalSocket::ServerNotFoundError:
            break;
        case QLocalSocket::ConnectionRefusedError:
            // Something is at the path but nobody listens: what a dead instance leaves.
            *foundStale = true;
            break;
        default:
            qCWarning(lcInstance).noquote()
                << "Could not reach the instance at" << socketPath_ << ":" << socket.errorString();
            break;
        }
        return false;
    }
    socket.write(showRequest);
    if (!socket.waitForBytesWritten(peerTimeoutMilliseconds)) {
        qCWarning(lcInstance).noquote() << "The running instance did not take the request to show its window:"
                                        << socket.errorString();
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(peerTimeoutMilliseconds);
    return true;
}

void SingleInstanceGuard::listen()
{
    auto server = std::make_unique<QLocalServer>();
    // No socket options: the folder it lies in is this user's alone (mode 0700).
    if (!server->listen(socketPath_)) {
        qCWarning(lcInstance).noquote() << "Could not listen at" << socketPath_ << ":" << server->errorString()
                                        << "- later launches will not find this instance";
        return;
    }
    server_ = std::move(server);
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstanceGuard::acceptRequests);
}

void SingleInstanceGuard::acceptRequests()
{
    while (QLocalSocket* connection = server_->nextPendingConnection()) {
        if (!isFromThisUser(*connection)) {
            connection->abort();
            connection->deleteLater();
            continue;
        }
        // The request may arrive in pieces, or together with the end of the connection.
        const auto readRequest = [this, connection] {
            if (connection->bytesAvailable() < showRequest.size())
                return;
            const bool wanted = connection->read(showRequest.size()) == showRequest;
            connection->abort();
            if (wanted) {
                qCInfo(lcInstance) << "Another launch asked for the main window";
                Q_EMIT showRequested();
            }
        };
        connect(connection, &QLocalSocket::readyRead, this, readRequest);
        connect(connection, &QLocalSocket::disconnected, this, [connection, readRequest] {
            readRequest();
            connection->deleteLater();
        });
        readRequest();
    }
}

QString singleInstanceSocketPath(const AppPaths& paths)
{
    return paths.privateTemporaryFolder() + QStringLiteral("/instance.socket");
}

} // namespace corvane
