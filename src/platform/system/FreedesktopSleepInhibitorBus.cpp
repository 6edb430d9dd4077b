/*
 * Carries the inhibitor requests over D-Bus and sorts the replies into granted, missing or
 * refused. Each request first gets its connection from sleepInhibitorConnection, which opens a
 * private one on first use if an address was given and otherwise hands out the shared bus. The
 * screen saver hold is a cookie tied to the session connection, while the logind hold is a file
 * descriptor that the caller owns. The destructor closes only the private connections.
 */
#include "platform/system/FreedesktopSleepInhibitorBus.h"

#include <QAtomicInteger>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QStringList>

#include <fcntl.h>

namespace corvane {

namespace {

// Applies to each blocking call. A call that runs out of time comes back as a NoReply error, which
// is not among the missing-service errors, so screenSaverInhibit reports it as refused and no
// second wait on logind follows.
constexpr int sleepInhibitorCallLimitMilliseconds = 3000;

// A bus connection of this object's own when an address is given, so the inhibition it holds
// lives exactly as long as this object; otherwise the process's shared one.
QDBusConnection sleepInhibitorConnection(const QString& address, QString& connectionName, QDBusConnection (*standard)())
{
    if (address.isEmpty())
        return standard();
    if (connectionName.isEmpty()) {
        // Qt finds connections by name across the whole process, so two objects must not share
        // one. The counter gives "corvane-sleep-inhibitor-0", then "-1" and so on; relaxed order
        // is enough because only uniqueness matters.
        static QAtomicInteger<quint64> opened;
        connectionName = QStringLiteral("corvane-sleep-inhibitor-%1").arg(opened.fetchAndAddRelaxed(1));
        return QDBusConnection::connectToBus(address, connectionName);
    }
    // Looks up the connection opened earlier under this name instead of connecting again.
    return QDBusConnection(connectionName);
}

// Errors that mean nobody answers at that name, as opposed to an answer that says no.
bool isMissingServiceError(const QString& errorName)
{
    static const QStringList missing{
        QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
        QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
        QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
        QStringLiteral("org.freedesktop.DBus.Error.Disconnected"),
        QStringLiteral("org.freedesktop.DBus.Error.NoServer"),
    };
    // The Spawn errors are a family sharing this prefix, reported when the bus could not start the
    // service, so nobody answered there either.
    return missing.contains(errorName) || errorName.startsWith(QStringLiteral("org.freedesktop.DBus.Error.Spawn."));
}

void closeSleepInhibitorConnection(const QString& connectionName)
{
    // An empty name means no private connection was opened. The shared one belongs to the whole
    // process and must stay open.
    if (!connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(connectionName);
}

} // namespace

FreedesktopSleepInhibitorBus::FreedesktopSleepInhibitorBus(QString sessionBusAddress, QString systemBusAddress)
    : sessionBusAddress_(std::move(sessionBusAddress))
    , systemBusAddress_(std::move(systemBusAddress))
{
}

FreedesktopSleepInhibitorBus::~FreedesktopSleepInhibitorBus()
{
    closeSleepInhibitorConnection(sessionConnectionName_);
    closeSleepInhibitorConnection(systemConnectionName_);
}

SleepInhibitorBus::ScreenSaverInhibition FreedesktopSleepInhibitorBus::screenSaverInhibit(const QString& application,
                                                                                          const QString& reason)
{
    QDBusConnection bus =
        sleepInhibitorConnection(sessionBusAddress_, sessionConnectionName_, &QDBusConnection::sessionBus);
    // Without a session bus there can be no screen saver service, and this outcome lets the caller
    // try logind.
    if (!bus.isConnected())
        return {Outcome::serviceMissing};
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("Inhibit"));
    call << application << reason;
    const QDBusMessage reply = bus.call(call, QDBus::Block, sleepInhibitorCallLimitMilliseconds);
    // The distinction matters to the caller: missing leads on to the logind lock, refused ends the
    // attempt.
    if (reply.type() == QDBusMessage::ErrorMessage)
        return {isMissingServiceError(reply.errorName()) ? Outcome::serviceMissing : Outcome::refused};
    // The signature must be a single unsigned integer before the first argument is read. Any other
    // reply holds no usable cookie, so it is not reported as granted.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("u"))
        return {Outcome::refused};
    return {Outcome::granted, reply.arguments().constFirst().toUInt()};
}

void FreedesktopSleepInhibitorBus::screenSaverUnInhibit(quint32 cookie)
{
    // The same connection as in screenSaverInhibit, by way of the stored name, because the service
    // ties a cookie to the sender that asked for it.
    QDBusConnection bus =
        sleepInhibitorConnection(sessionBusAddress_, sessionConnectionName_, &QDBusConnection::sessionBus);
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("UnInhibit"));
    call << cookie;
    // Nothing to wait for: there is no other way to let go, whatever the answer.
    bus.send(call);
}

UniqueDescriptor FreedesktopSleepInhibitorBus::loginManagerInhibit(const QString& what, const QString& who,
                                                                   const QString& why, const QString& mode)
{
    QDBusConnection bus =
        sleepInhibitorConnection(systemBusAddress_, systemConnectionName_, &QDBusConnection::systemBus);
    // The lock arrives as a file descriptor, so a connection that cannot pass descriptors could
    // never deliver it.
    if (!bus.isConnected() || !(bus.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing))
        return {};
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << what << who << why << mode;
    const QDBusMessage reply = bus.call(call, QDBus::Block, sleepInhibitorCallLimitMilliseconds);
    // An error, a timeout and a reply of another shape all end as an empty descriptor; the caller
    // learns only that there is no lock.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("h"))
        return {};
    // This wrapper closes its descriptor when it goes out of scope, so the caller gets a duplicate
    // that outlives it and the reply. logind keeps the lock until the last duplicate is closed,
    // and the close-on-exec flag keeps programs started later from inheriting one and prolonging
    // the hold.
    const auto lock = reply.arguments().constFirst().value<QDBusUnixFileDescriptor>();
    if (!lock.isValid())
        return {};
    // The message closes its own copy when it goes.
    return UniqueDescriptor(fcntl(lock.fileDescriptor(), F_DUPFD_CLOEXEC, 0));
}

} // namespace corvane
