#pragma once

#include "ui/MotionScheduler.h"

#include <QObject>

namespace corvane {

// How often animations advance: every frame while the application is in use, and at a lower
// rate once it has been left alone (no input, no tool at work) for a while. What still moves
// then are the idle loops, which travel a few points a second and look the same at 10 frames a second;
// every frame drawn costs about the same however little moved. GUI thread.
class AnimationPace : public QObject {
    Q_OBJECT

public:
    static constexpr double kRestDelaySeconds = 2.0;
    static constexpr int kInUseFrameMs = 16;
    static constexpr int kAtRestFrameMs = 100;

    // In use from now until kRestDelaySeconds pass without input.
    AnimationPace(MotionClock clock, MotionScheduler scheduler, QObject* parent = nullptr);
    ~AnimationPace() override;

    // Counts the input of the whole application (keys, clicks, pointer moves, scrolls, touches).
    void watchApplicationInput();
    // Input or anything else that starts motion the user waits for: full rate at once.
    void noteActivity();
    // A tool at work keeps the full rate; its end counts as activity, so what it sets off
    // (a finished page's entrance) runs at full rate too.
    void setBusy(bool busy);

    bool isAtRest() const { return atRest_; }
    int frameIntervalMs() const { return atRest_ ? kAtRestFrameMs : kInUseFrameMs; }

Q_SIGNALS:
    void frameIntervalChanged(int milliseconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleRest(double seconds);
    void restIfQuiet();
    void setAtRest(bool atRest);

    MotionClock clock_;
    MotionScheduler scheduler_;
    CancelDelayedWork pending_;
    double lastActivity_;
    bool busy_ = false;
    bool atRest_ = false;
};

} // namespace corvane
