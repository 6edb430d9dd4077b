#include "tools/health/MacHealthModel.h"

#include "platform/concurrency/Clock.h"

#include <QFuture>

namespace corvane {

MacHealthModel::MacHealthModel(QObject* parent)
    : MacHealthModel([] { return QtFuture::makeReadyFuture(); }, Clock::system(), parent)
{
}

MacHealthModel::MacHealthModel(FullCheck fullCheck, Clock& clock, QObject* parent)
    : QObject(parent)
    , fullCheck_(std::move(fullCheck))
    , clock_(clock)
{
}

MacHealthModel::~MacHealthModel() = default;

QFuture<void> MacHealthModel::refreshIfStale(double maximumAgeSeconds)
{
    if (lastCheckedAt_.isValid()) {
        const double ageSeconds = double(lastCheckedAt_.msecsTo(clock_.now())) / 1000.0;
        if (ageSeconds < maximumAgeSeconds)
            return QtFuture::makeReadyFuture();
    }
    return runFullCheck();
}

QFuture<void> MacHealthModel::runFullCheck()
{
    if (isChecking_)
        return QtFuture::makeReadyFuture();
    setChecking(true);
    // Taking the future, the continuation also runs after a failed check, so the model never
    // stays checking; a cancelled check records no time.
    return fullCheck_()
        .then(this,
              [this](const QFuture<void>&) {
                  lastCheckedAt_ = clock_.now();
                  Q_EMIT lastCheckedAtChanged();
                  setChecking(false);
              })
        .onCanceled(this, [this] { setChecking(false); });
}

void MacHealthModel::setChecking(bool checking)
{
    if (isChecking_ == checking)
        return;
    isChecking_ = checking;
    Q_EMIT isCheckingChanged();
}

} // namespace corvane
