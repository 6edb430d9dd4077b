#include "platform/system/LoginSessionLock.h"

#include <QAtomicInteger>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>

namespace corvane {

namespace {

// The question comes every 30 s from the GUI thread: a bus that does not answer soon counts
// as no answer.
constexpr int loginSessionCallLimitMilliseconds = 500;

bool askLockedHint(const QDBusConnection& bus)
{
    if (!bus.isConnected())
        return false;
    // "auto": the caller's own session, or the user's graphical one when the caller has none.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << QStringLiteral("org.freedesktop.login1.Session") << QStringLiteral("LockedHint");
    const QDBusMessage reply = bus.call(call, QDBus::Block, loginSessionCallLimitMilliseconds);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return false;
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    return value.typeId() == QMetaType::Bool && value.toBool();
}

} // namespace

bool loginSessionIsLocked(const QString& systemBusAddress)
{
    if (systemBusAddress.isEmpty())
        return askLockedHint(QDBusConnection::systemBus());
    static QAtomicInteger<quint64> opened;
    const QString name = QStringLiteral("corvane-login-session-%1").arg(opened.fetchAndAddRelaxed(1));
    const bool locked = askLockedHint(QDBusConnection::connectToBus(systemBusAddress, name));
    QDBusConnection::disconnectFromBus(name);
    return locked;
}

} // namespace corvane
