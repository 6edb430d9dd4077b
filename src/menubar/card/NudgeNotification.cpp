#include "menubar/card/NudgeNotification.h"

#include "menubar/card/NudgeMessageEmphasis.h"
#include "menubar/nudges/Nudge.h"
#include "platform/foundation/Logging.h"
#include "ui/ApplicationIcon.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QImage>
#include <QVariantMap>

namespace corvane {

// The raw picture a notification carries in its "image-data" hint: (iiibiiay).
struct NudgeNotificationImage {
    int width = 0;
    int height = 0;
    int rowStride = 0;
    bool hasAlpha = true;
    int bitsPerSample = 8;
    int channels = 4;
    QByteArray data;
};

QDBusArgument& operator<<(QDBusArgument& argument, const NudgeNotificationImage& image)
{
    argument.beginStructure();
    argument << image.width << image.height << image.rowStride << image.hasAlpha << image.bitsPerSample
             << image.channels << image.data;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, NudgeNotificationImage& image)
{
    argument.beginStructure();
    argument >> image.width >> image.height >> image.rowStride >> image.hasAlpha >> image.bitsPerSample
        >> image.channels >> image.data;
    argument.endStructure();
    return argument;
}

namespace {

CORVANE_LOGGING_CATEGORY(lcNudgeNotification, "NudgeNotification")

const QString nudgeNotificationService = QStringLiteral("org.freedesktop.Notifications");
const QString nudgeNotificationPath = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage nudgeNotificationCall(const QString& method)
{
    return QDBusMessage::createMethodCall(nudgeNotificationService, nudgeNotificationPath, nudgeNotificationService,
                                          method);
}

NudgeNotificationImage nudgeNotificationImageOf(const QImage& icon)
{
    const QImage image =
        icon.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGBA8888);
    NudgeNotificationImage picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.rowStride = int(image.bytesPerLine());
    picture.data = QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    return picture;
}

// Names of the desktop's icon theme for the kind's symbol: the server draws theme icons, not
// our glyphs.
QString nudgeNotificationIconName(NudgeKind kind)
{
    switch (kind) {
    case NudgeKind::storage:
        return QStringLiteral("drive-harddisk");
    case NudgeKind::memory:
        return QStringLiteral("utilities-system-monitor");
    case NudgeKind::trash:
        break;
    }
    return QStringLiteral("user-trash-full");
}

} // namespace

NudgeNotification::NudgeNotification(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , bus_(std::move(bus))
{
    qDBusRegisterMetaType<NudgeNotificationImage>();
    // Only the server's signals: the bus answers for the owner of the well-known name.
    bus_.connect(nudgeNotificationService, nudgeNotificationPath, nudgeNotificationService,
                 QStringLiteral("ActionInvoked"), this, SLOT(actionInvoked(uint, QString)));
    bus_.connect(nudgeNotificationService, nudgeNotificationPath, nudgeNotificationService,
                 QStringLiteral("NotificationClosed"), this, SLOT(notificationClosed(uint, uint)));
}

NudgeNotification::~NudgeNotification()
{
    bus_.disconnect(nudgeNotificationService, nudgeNotificationPath, nudgeNotificationService,
                    QStringLiteral("ActionInvoked"), this, SLOT(actionInvoked(uint, QString)));
    bus_.disconnect(nudgeNotificationService, nudgeNotificationPath, nudgeNotificationService,
                    QStringLiteral("NotificationClosed"), this, SLOT(notificationClosed(uint, uint)));
}

void NudgeNotification::show(const Nudge& nudge, NudgeCardActions actions)
{
    const quint64 generation = ++generation_;
    actions_ = std::move(actions);
    // The earlier notification is replaced in place; its signals no longer count.
    const quint32 replaced = shownId_;
    shownId_ = 0;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(nudgeNotificationCall("GetCapabilities")), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, nudge, generation, replaced] {
        watcher->deleteLater();
        const QDBusPendingReply<QStringList> reply = *watcher;
        if (reply.isError()) {
            qCInfo(lcNudgeNotification) << "No notification server to show the nudge:" << reply.error().message();
            return;
        }
        if (generation != generation_) {
            if (replaced != 0)
                closeNotification(replaced);
            return;
        }
        notify(nudge, reply.value().contains(QStringLiteral("body-markup")), generation, replaced);
    });
}

void NudgeNotification::notify(const Nudge& nudge, bool bodyMarkup, quint64 generation, quint32 replaced)
{
    QVariantMap hints;
    QString icon;
    const QImage appIcon = nudge.appPath ? loadApplicationIcon(*nudge.appPath) : QImage();
    if (!appIcon.isNull())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(nudgeNotificationImageOf(appIcon)));
    else
        icon = nudgeNotificationIconName(nudge.kind);
    // Without markup the server shows the text as it is; with it every character is escaped.
    const QString body = bodyMarkup
        ? nudgeEmphasisedMarkup(nudge.message, nudge.emphasis, QStringLiteral("<b>"), QStringLiteral("</b>"))
        : nudge.message;
    const QStringList actions{actionKey(),  nudge.actionTitle,
                              notNowKey(),  QStringLiteral("Not now"),
                              turnOffKey(), QStringLiteral("Don’t show these again")};

    QDBusMessage call = nudgeNotificationCall(QStringLiteral("Notify"));
    call << QStringLiteral("Corvane") << uint(replaced) << icon << nudge.title << body << actions << hints << expiryMs;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, generation] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            qCInfo(lcNudgeNotification) << "The nudge could not be shown:" << reply.error().message();
            return;
        }
        // Hidden or replaced while the server answered: it goes at once.
        if (generation != generation_) {
            closeNotification(reply.value());
            return;
        }
        shownId_ = reply.value();
    });
}

void NudgeNotification::hide()
{
    ++generation_;
    actions_ = {};
    if (shownId_ != 0)
        closeNotification(std::exchange(shownId_, 0));
}

void NudgeNotification::closeNotification(quint32 id)
{
    QDBusMessage call = nudgeNotificationCall(QStringLiteral("CloseNotification"));
    call << uint(id);
    bus_.asyncCall(call);
}

void NudgeNotification::actionInvoked(uint id, const QString& key)
{
    if (id == 0 || id != shownId_)
        return;
    // The action may hide the card, which clears the actions.
    const NudgeCardActions actions = actions_;
    if (key == actionKey() && actions.onAction)
        actions.onAction();
    else if (key == notNowKey() && actions.onNotNow)
        actions.onNotNow();
    else if (key == turnOffKey() && actions.onTurnOff)
        actions.onTurnOff();
}

void NudgeNotification::notificationClosed(uint id, uint)
{
    if (id == 0 || id != shownId_)
        return;
    shownId_ = 0;
    const NudgeCardActions actions = actions_;
    if (actions.onClose)
        actions.onClose();
}

} // namespace corvane
