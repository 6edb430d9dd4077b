/*
 * Feeds free-space figures from QML to a measurer and turns its result into the pill's texts. The
 * setters convert doubles to whole bytes and join each figure with its flag into an optional.
 * start() passes those optionals on as they stand at that moment, so the inputs have to be set
 * first. The measurer's callback stores what it measured, and updateChange() derives the pill from
 * the before, after and measured values. Later changes to the before or after inputs recompute the
 * pill but don't restart the measuring.
 */
#include "ui/quick/LFDoneFreeSpace.h"

#include "ui/quick/QmlByteCount.h"

#include <utility>

namespace corvane {
namespace {

struct Measuring {
    FreeSpaceAfterClean::Measure measure;
    MotionScheduler scheduler;
};

// Empty stands for the default measuring. Being a local static, it is built on first use, whatever
// order other static objects are built in.
std::optional<Measuring>& installedMeasuring()
{
    static std::optional<Measuring> measuring;
    return measuring;
}

} // namespace

LFDoneFreeSpace::LFDoneFreeSpace(QObject* parent)
    : QObject(parent)
{
    // Decided once per object: installing or resetting later leaves existing objects with the
    // measurer they were built with.
    if (const std::optional<Measuring>& installed = installedMeasuring())
        measuring_ = std::make_unique<FreeSpaceAfterClean>(installed->measure, installed->scheduler);
    else
        measuring_ =
            std::make_unique<FreeSpaceAfterClean>(FreeSpaceAfterClean::homeVolume(), timerMotionScheduler(this));
}

LFDoneFreeSpace::~LFDoneFreeSpace() = default;

void LFDoneFreeSpace::useMeasuring(FreeSpaceAfterClean::Measure measure, MotionScheduler scheduler)
{
    installedMeasuring() = Measuring{std::move(measure), std::move(scheduler)};
}

void LFDoneFreeSpace::useDefaultMeasuring()
{
    installedMeasuring().reset();
}

void LFDoneFreeSpace::setFreedBytes(qint64 bytes)
{
    if (bytes == freedBytes_)
        return;
    freedBytes_ = bytes;
    Q_EMIT inputsChanged();
}

void LFDoneFreeSpace::setFreedBytesValue(double bytes)
{
    setFreedBytes(byteCountFromQml(bytes));
}

void LFDoneFreeSpace::setFreeBeforeValue(double bytes)
{
    freeBeforeFigure_ = byteCountFromQml(bytes);
    takeQmlInputs();
}

void LFDoneFreeSpace::setHasFreeBefore(bool has)
{
    hasFreeBefore_ = has;
    takeQmlInputs();
}

void LFDoneFreeSpace::setFreeAfterValue(double bytes)
{
    freeAfterFigure_ = byteCountFromQml(bytes);
    takeQmlInputs();
}

void LFDoneFreeSpace::setHasFreeAfter(bool has)
{
    hasFreeAfter_ = has;
    takeQmlInputs();
}

void LFDoneFreeSpace::takeQmlInputs()
{
    // With the flag still false, writing 500 leaves this empty; the flag turning true then makes
    // it 500.
    const std::optional<qint64> before =
        hasFreeBefore_ ? std::optional<qint64>(freeBeforeFigure_) : std::optional<qint64>();
    const std::optional<qint64> after =
        hasFreeAfter_ ? std::optional<qint64>(freeAfterFigure_) : std::optional<qint64>();
    if (before == freeBefore_ && after == freeAfter_)
        return;
    freeBefore_ = before;
    freeAfter_ = after;
    Q_EMIT inputsChanged();
    updateChange();
}

void LFDoneFreeSpace::start()
{
    measuring_->start(freedBytes_, freeBefore_, freeAfter_, [this](std::optional<qint64> measured) {
        if (measured != measuredAfter_) {
            measuredAfter_ = measured;
            Q_EMIT measuredAfterChanged();
            updateChange();
        }
        // Also the end of a wait that ran out on its own.
        Q_EMIT isWaitingChanged();
    });
    Q_EMIT isWaitingChanged();
}

void LFDoneFreeSpace::leave()
{
    measuring_->leave();
    Q_EMIT isWaitingChanged();
}

void LFDoneFreeSpace::updateChange()
{
    std::optional<FreeSpaceChange> change = freeSpaceChange(freeBefore_, freeAfter_, measuredAfter_);
    if (change == change_)
        return;
    change_ = std::move(change);
    Q_EMIT changeChanged();
}

} // namespace corvane
