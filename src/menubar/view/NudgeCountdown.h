#pragma once

#include "ui/MotionScheduler.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The floating nudge card's countdown: steps of 0.1 s, each taking 1/120 off `remaining` while
// the pointer is not over the card, so the card closes after 12 s without the pointer on it.
// `finished` comes once, when `remaining` reaches 0; a cancelled countdown (the card went, a
// new key restarted it) never sends it. In the popover (`floating` false) it never runs.
class NudgeCountdown : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool floating READ isFloating WRITE setFloating NOTIFY floatingChanged)
    // A different key while running starts the countdown over at 1.
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(bool hovered READ isHovered WRITE setHovered NOTIFY hoveredChanged)
    Q_PROPERTY(double remaining READ remaining NOTIFY remainingChanged)
    // Set once the first countdown starts; the card's entrance follows it.
    Q_PROPERTY(bool hasAppeared READ hasAppeared NOTIFY hasAppearedChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)

public:
    static constexpr double stepSeconds = 0.1;
    static constexpr double lengthSeconds = 12;

    // Over the installed scheduler, else over timers of its own.
    explicit NudgeCountdown(QObject* parent = nullptr);
    NudgeCountdown(MotionScheduler scheduler, QObject* parent = nullptr);
    ~NudgeCountdown() override;

    // The scheduler of countdowns made from QML from now on (tests move time themselves);
    // an empty one goes back to timers.
    static void setSharedScheduler(MotionScheduler scheduler);

    bool isFloating() const { return floating_; }
    void setFloating(bool floating);
    QString key() const { return key_; }
    void setKey(const QString& key);
    bool isHovered() const { return hovered_; }
    void setHovered(bool hovered);
    double remaining() const { return remaining_; }
    bool hasAppeared() const { return hasAppeared_; }
    bool isRunning() const { return static_cast<bool>(cancelStep_); }

    // The card came on screen: starts over at 1 (nothing when not floating).
    Q_INVOKABLE void start();
    // Stops without `finished`.
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void floatingChanged();
    void keyChanged();
    void hoveredChanged();
    void remainingChanged();
    void hasAppearedChanged();
    void runningChanged();
    void finished();

private:
    void scheduleStep();
    void step();
    void setRemaining(double remaining);

    MotionScheduler scheduler_;
    CancelDelayedWork cancelStep_;
    bool floating_ = false;
    QString key_;
    bool hovered_ = false;
    double remaining_ = 1;
    bool hasAppeared_ = false;
    bool started_ = false;
};

} // namespace corvane
