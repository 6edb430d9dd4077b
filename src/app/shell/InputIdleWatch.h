#pragma once

#include "ui/MotionScheduler.h"

#include <QObject>

namespace corvane {

// How long since the application last received input from the user (a key, a click, a pointer
// move, a scroll, a touch): an event filter over the whole application. There is no
// system-wide idle figure to read here, so input given to other programs does not count.
// GUI thread.
class InputIdleWatch : public QObject {
    Q_OBJECT

public:
    // Counts from now until the first input arrives.
    explicit InputIdleWatch(MotionClock clock, QObject* parent = nullptr);
    ~InputIdleWatch() override;

    // Watches every event the application receives.
    void watchApplication();

    double secondsSinceLastInput() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MotionClock clock_;
    double lastInput_;
};

} // namespace corvane
