#include "ui/quick/LFDoneFreeSpace.h"

#include "ui/quick/QmlByteCount.h"

#include <utility>

namespace corvane {
namespace {

struct Measuring {
    FreeSpaceAfterClean::Measure measure;
    MotionScheduler scheduler;
};

std::optional<Measuring>& installedMeasuring()
{
    static std::optional<Measuring> measuring;
    return measuring;
}

std::optional<qint64> optionalBytes(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return byteCountFromQml(value.toDouble());
}

QVariant variantOf(std::optional<qint64> bytes)
{
    return bytes ? QVariant::fromValue(*bytes) : QVariant();
}

} // namespace

LFDoneFreeSpace::LFDoneFreeSpace(QObject* parent)
    : QObject(parent)
{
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

QVariant LFDoneFreeSpace::freeBefore() const
{
    return variantOf(freeBefore_);
}

void LFDoneFreeSpace::setFreeBefore(const QVariant& bytes)
{
    const std::optional<qint64> value = optionalBytes(bytes);
    if (value == freeBefore_)
        return;
    freeBefore_ = value;
    Q_EMIT inputsChanged();
    updateChange();
}

QVariant LFDoneFreeSpace::freeAfter() const
{
    return variantOf(freeAfter_);
}

void LFDoneFreeSpace::setFreeAfter(const QVariant& bytes)
{
    const std::optional<qint64> value = optionalBytes(bytes);
    if (value == freeAfter_)
        return;
    freeAfter_ = value;
    Q_EMIT inputsChanged();
    updateChange();
}

QVariant LFDoneFreeSpace::measuredAfter() const
{
    return variantOf(measuredAfter_);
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
