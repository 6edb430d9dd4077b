/*
 * Tracks whether the desktop asks for less motion, from two settings that feed one flag. The
 * constructor subscribes to changes, then sends a separate asynchronous read for each setting.
 * Replies and signals meet in update(), which lets reducesFromSetting() interpret the value and
 * emits changed() only when the flag flips.
 */
#include "ui/PortalReduceMotion.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

#include <optional>

namespace corvane {
namespace {

const QString kReduceMotionService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kReduceMotionPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kReduceMotionInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGnomeNamespace = QStringLiteral("org.gnome.desktop.interface");
const QString kGnomeKey = QStringLiteral("enable-animations");
const QString kKdeNamespace = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kKdeKey = QStringLiteral("AnimationDurationFactor");

QVariant unwrapped(const QVariant& value)
{
    QVariant inner = value;
    // Stops at the first value that is not a variant, or after four layers, so the callers see the
    // plain value whichever way it was wrapped.
    for (int depth = 0; depth < 4 && inner.userType() == qMetaTypeId<QDBusVariant>(); ++depth)
        inner = inner.value<QDBusVariant>().variant();
    return inner;
}

} // namespace

PortalReduceMotion::PortalReduceMotion(QObject* parent)
    : SystemReduceMotion(parent)
    , bus_(QDBusConnection::sessionBus())
{
    // Connected ahead of the reads, so a change made before their replies arrive is not lost.
    bus_.connect(kReduceMotionService, kReduceMotionPath, kReduceMotionInterface, QStringLiteral("SettingChanged"),
                 this, SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    read(kGnomeNamespace, kGnomeKey);
    read(kKdeNamespace, kKdeKey);
}

std::optional<bool> PortalReduceMotion::reducesFromSetting(const QString& nameSpace, const QString& key,
                                                           const QVariant& value)
{
    const QVariant inner = unwrapped(value);
    // The GNOME switch has the opposite sense, hence the negation: true, animations on, gives
    // false.
    if (nameSpace == kGnomeNamespace && key == kGnomeKey && inner.userType() == QMetaType::Bool)
        return !inner.toBool();
    if (nameSpace == kKdeNamespace && key == kKdeKey) {
        // KDE keeps the factor as text in its configuration; the portal may pass either form.
        bool ok = false;
        // The number 0 and the text "0" both give true, "0.5" gives false; text that is no number
        // clears ok and ends as nullopt.
        const double factor = inner.toDouble(&ok);
        if (ok)
            return factor <= 0;
    }
    return std::nullopt;
}

void PortalReduceMotion::read(const QString& nameSpace, const QString& key)
{
    // Asked without waiting, so a slow or absent portal never holds up the first window.
    QDBusMessage message = QDBusMessage::createMethodCall(kReduceMotionService, kReduceMotionPath,
                                                          kReduceMotionInterface, QStringLiteral("Read"));
    message << nameSpace << key;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(message), this);
    // The namespace and key are captured by value, because the reply arrives after read() has
    // returned and its references may be gone.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, nameSpace, key](QDBusPendingCallWatcher* call) {
        const QDBusPendingReply<QDBusVariant> reply = *call;
        call->deleteLater();
        // An error reply, such as for a setting this desktop does not have, leaves the flag as it
        // is.
        if (!reply.isError())
            update(nameSpace, key, QVariant::fromValue(reply.value()));
    });
}

void PortalReduceMotion::onSettingChanged(const QString& nameSpace, const QString& key, const QDBusVariant& value)
{
    // The signal reports other settings too; they need no filter here, since reducesFromSetting()
    // answers nullopt for them.
    update(nameSpace, key, value.variant());
}

void PortalReduceMotion::update(const QString& nameSpace, const QString& key, const QVariant& value)
{
    const std::optional<bool> reduces = reducesFromSetting(nameSpace, key, value);
    // An unusable value keeps the last known answer instead of resetting it. As the flag starts
    // out false, a first read that finds animations enabled emits nothing.
    if (!reduces || *reduces == reduces_)
        return;
    reduces_ = *reduces;
    Q_EMIT changed();
}

} // namespace corvane
