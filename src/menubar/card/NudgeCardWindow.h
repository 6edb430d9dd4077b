#pragma once

#include "menubar/card/NudgeCardActions.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QRectF>

#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace corvane {

class NudgeEngine;
class NudgeNotification;
struct Nudge;

// The floating nudge card under the status item: one at a time, in a window that stays above
// the others and never takes the focus. Where the status item's place on screen is not known,
// the card goes to the desktop's notification server instead. GUI thread.
class NudgeCardWindow : public QObject {
    Q_OBJECT

public:
    static constexpr qreal cardWidth = 340;
    static constexpr qreal cardCornerRadius = 18;
    static constexpr int fadeOutMs = 180;

    // `margin`: the transparent border around the card, room for its shadow. Notifications
    // go to the session bus.
    explicit NudgeCardWindow(qreal margin, QObject* parent = nullptr);
    NudgeCardWindow(qreal margin, QDBusConnection notificationBus, QObject* parent = nullptr);
    ~NudgeCardWindow() override;

    // Hides the card shown before, then shows this one under `statusItem` (the status item's
    // rectangle on screen; empty when it is not known). The card's actions hold the engine
    // weakly. Nothing is shown when there is no screen or the card cannot be made; the nudge
    // then stays pending in the engine.
    void show(const Nudge& nudge, const QRectF& statusItem, NudgeEngine* engine);
    // The card fades out over 0.18 s and goes; nothing when none is shown.
    void hide();

    qreal margin() const { return margin_; }
    // The card's window while it is up; null from the moment it starts to fade.
    QQuickWindow* panel() const;
    NudgeNotification& notification() const { return *notification_; }

private Q_SLOTS:
    void cardAction();
    void cardNotNow();
    void cardClose();
    void cardTurnOff();

private:
    QQmlEngine& qmlEngine();
    void hidePanel();
    void run(const std::function<void()> NudgeCardActions::*action);

    qreal margin_;
    std::unique_ptr<QQmlEngine> engine_;
    std::unique_ptr<NudgeNotification> notification_;
    // The window, held as an object so this header needs no Qt Quick.
    QPointer<QObject> panel_;
    NudgeCardActions panelActions_;
};

} // namespace corvane
