#pragma once

#include <QAnimationDriver>
#include <QBasicTimer>
#include <QElapsedTimer>

namespace corvane {

// Advances the GUI thread's animations on a timer whose interval can change while they run
// (see AnimationPace); animations keep their real durations, they only get fewer frames.
class PacedAnimationDriver : public QAnimationDriver {
    Q_OBJECT

public:
    explicit PacedAnimationDriver(int frameIntervalMs, QObject* parent = nullptr);

    void setFrameInterval(int milliseconds);
    int frameInterval() const { return intervalMs_; }

    qint64 elapsed() const override;

protected:
    void start() override;
    void stop() override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer timer_;
    QElapsedTimer clock_;
    int intervalMs_;
};

} // namespace corvane
