/*
 * Keeps the desktop's dark or light preference up to date over the session bus. The constructor
 * subscribes to changes and sends one asynchronous read; the reply and later signals both pass
 * through schemeFromValue() into update(), which stores the result and emits changed(). Until a
 * usable answer arrives, and after a failed read, there is no preference.
 */
#include "ui/PortalColorScheme.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace corvane {
namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kNamespace = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

} // namespace

PortalColorScheme::PortalColorScheme(QObject* parent)
    : SystemColorScheme(parent)
    , bus_(QDBusConnection::sessionBus())
{
    // Subscribed before the read is sent, so a change made while the reply is under way is still
    // heard. The slot is matched by its text at run time: its parameter types here must follow the
    // declaration.
    bus_.connect(kService, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                 SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    // Asked without waiting, so a slow or absent portal never holds up the first window.
    QDBusMessage read = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Read"));
    read << kNamespace << kKey;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusVariant> reply = *call;
        call->deleteLater();
        if (!reply.isError())
            update(schemeFromValue(QVariant::fromValue(reply.value())));
    });
}

std::optional<bool> PortalColorScheme::schemeFromValue(const QVariant& value)
{
    QVariant inner = value;
    // A number inside two variants takes two passes; the bound ends the loop on deeper nesting,
    // which then fails the type check below.
    for (int depth = 0; depth < 4 && inner.userType() == qMetaTypeId<QDBusVariant>(); ++depth)
        inner = inner.value<QDBusVariant>().variant();
    if (inner.userType() != QMetaType::UInt && inner.userType() != QMetaType::Int)
        return std::nullopt;
    const uint scheme = inner.toUInt();
    if (scheme != 1 && scheme != 2)
        return std::nullopt;
    return scheme == 1;
}

void PortalColorScheme::onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    if (nameSpace == kNamespace && key == kKey)
        update(schemeFromValue(value.variant()));
}

void PortalColorScheme::update(std::optional<bool> prefersDark)
{
    // Two empty optionals compare equal, so a first answer of 0 emits nothing, while going from 1
    // to 0 clears the preference and does.
    if (prefersDark == prefersDark_)
        return;
    prefersDark_ = prefersDark;
    Q_EMIT changed();
}

} // namespace corvane
