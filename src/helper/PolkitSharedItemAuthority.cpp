/*
 * Asks polkit over D-Bus whether a client may do an action and reduces the answer to yes or no.
 * authorizes builds the call, sends it, blocks for at most the given time and reads the reply;
 * building and reading are static steps that need no bus. The subject is a custom D-Bus structure,
 * so its type must be declared, given stream operators and registered before a message can carry
 * it. An error, a timeout or a reply of another shape counts as no.
 */
#include "helper/PolkitSharedItemAuthority.h"

#include "helper/HelperLogging.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QMap>
#include <QVariantMap>

#include <algorithm>
#include <climits>
#include <utility>

namespace corvane {

namespace {

// polkit's subject: a kind and its details, (sa{sv}) on the bus.
struct PolkitSubject {
    QString kind;
    QVariantMap details;
};

} // namespace

} // namespace corvane

// Has to stand at global scope, after the type is complete and before its registration below,
// which is why the namespace is closed and opened again around it.
Q_DECLARE_METATYPE(corvane::PolkitSubject)

namespace corvane {

namespace {

using PolkitDetails = QMap<QString, QString>;

constexpr char polkitService[] = "org.freedesktop.PolicyKit1";
constexpr char polkitPath[] = "/org/freedesktop/PolicyKit1/Authority";
constexpr char polkitInterface[] = "org.freedesktop.PolicyKit1.Authority";
// Lets polkit ask for an administrator's password.
constexpr uint polkitAllowUserInteraction = 1;

// The order of the fields makes the structure's signature, so this and the reading operator must
// change together.
QDBusArgument& operator<<(QDBusArgument& argument, const PolkitSubject& subject)
{
    argument.beginStructure();
    argument << subject.kind << subject.details;
    argument.endStructure();
    return argument;
}

// No subject is read back here, but registering the type needs both operators.
const QDBusArgument& operator>>(const QDBusArgument& argument, PolkitSubject& subject)
{
    argument.beginStructure();
    argument >> subject.kind >> subject.details;
    argument.endStructure();
    return argument;
}

void registerPolkitTypes()
{
    // A local static is initialised once, even with several threads calling, so both static
    // methods can call this without an order between them.
    static const bool registered = [] {
        qDBusRegisterMetaType<PolkitSubject>();
        qDBusRegisterMetaType<PolkitDetails>();
        return true;
    }();
    (void)registered;
}

} // namespace

PolkitSharedItemAuthority::PolkitSharedItemAuthority(QString busAddress)
    : busAddress_(std::move(busAddress))
{
}

std::optional<QDBusMessage> PolkitSharedItemAuthority::checkAuthorizationCall(QStringView action,
                                                                              const MaintenanceClientProcess& client)
{
    // A process number alone can be reused after its process ends; the start time ties the
    // question to this one process, so without it nothing is asked.
    if (!client.startTime || client.processIdentifier <= 0)
        return std::nullopt;
    registerPolkitTypes();
    PolkitSubject subject;
    subject.kind = QStringLiteral("unix-process");
    // The integer types are part of the message: these go out as unsigned 32-bit, unsigned 64-bit
    // and signed 32-bit, and a plain int would change what polkit receives.
    subject.details.insert(QStringLiteral("pid"), QVariant::fromValue(quint32(client.processIdentifier)));
    subject.details.insert(QStringLiteral("start-time"), QVariant::fromValue(quint64(*client.startTime)));
    subject.details.insert(QStringLiteral("uid"), QVariant::fromValue(qint32(client.userIdentifier)));
    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(polkitService), QLatin1String(polkitPath),
                                       QLatin1String(polkitInterface), QStringLiteral("CheckAuthorization"));
    // The values must come in the order and types of the method's signature, (sa{sv})sa{ss}us.
    call << QVariant::fromValue(subject) << action.toString() << QVariant::fromValue(PolkitDetails())
         << polkitAllowUserInteraction << QString();
    return call;
}

bool PolkitSharedItemAuthority::isAuthorizedReply(const QDBusMessage& reply)
{
    // The signature is checked before any unpacking, so the reads below meet exactly two booleans
    // and a string map.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("(bba{ss})"))
        return false;
    registerPolkitTypes();
    const QDBusArgument result = reply.arguments().value(0).value<QDBusArgument>();
    bool authorized = false;
    bool challenge = false;
    PolkitDetails details;
    result.beginStructure();
    result >> authorized >> challenge >> details;
    result.endStructure();
    // The challenge flag is read only to get past it: a reply of false with a challenge of true is
    // still no.
    return authorized;
}

bool PolkitSharedItemAuthority::authorizes(QStringView action, const MaintenanceClientProcess& client,
                                           std::chrono::milliseconds timeLimit) const
{
    const std::optional<QDBusMessage> call = checkAuthorizationCall(action, client);
    if (!call) {
        qCWarning(lcHelperMaintenance) << "Could not name the client process for authorization";
        return false;
    }
    // A limit of zero or less means the caller's time is already spent. It must not reach the call
    // below, where -1 would select the default timeout of Qt D-Bus.
    if (timeLimit.count() <= 0)
        return false;
    const QDBusConnection bus = busAddress_.isEmpty()
        ? QDBusConnection::systemBus()
        : QDBusConnection::connectToBus(busAddress_, QStringLiteral("corvane-authorization"));
    // The limit is clamped because the call takes an int of milliseconds. A timeout comes back as
    // an error message, which is logged and then read as no.
    const QDBusMessage reply = bus.call(*call, QDBus::Block, int(std::min<qint64>(timeLimit.count(), INT_MAX)));
    if (reply.type() == QDBusMessage::ErrorMessage)
        qCWarning(lcHelperMaintenance).noquote() << "Authorization could not be asked:" << reply.errorMessage();
    return isAuthorizedReply(reply);
}

} // namespace corvane
