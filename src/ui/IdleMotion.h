#pragma once

#include "ui/MotionScheduler.h"

#include <QObject>

#include <functional>

namespace corvane {

// The application-wide switch that stops idle motion (breathing folders, twinkles,
// blinks) while nobody looks: paused 2 s after the application stops being active or is
// hidden, resumed at once when it is active and visible again.
class IdleMotion : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isPaused READ isPaused NOTIFY isPausedChanged)

public:
    // Whether the application is active and none of it is hidden, asked at every refresh.
    using ApplicationState = std::function<bool()>;

    static constexpr double kPauseDelaySeconds = 2.0;

    // The application's state is read once here, so a start in the background pauses too.
    IdleMotion(ApplicationState isActiveAndVisible, MotionScheduler scheduler, QObject* parent = nullptr);
    ~IdleMotion() override;

    // One for the process, made on first use, following the GUI application's state.
    static IdleMotion* shared();

    bool isPaused() const { return isPaused_; }

    // Reads the application's state again and moves the switch; a pause already waiting is
    // replaced, so the 2 s count from the latest refresh.
    void refresh();

Q_SIGNALS:
    void isPausedChanged(bool paused);

private:
    void cancelPending();
    void setPaused(bool paused);

    ApplicationState isActiveAndVisible_;
    MotionScheduler scheduler_;
    CancelDelayedWork pending_;
    bool isPaused_ = false;
};

} // namespace corvane
