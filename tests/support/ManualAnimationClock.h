#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace corvane::test {

// Qt Quick's animations read their time from this clock while it is installed: they move
// only when the test moves it.
class ManualAnimationClock final : public QAnimationDriver {
public:
    qint64 elapsed() const override { return now_; }

    // `frameMs`: 16 as a screen's frames come, 100 as they come to a window left alone.
    void advance(double seconds, qint64 frameMs = 16)
    {
        // In frames, as a screen would, so that every step of a sequence is passed through.
        const qint64 until = now_ + qint64(std::llround(seconds * 1000));
        while (now_ < until) {
            now_ = std::min(until, now_ + frameMs);
            QAnimationDriver::advance();
            // Animations start, stop and change their groups' steps through queued calls.
            QCoreApplication::processEvents();
        }
    }

private:
    qint64 now_ = 0;
};

} // namespace corvane::test
