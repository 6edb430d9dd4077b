/*
 * Runs the blinking as a chain of one-shot waits: closing the eyes schedules their opening, and
 * opening them schedules the next closing. The handle of the wait in progress sits in pending_, so
 * calling that one handle breaks the chain. The callbacks capture this, which is why the
 * destructor cancels as well. Blink changes reach the handler through setBlinking, which stays
 * quiet when the value is the same.
 */
#include "ui/FuzzleBlinkSchedule.h"

#include <QRandomGenerator>

#include <utility>

namespace corvane {

UniformRandom systemUniformRandom()
{
    return [](double low, double high) {
        // 2^53 + 1 evenly spaced steps, so both ends can be drawn.
        constexpr quint64 steps = quint64(1) << 53;
        // Step 0 gives low and step 2^53 gives high; a double holds whole numbers up to 2^53
        // exactly.
        const quint64 step = QRandomGenerator::global()->bounded(steps + 1);
        return low + (high - low) * (double(step) / double(steps));
    };
}

FuzzleBlinkSchedule::FuzzleBlinkSchedule(MotionScheduler scheduler, UniformRandom random)
    : scheduler_(std::move(scheduler))
    , random_(std::move(random))
{
}

FuzzleBlinkSchedule::~FuzzleBlinkSchedule()
{
    if (pending_)
        pending_();
}

void FuzzleBlinkSchedule::show(bool reduceMotion)
{
    if (shown_)
        return;
    shown_ = true;
    reduceMotion_ = reduceMotion;
    startRun();
}

void FuzzleBlinkSchedule::hide()
{
    if (!shown_)
        return;
    shown_ = false;
    stopRun();
}

void FuzzleBlinkSchedule::setReduceMotion(bool reduceMotion)
{
    if (reduceMotion == reduceMotion_)
        return;
    reduceMotion_ = reduceMotion;
    if (!shown_)
        return;
    // Counted before the restart, so a handler called from stopRun during a blink already sees the
    // new breath. With open eyes the restart notifies nobody, hence the call to changed below.
    ++breaths_;
    stopRun();
    startRun();
    changed();
}

void FuzzleBlinkSchedule::startRun()
{
    setBlinking(false);
    if (reduceMotion_)
        return;
    pending_ = scheduler_(random_(kFirstWaitShortest, kFirstWaitLongest), [this] { closeEyes(); });
}

// A run stopped during a blink still opens the eyes before it ends.
void FuzzleBlinkSchedule::stopRun()
{
    if (pending_) {
        pending_();
        pending_ = {};
    }
    setBlinking(false);
}

void FuzzleBlinkSchedule::closeEyes()
{
    setBlinking(true);
    pending_ = scheduler_(kBlinkSeconds, [this] { reopenEyes(); });
}

void FuzzleBlinkSchedule::reopenEyes()
{
    setBlinking(false);
    pending_ = scheduler_(random_(kGapShortest, kGapLongest), [this] { closeEyes(); });
}

void FuzzleBlinkSchedule::setBlinking(bool blinking)
{
    if (blinking == blinking_)
        return;
    blinking_ = blinking;
    changed();
}

void FuzzleBlinkSchedule::changed()
{
    if (onChange_)
        onChange_();
}

CorvaneFigure::Eyes blinkingFuzzleEyes(bool happy, bool blinking)
{
    if (happy)
        return CorvaneFigure::Eyes::Happy;
    return blinking ? CorvaneFigure::Eyes::Sleepy : CorvaneFigure::Eyes::Open;
}

} // namespace corvane
