#pragma once

#include "menubar/card/NudgeCardActions.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace corvane {

struct Nudge;

// The card as a desktop notification, where the status item's place on screen is not known
// (a StatusNotifierItem tray, Wayland): the server places it and pauses it under the pointer.
// Its buttons are the card's three, its expiry the card's 12 s. Without a server nothing is
// shown, so the nudge stays pending for the popover. GUI thread.
class NudgeNotification : public QObject {
    Q_OBJECT

public:
    static constexpr int expiryMs = 12'000;
    static QString actionKey() { return QStringLiteral("action"); }
    static QString notNowKey() { return QStringLiteral("not-now"); }
    static QString turnOffKey() { return QStringLiteral("turn-off"); }

    explicit NudgeNotification(QDBusConnection bus, QObject* parent = nullptr);
    ~NudgeNotification() override;

    // Replaces the notification shown before, if any.
    void show(const Nudge& nudge, NudgeCardActions actions);
    // Withdraws it; its signals do nothing from now on.
    void hide();

    // The server's id of the notification shown; 0 while none is (or its id is not known yet).
    quint32 shownId() const { return shownId_; }

private Q_SLOTS:
    void actionInvoked(uint id, const QString& key);
    void notificationClosed(uint id, uint reason);

private:
    void notify(const Nudge& nudge, bool bodyMarkup, quint64 generation, quint32 replaced);
    void closeNotification(quint32 id);

    QDBusConnection bus_;
    NudgeCardActions actions_;
    quint32 shownId_ = 0;
    // Each show and hide starts a generation; answers of an earlier one are stale.
    quint64 generation_ = 0;
};

} // namespace corvane
