#pragma once

#include "ui/MotionScheduler.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace corvane {

// The done page's free-space pill: the home volume's free space before and after a clean,
// as the byte formatter writes them.
struct FreeSpaceChange {
    QString before;
    QString after;

    bool operator==(const FreeSpaceChange&) const = default;
};

// None without a before value, without any after value (the caller's, else the measured
// one), or when the two read the same once formatted: a change the formatter's precision
// hides shows nothing.
std::optional<FreeSpaceChange> freeSpaceChange(std::optional<qint64> freeBefore, std::optional<qint64> freeAfter,
                                               std::optional<qint64> measuredAfter);

// Measures the free space after a clean when the caller knew it only before. Freed space
// can take a moment to show in the volume's figures, so while the measurement has not
// risen above the before value it measures again, 0.25 s apart, at most three more times.
// A failed measurement (absent) ends the wait. On the GUI thread; delayed work goes
// through the scheduler.
class FreeSpaceAfterClean {
public:
    using Measure = std::function<std::optional<qint64>()>;
    using Done = std::function<void(std::optional<qint64>)>;

    static constexpr int kMaxRenewals = 3;
    static constexpr double kWaitSeconds = 0.25;

    FreeSpaceAfterClean(Measure measure, MotionScheduler scheduler);
    // Cancels a pending wait without measuring: nothing is left to tell.
    ~FreeSpaceAfterClean();
    FreeSpaceAfterClean(const FreeSpaceAfterClean&) = delete;
    FreeSpaceAfterClean& operator=(const FreeSpaceAfterClean&) = delete;

    // Runs once; later calls do nothing. With freeBefore absent or freeAfter given nothing
    // is measured and done is never called; otherwise done gets the last measurement.
    void start(qint64 freedBytes, std::optional<qint64> freeBefore, std::optional<qint64> freeAfter, Done done);
    // The page goes away: a pending wait ends at once with one last measurement.
    void leave();
    bool isWaiting() const { return static_cast<bool>(cancelWait_); }

    // The free space of the volume holding the user's home folder.
    static Measure homeVolume();

private:
    void settle(std::optional<qint64> measured);
    void measureAgain();
    void finish(std::optional<qint64> measured);

    Measure measure_;
    MotionScheduler scheduler_;
    Done done_;
    CancelDelayedWork cancelWait_;
    std::optional<qint64> freeBefore_;
    qint64 freedBytes_ = 0;
    int renewals_ = 0;
    bool started_ = false;
};

} // namespace corvane
