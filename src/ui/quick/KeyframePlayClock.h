#pragma once

#include <QAbstractAnimation>

#include <cmath>
#include <functional>
#include <utility>

namespace corvane {

// Time for one keyframe play, from the animation clock every Qt Quick animation of the window
// runs on, so it moves with the frames and stops when the play is over.
class KeyframePlayClock final : public QAbstractAnimation {
public:
    explicit KeyframePlayClock(std::function<void(double seconds)> showFrame)
        : showFrame_(std::move(showFrame))
    {
    }

    void play(double seconds)
    {
        stop();
        milliseconds_ = int(std::ceil(seconds * 1000));
        start();
    }

    int duration() const override { return milliseconds_; }

protected:
    void updateCurrentTime(int currentTime) override { showFrame_(currentTime / 1000.0); }

private:
    std::function<void(double)> showFrame_;
    int milliseconds_ = 0;
};

} // namespace corvane
