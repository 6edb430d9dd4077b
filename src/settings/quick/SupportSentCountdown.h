#pragma once

#include "ui/MotionScheduler.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace corvane {

// The thank-you view's wait before it closes the sheet by itself: starts once when the view is
// made and says `elapsed` after `seconds`; destroyed earlier, it never fires.
class SupportSentCountdown : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    Q_PROPERTY(double seconds READ seconds WRITE setSeconds NOTIFY secondsChanged)
    Q_PROPERTY(bool hasElapsed READ hasElapsed NOTIFY elapsed)

public:
    explicit SupportSentCountdown(QObject* parent = nullptr);
    ~SupportSentCountdown() override;

    double seconds() const { return seconds_; }
    void setSeconds(double seconds);
    bool hasElapsed() const { return hasElapsed_; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void secondsChanged();
    void elapsed();

private:
    double seconds_ = 6;
    bool hasElapsed_ = false;
    CancelDelayedWork cancel_;
};

} // namespace corvane
