/*
 * Runs a flip as two timed steps: the look is frozen and true announced, then false is announced,
 * then finish() frees the look and starts a flip asked for meanwhile. An engaged cachedDark_ marks
 * a flip as running.
 */
#include "ui/DeskFlipper.h"

#include <QPointer>
#include <QTimer>

namespace corvane {

DeskFlipper::DeskFlipper(std::function<bool()> lookIsDark, Scheduler scheduler, QObject* parent)
    : QObject(parent)
    , lookIsDark_(std::move(lookIsDark))
    , scheduler_(std::move(scheduler))
{
    if (!scheduler_) {
        scheduler_ = [this](int ms, std::function<void()> work) { QTimer::singleShot(ms, this, std::move(work)); };
    }
}

void DeskFlipper::flip()
{
    if (cachedDark_) {
        flipPending_ = true;
        return;
    }
    // Set before the signal, so a slot that calls flip() only queues another one.
    cachedDark_ = lookIsDark_();
    flipped_ = true;
    Q_EMIT flipChanged(true);
    QPointer<DeskFlipper> self(this);
    scheduler_(kStepMilliseconds, [self] {
        if (!self)
            return;
        self->flipped_ = false;
        Q_EMIT self->flipChanged(false);
        self->scheduler_(kStepMilliseconds, [self] {
            if (self)
                self->finish();
        });
    });
}

void DeskFlipper::finish()
{
    // Cleared first, or the flip() below would merely queue itself again.
    cachedDark_.reset();
    if (flipPending_) {
        flipPending_ = false;
        flip();
    }
}

} // namespace corvane
