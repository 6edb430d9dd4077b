/*
 * Sends each storage operation to a worker and brings its result back to the GUI thread as one
 * Outcome. The public methods wrap a manager call and a fresh snapshot in a closure for run(),
 * which counts the operation, hands it to the runner and posts finish(). Operations may overlap,
 * so the working state is a count and not a flag.
 */
#include "settings/LumenfoldStorageSettingsModel.h"

#include "platform/concurrency/BackgroundPool.h"
#include "storage/owned/LumenfoldStorageManager.h"

#include "platform/concurrency/GuiThread.h"

#include <QPointer>
#include <QThreadPool>

#include <memory>

namespace corvane {

LumenfoldStorageSettingsModel::LumenfoldStorageSettingsModel(LumenfoldStorageManager& manager, QObject* parent,
                                                             WorkRunner runWork)
    : QObject(parent)
    , manager_(manager)
    , runWork_(runWork ? std::move(runWork)
                       : [](std::function<void()> work) { backgroundPool().start(std::move(work)); })
{
}

QString LumenfoldStorageSettingsModel::clearedMessage()
{
    return QStringLiteral("Performance cache cleared. Scans will rebuild it when needed.");
}

QString LumenfoldStorageSettingsModel::waitForScanMessage()
{
    return QStringLiteral("Wait for the active scan to finish before clearing performance cache.");
}

void LumenfoldStorageSettingsModel::applyPerformanceCacheMode(PerformanceCacheMode mode)
{
    // The closure holds the manager by reference and not `this`, so the work can go on after the
    // model is destroyed; the manager has to outlive it.
    run([&manager = manager_, mode] {
        manager.applyPerformanceCacheMode(mode);
        return Outcome{manager.ownedStorageSnapshot(), std::nullopt};
    });
}

void LumenfoldStorageSettingsModel::tidyAndApplyPerformanceCacheMode(PerformanceCacheMode mode)
{
    run([&manager = manager_, mode] {
        manager.tidyUnlessInUse(mode);
        return Outcome{manager.ownedStorageSnapshot(), std::nullopt};
    });
}

void LumenfoldStorageSettingsModel::applyPerformanceCacheModeNamed(const QString& rawValue)
{
    if (const std::optional<PerformanceCacheMode> mode = performanceCacheModeFromString(rawValue))
        applyPerformanceCacheMode(*mode);
}

void LumenfoldStorageSettingsModel::clearPerformanceCache()
{
    run([&manager = manager_] {
        const bool cleared = manager.clearPerformanceCache();
        return Outcome{manager.ownedStorageSnapshot(), cleared ? clearedMessage() : waitForScanMessage()};
    });
}

void LumenfoldStorageSettingsModel::run(std::function<Outcome()> work)
{
    // Counted before the work is handed over, so a runner that does the work at once still finds
    // the count raised when finish() lowers it.
    setWorking(runningOperations_ + 1);
    // The worker never touches the model; the pointer is only read back on the GUI thread,
    // where it tells whether the model is still there.
    runWork_([model = QPointer<LumenfoldStorageSettingsModel>(this), work = std::move(work)] {
        auto outcome = std::make_shared<Outcome>(work());
        runOnGuiThread([model, outcome] {
            if (model)
                model->finish(*outcome);
        });
    });
}

void LumenfoldStorageSettingsModel::finish(const Outcome& outcome)
{
    if (!(outcome.snapshot == snapshot_)) {
        snapshot_ = outcome.snapshot;
        Q_EMIT snapshotChanged();
    }
    // An outcome without a message keeps the shown one, and the same text twice raises no second
    // signal.
    if (outcome.message && outcome.message != message_) {
        message_ = outcome.message;
        Q_EMIT messageChanged();
    }
    setWorking(runningOperations_ - 1);
    Q_EMIT operationFinished();
}

void LumenfoldStorageSettingsModel::setWorking(int runningOperations)
{
    // Signals only when the count leaves or reaches zero: two overlapping operations take it
    // through 0, 1, 2, 1, 0, and only the first and last steps emit.
    const bool wasWorking = isWorking();
    runningOperations_ = runningOperations;
    if (wasWorking != isWorking())
        Q_EMIT isWorkingChanged();
}

} // namespace corvane
